/*
 * Shows the skill tree of the hero's class page by page, and lets the player ask to learn or raise
 * a skill. Refresh reads the current page's entries into m_vecEntries and notes in m_idSlotEntries
 * which entry each slot stands for; tips, digits and clicks all look up a slot's entry through
 * these two. PlaceSlots then positions the slots from the page record and the slider, and has to
 * run after each change of either. A click passes through Ask to the confirmation dialog, and the
 * kept m_pending is what SendLearn or SendRaise later sends. OnLearnDone refreshes the window and
 * reports the result. The skilltree functions at the top hold the rules about the hero's levels,
 * prerequisites and costs.
 */
#include "ui/quest/DlgSkillTree.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvFaces.h"
#include "network/msg/MsgSkillLearn.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "time/TimeSource.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/quest/DlgInfoLines.h"

#include <algorithm>
#include <cstdio>

namespace {
// Named apart: the unity build joins this file with its neighbours.
namespace skilltreedlg {

constexpr int kShow = 5;
constexpr int kHide = 0;
// The skill-picture type of the slot images.
constexpr int kSkillPicture = 3;
// Frames of a skill's picture: the normal one, which held skills below their top also use, the
// locked one, and the one for the top level.
constexpr int kFrameLearnable = 0;
constexpr int kFrameLocked = 1;
constexpr int kFrameTop = 2;
constexpr int kChatChannel = 2017;
constexpr std::uint32_t kTextLearned = 201292;
constexpr std::uint32_t kTextRaised = 201293;
// A slot may stand this far above the tree area and still show.
constexpr int kAboveArea = 33;
constexpr int kWheelStep = 3;
constexpr int kButtonStep = CDlgSkillTree::SCROLL_MAX / 10;
// A held arrow button moves the slider one position per 50 ms, so at most 20 a second.
constexpr std::uint32_t kHoldStepMs = 50;

constexpr const char* kEffectLearnable = "magictree_learnable";
constexpr const char* kEffectTitle = "magictree_learnable_Title";
constexpr const char* kEffectLearn = "magictree_learn";
constexpr const char* kEffectPlain = "magictree_putong";
constexpr const char* kEffectNum = "magictree_learnable_Num";
// ClearSlot removes exactly these effects. One that is put on a tree slot but not listed here
// would stay on it when the slot is cleared or given to another skill.
constexpr const char* kSlotEffects[] = {kEffectLearnable, kEffectTitle,   kEffectLearn,
                                        kEffectPlain,     "magictree_xp", "magictree_passive",
                                        kEffectNum};

constexpr unsigned kPageIds[CDlgSkillTree::PAGES] = {SKILLTREE_IDC_PAGE1, SKILLTREE_IDC_PAGE2,
                                                     SKILLTREE_IDC_PAGE3};

int PageI32(const CRoleRecord& rec, std::size_t off) {
    return rec.I32(off);
}

constexpr const char* kControlAni = "ani/Control.Ani";
constexpr const char* kBackground = "Skill_SkillTreeBG";
constexpr const char* kGreenDigit = "Num_SkillLevSkillGreenNum_%d";
constexpr const char* kRedDigit = "Num_SkillLevSkilleRedNum_%d";
constexpr DWORD kDigitGreen = 0x00FF00;
constexpr DWORD kDigitRed = 0xFF0000;
// The digits stand right of the slot's left edge, above its bottom.
constexpr int kDigitDx = 50;
constexpr int kDigitStep = 10;
constexpr int kDigitDy = 11;
// A slot is in band when its bottom lies at least this far above the tree
// area's bottom.
constexpr int kBandBottom = 10;
// A decoration moves one pixel per step of at least 31 ms, so about 32 pixels a second at most.
constexpr std::uint32_t kDecorStepMs = 31;
constexpr int kDecorRight = 1;
constexpr int kDecorLeft = 2;

// The tips.
constexpr int kTipFont = 14;
constexpr std::uint32_t kTipBack = 0xC0000000;
// The tree slots' tips wrap at this width; the fixed skills' at 200.
constexpr int kTreeTipWidth = 240;
constexpr int kFixedTipWidth = 200;
constexpr std::uint32_t kGreen = 0x8000;
constexpr std::uint32_t kRed = 0xff0000;
constexpr std::uint32_t kYellow = 0xffff00;
constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kBrightGreen = 0x00FF00;
constexpr std::uint32_t kDarkRed = 0xcd0000;
constexpr std::uint32_t kMet = 0x0DB0D4;
constexpr std::uint32_t kNotMet = 0xE36C0A;

// Ids of the texts in the tips. Where a comment names a following id, the code adds an index to
// the first one, so those ids have to stay consecutive.
enum : std::uint32_t {
    TEXT_CAN_LEARN = 201260,
    TEXT_CANNOT_LEARN = 201261,
    TEXT_LEVEL = 201262,
    TEXT_REQUIREMENTS = 201263,
    TEXT_REQ_LEVEL = 201264,
    TEXT_REQ_CRYSTAL1 = 201265, // kinds 2 and 3 follow
    TEXT_PREREQUISITES = 201268,
    TEXT_CAN_RAISE = 201269,
    TEXT_CANNOT_RAISE = 201270,
    TEXT_NEXT_LEVEL = 201271,
    TEXT_TOP_LEVEL = 201272,
    TEXT_PREREQ_LEVEL = 201363,
    TEXT_REQ_MONEY = 201680,
    TEXT_FIXED_TITLE = 205129, // 205130 for the second
    TEXT_FIXED_LEVEL = 205131,
    TEXT_FIXED_RATE = 205132,
    TEXT_FIXED_EFFECT = 205133,
    TEXT_FIXED_DESCRIPTION = 205134, // 205135 for the second
    TEXT_FIXED_RAISE = 205136,
    TEXT_FIXED_HOW = 205137,
    TEXT_FIXED_TOP_TITLE = 205138, // 205139 for the second
    TEXT_FIXED_TOP = 205140,
    TEXT_FIXED_WHERE = 205141, // 205142 for the second
};

// Returns the section's first frame, or null if the data set, the section or the frame is missing.
// Callers use null to choose a substitute.
CMyPicture* ControlPicture(const char* pszSection) {
    IGameDataSet* pData = GameDataSetQuery();
    CAni* pAni = pData != nullptr ? pData->GetDataAni(kControlAni, pszSection, 1) : nullptr;
    return pAni != nullptr ? pAni->GetFrame(0) : nullptr;
}

// The skill's description for a level: levels 1 to 9 have their own, level
// 0 takes the first; empty above 9 or without a skill record.
std::string Description(std::uint32_t idSkill, int nLevel) {
    namespace L = SkillTypeLayout;
    const CRoleRecord* pRec = RoleDataExQuery()->NeedRecord(ROLETABLE_SKILLTREE_SKILL, idSkill,
                                                            "skillinfo", "skill description");
    if (pRec == nullptr || nLevel > L::DESCRIPTIONS)
        return {};
    // The texts lie one after another in the record, so level 3 reads the one at index 2. Levels
    // of 0 and below are caught first, as the subtraction would otherwise give a huge index.
    const std::size_t n = nLevel <= 0 ? 0 : static_cast<std::size_t>(nLevel - 1);
    return pRec->Text(L::DESCRIPTION + n * L::DESCRIPTION_SIZE, L::DESCRIPTION_SIZE);
}

// One tip line: font 14, style 0, wrapped at the box's width.
void TipLine(CTipWnd& tip, const std::string& text, std::uint32_t dwColour) {
    // An empty text still takes up a line, so the lines below keep their distance.
    if (text.empty())
        tip.AddSpace(1, kTipFont);
    else
        tip.AddTextWrap(text.c_str(), dwColour, 0, kTipFont);
}

void TipBlank(CTipWnd& tip) {
    tip.AddSpace(1, kTipFont);
}

// The requirements block: the hero's level, crystals and money the entry
// asks, each in the met or the not-met colour; then its prerequisites.
void TipRequirements(CTipWnd& tip, const SSkillTreeEntry& e) {
    // Unused prerequisite and crystal places hold 0, so a block is needed only if some place is
    // not 0.
    const bool bPrereq = std::any_of(e.prerequisites.begin(), e.prerequisites.end(),
                                     [](std::uint32_t p) { return p != 0; });
    const bool bCrystal =
        std::any_of(e.crystals.begin(), e.crystals.end(), [](std::uint32_t c) { return c != 0; });
    if (e.dwReqLevel != 0 || bCrystal || bPrereq) {
        TipLine(tip, uibase::Str(TEXT_REQUIREMENTS), kWhite);
        // A required level of 1 gets no line of its own.
        if (e.dwReqLevel > 1)
            TipLine(tip, uibase::Formatted(TEXT_REQ_LEVEL, e.dwReqLevel),
                    g_objHero.GetLevel() >= e.dwReqLevel ? kMet : kNotMet);
        // Crystal kinds count from 1 and the array from 0: index 1 is kind 2 and uses the text id
        // 201266.
        for (std::size_t i = 0; i < e.crystals.size(); ++i)
            if (e.crystals[i] != 0)
                TipLine(tip,
                        uibase::Formatted(TEXT_REQ_CRYSTAL1 + static_cast<std::uint32_t>(i),
                                          e.crystals[i]),
                        g_objHero.GetCrystalCount(static_cast<int>(i) + 1) >= e.crystals[i]
                            ? kMet
                            : kNotMet);
        if (e.dwMoney != 0)
            TipLine(tip, uibase::Formatted(TEXT_REQ_MONEY, e.dwMoney),
                    g_objHero.GetMoney() >= e.dwMoney ? kMet : kNotMet);
    }
    if (!bPrereq)
        return;
    TipLine(tip, uibase::Formatted(TEXT_PREREQUISITES, ""), kWhite);
    for (std::uint32_t pre : e.prerequisites) {
        // A prerequisite packs skill and level into one number as skill * 100 + level: 100503
        // means skill 1005 at level 3. A level of 0 adds no level text, and a skill without a
        // record gets no line.
        const std::uint32_t idSkill = pre / 100;
        const int nLevel = static_cast<int>(pre % 100);
        if (pre == 0 || RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_SKILL, idSkill) == nullptr)
            continue;
        std::string line = skilltree::SkillName(idSkill);
        if (nLevel != 0)
            line += uibase::Formatted(TEXT_PREREQ_LEVEL, nLevel);
        TipLine(tip, line, skilltree::HasSkill(idSkill, nLevel) ? kMet : kNotMet);
    }
}

} // namespace skilltreedlg
} // namespace

// ---- the hero's side of the tree ----

SSkillTreeEntry skilltree::ReadEntry(const CRoleRecord& rec) {
    namespace L = SkillTreeEntryLayout;
    // Copies the record's fields, so the entry stays usable without the record.
    SSkillTreeEntry e;
    e.idEntry = rec.U32(L::ENTRY);
    e.idSkill = rec.U32(L::SKILL);
    // Only the low byte is the level. FindEntry masks it the same way, and the two must agree or
    // an entry would not be found by the level it reports.
    e.nLevel = static_cast<int>(rec.U32(L::LEVEL) & 0xFF);
    e.dwReqLevel = rec.U32(L::REQ_LEVEL);
    for (std::size_t i = 0; i < e.prerequisites.size(); ++i)
        e.prerequisites[i] = rec.U32(L::PREREQUISITES + 4 * i);
    for (std::size_t i = 0; i < e.crystals.size(); ++i)
        e.crystals[i] = rec.U32(L::CRYSTALS + 4 * i);
    e.dwMoney = rec.U32(L::MONEY);
    e.nColumn = rec.U16(L::COLUMN);
    e.nRow = rec.U16(L::ROW);
    return e;
}

// Searches the whole entry table and not just the page shown, and takes the first match. When
// nothing matches, out is left as it was.
bool skilltree::FindEntry(std::uint32_t idSkill, int nLevel, SSkillTreeEntry& out) {
    IRoleDataEx* pData = RoleDataExQuery();
    const int nAmount = pData->GetRecordAmount(ROLETABLE_SKILLTREE_ENTRY);
    for (int i = 0; i < nAmount; ++i) {
        const CRoleRecord* pRec = pData->GetRecordByIndex(ROLETABLE_SKILLTREE_ENTRY, i);
        if (pRec == nullptr || pRec->U32(SkillTreeEntryLayout::SKILL) != idSkill ||
            static_cast<int>(pRec->U32(SkillTreeEntryLayout::LEVEL) & 0xFF) != nLevel)
            continue;
        out = ReadEntry(*pRec);
        return true;
    }
    return false;
}

// True for the asked level and any below it: a hero with the skill at level 3 passes for levels 1,
// 2 and 3. The slots depend on this, since every entry up to the hero's level counts as held.
bool skilltree::HasSkill(std::uint32_t idSkill, int nLevel) {
    const CRoleRecord* pSkill = g_objHero.GetMagicSet().Find(static_cast<int>(idSkill));
    return pSkill != nullptr && pSkill->I32(MAGICTYPE_LEVEL) >= nLevel;
}

// Without costs it tells whether hero level and prerequisites are met, which decides how a slot
// and its tip look. With costs it also asks for crystals and money, which Ask needs before it
// offers the confirmation. A level that has no entry cannot be learned.
bool skilltree::CanLearn(std::uint32_t idSkill, int nLevel, bool bWithCosts) {
    SSkillTreeEntry e;
    if (!FindEntry(idSkill, nLevel, e))
        return false;
    if (g_objHero.GetLevel() < e.dwReqLevel)
        return false;
    // Zero marks an unused place and is skipped; every other prerequisite has to be held.
    for (std::uint32_t pre : e.prerequisites)
        if (pre != 0 && !HasSkill(pre / 100, static_cast<int>(pre % 100)))
            return false;
    if (!bWithCosts)
        return true;
    for (std::size_t i = 0; i < e.crystals.size(); ++i)
        if (g_objHero.GetCrystalCount(static_cast<int>(i) + 1) < e.crystals[i])
            return false;
    return e.dwMoney == 0 || g_objHero.GetMoney() >= e.dwMoney;
}

std::string skilltree::SkillName(std::uint32_t idSkill) {
    return SkillNameById(idSkill);
}

// ---- the window ----

unsigned CDlgSkillTree::SlotCtrlId(int nIndex) {
    // The slots' control ids lie in two separate ranges: index 24 is the last of the first, and
    // index 25 starts the second.
    return nIndex < 25 ? SKILLTREE_IDC_SLOT_FIRST + static_cast<unsigned>(nIndex)
                       : SKILLTREE_IDC_SLOT_SECOND + static_cast<unsigned>(nIndex - 25);
}

void CDlgSkillTree::DoDataExchange() {
    BindFrame(m_frame, SKILLTREE_IDC_TITLE, SKILLTREE_IDC_HELP, 0);
    DDX_Control(SKILLTREE_IDC_CLOSE, m_btnClose);
    for (int i = 0; i < SLOTS; ++i)
        DDX_Control(SlotCtrlId(i), m_imgSlots[static_cast<std::size_t>(i)]);
    for (int i = 0; i < PAGES; ++i)
        DDX_Control(skilltreedlg::kPageIds[i], m_btnPages[static_cast<std::size_t>(i)]);
    DDX_Control(SKILLTREE_IDC_UP, m_btnUp);
    DDX_Control(SKILLTREE_IDC_DOWN, m_btnDown);
    DDX_Control(SKILLTREE_IDC_SLIDER, m_sldScroll);
    BindEach(m_imgFixed, {SKILLTREE_IDC_FIXED1, SKILLTREE_IDC_FIXED2});
}

void CDlgSkillTree::MessageMap() {
    PushMsgMap(WM_COMMAND, SKILLTREE_IDC_CLOSE, [this] { ShowDialog(skilltreedlg::kHide); });
    // The index is captured by value, so each handler keeps its own slot. Page buttons pass i + 1
    // because pages count from 1.
    for (int i = 0; i < SLOTS; ++i)
        PushMsgMap(WM_COMMAND, SlotCtrlId(i), [this, i] { OnSlotClick(i); });
    for (int i = 0; i < PAGES; ++i)
        PushMsgMap(WM_COMMAND, skilltreedlg::kPageIds[i], [this, i] { OnPage(i + 1); });
    PushMsgMap(WM_COMMAND, SKILLTREE_IDC_UP, [this] { OnScrollButton(-1); });
    PushMsgMap(WM_COMMAND, SKILLTREE_IDC_DOWN, [this] { OnScrollButton(1); });
}

// Sets up what does not depend on the hero or the page. The slots get their skills only in
// Refresh, while the two fixed skills have their pictures from the start.
int CDlgSkillTree::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_btnClose);
    for (CMyYvImage& slot : m_imgSlots) {
        slot.InitPicture(nullptr, skilltreedlg::kSkillPicture, 0, -1);
        // The tree's own tip and click stand for the skill list's drag.
        slot.SetNoDrag(true);
        AddCtrl(&slot, false);
    }
    for (std::size_t i = 0; i < m_imgFixed.size(); ++i) {
        CMyYvImage& fixed = m_imgFixed[i];
        fixed.InitPicture(nullptr, skilltreedlg::kSkillPicture, 0, -1);
        fixed.SetNoDrag(true);
        fixed.SetPicture(std::to_string(FIXED_SKILLS[i]).c_str(), 0, false);
        AddCtrl(&fixed, true);
    }
    AddShown(m_btnPages, m_btnUp, m_btnDown);
    // The slider's highest position shows the lower end of the tree picture, and 0 shows its top.
    m_sldScroll.SetRange(SCROLL_MAX);
    m_sldScroll.SetPos(SCROLL_MAX);
    AddShown(m_sldScroll);
    return 1;
}

// The order matters: ChoosePage sets the page that Refresh reads its entries for, and the slots
// can be placed at the final scroll position only once they have their pictures.
void CDlgSkillTree::OnShown() {
    ChoosePage();
    Refresh();
    SetScroll(SCROLL_MAX);
}

// Drops the held button, the decorations' positions and the slots, so the next showing starts
// afresh. The confirmation dialog is closed too, as it belongs to a slot chosen here.
void CDlgSkillTree::OnHidden() {
    ResetMotion();
    m_decor = {};
    ClearAllSlots();
    if (m_pInfoLines != nullptr)
        m_pInfoLines->ShowDialog(skilltreedlg::kHide);
}

// The message goes to the base class first; PlaceSlots then reads the slider's position.
LRESULT CDlgSkillTree::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_HSCROLL) {
        // The slider was dragged.
        PlaceSlots();
    }
    return r;
}

// Draws in layers. A held button may scroll first, then come the tree picture, the controls with
// the slots over it, and the level digits. The strips follow, to cover what sticks out of the tree
// area, and the tip comes last so that nothing hides it.
int CDlgSkillTree::Show() {
    if (!IsWindowVisible())
        return CMyYvDialog::Show();
    ProcessHeldButton();
    for (int i = 0; i < PAGES; ++i) {
        CMyYvButton& page = m_btnPages[static_cast<std::size_t>(i)];
        const bool bHover = page.PtInWindow(YvGuiMgrQuery()->GetCursorPos());
        // Frame 1 marks the current page or a pressed button, 3 the one under the mouse, 0 the
        // others.
        page.SetFrame(i + 1 == m_nPage || page.IsActive() ? 1 : bHover ? 3 : 0);
    }
    const CRoleRecord* pPage = PageRecord();
    DrawTree(pPage);
    const int nShown = CMyYvDialog::Show();
    DrawLevelDigits(pPage);
    DrawStrips(pPage);
    ShowFlyTip();
    return nShown;
}

// Gives the tree area in screen coordinates and how far the picture is scrolled in it.
bool CDlgSkillTree::GetArea(const CRoleRecord& page, SArea& area) const {
    namespace L = SkillTreePageLayout;
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    area.rc.left = rcDlg.left + page.I32(L::AREA_X);
    area.rc.top = rcDlg.top + page.I32(L::AREA_Y);
    area.rc.right = area.rc.left + page.I32(L::AREA_W);
    area.rc.bottom = area.rc.top + page.I32(L::AREA_H);
    const int nAreaH = page.I32(L::AREA_H);
    const int nPictureH = page.I32(L::PICTURE_H);
    // A picture of 900 in an area of 400 leaves 500 to scroll, so the slider's middle gives 250. A
    // picture no taller than the area does not scroll. PlaceSlots uses the same formula, and a
    // change to only one of them would move the slots off the picture.
    area.nOffset =
        nPictureH > nAreaH ? m_sldScroll.GetPos() * (nPictureH - nAreaH) / SCROLL_MAX : 0;
    return true;
}

// Draws the window's background, the visible part of the page's tree and its decorations. Without
// a page record only the background is drawn.
void CDlgSkillTree::DrawTree(const CRoleRecord* pPage) {
    namespace L = SkillTreePageLayout;
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    if (CMyPicture* pBack = skilltreedlg::ControlPicture(skilltreedlg::kBackground)) {
        pBack->Show(rcDlg.left, rcDlg.top);
    } else {
        // Without its picture the tree stands on the panel of any window
        // without one, never on the world behind it.
        yvgui::FillPanel(rcDlg);
        yvgui::ShowPanel(rcDlg);
    }
    if (pPage == nullptr)
        return;
    SArea area;
    GetArea(*pPage, area);
    // The part of the tall picture that the scroll offset starts, as high
    // as the area.
    const std::string strTree = pPage->Text(L::PICTURE, L::NAME_SIZE);
    if (CMyPicture* pTree = skilltreedlg::ControlPicture(strTree.c_str())) {
        const int nWidth = pPage->I32(L::PICTURE_W);
        const int nHeight = area.rc.bottom - area.rc.top;
        const CMyRect src{0, area.nOffset, nWidth, area.nOffset + nHeight};
        pTree->ShowEx(area.rc.left, area.rc.top, &src, nWidth, nHeight);
    }
    DrawDecorations(*pPage, area);
}

// Draws each decoration at its stored shift and then moves it on, so a step shows in the next
// frame. The shifts live in m_decor, which a page change or hiding the window resets.
void CDlgSkillTree::DrawDecorations(const CRoleRecord& page, const SArea& area) {
    namespace L = SkillTreePageLayout;
    const std::uint32_t tNow = timeGetTime();
    for (std::size_t i = 0; i < m_decor.size(); ++i) {
        const std::size_t at = L::DECORATIONS + i * L::DECOR_SIZE;
        const int nKind = page.I32(at + L::DECOR_KIND);
        // An entry that is not present, or has a kind other than the two directions, is left out.
        if (page.U32(at + L::DECOR_PRESENT) == 0 ||
            (nKind != skilltreedlg::kDecorRight && nKind != skilltreedlg::kDecorLeft))
            continue;
        const std::string strPicture =
            page.Text(at + L::DECOR_PICTURE, L::DECOR_SIZE - L::DECOR_PICTURE);
        CMyPicture* pPicture = skilltreedlg::ControlPicture(strPicture.c_str());
        if (pPicture == nullptr)
            continue;
        SDecor& d = m_decor[i];
        const int nStartX = page.I32(at + L::DECOR_X);
        const int x = area.rc.left + nStartX + d.dx;
        const int y = area.rc.top + page.I32(at + L::DECOR_Y) + d.dy - area.nOffset;
        const int w = pPicture->GetWidth();
        const int h = pPicture->GetHeight();
        // Skipped before the step below, so a decoration scrolled out of view stands still until
        // it can be seen again.
        if (y + h <= area.rc.top || y >= area.rc.bottom)
            continue; // wholly above or below the area
        // Clipped to the tree area.
        const int l = std::max(x, static_cast<int>(area.rc.left));
        const int t = std::max(y, static_cast<int>(area.rc.top));
        const int r = std::min(x + w, static_cast<int>(area.rc.right));
        const int b = std::min(y + h, static_cast<int>(area.rc.bottom));
        if (r > l && b > t) {
            // The source is relative to the picture: one that starts 10 pixels left of the area is
            // drawn from its column 10 on.
            const CMyRect src{l - x, t - y, r - x, b - y};
            pPicture->ShowEx(l, t, &src, r - l, b - t);
        }
        // The first frame only notes the time. Measured from 0, the first step would otherwise
        // come at once.
        if (!d.bStarted) {
            d.bStarted = true;
            d.tStep = tNow;
            continue;
        }
        // The difference is unsigned, so it stays right when timeGetTime wraps around.
        if (tNow - d.tStep < skilltreedlg::kDecorStepMs)
            continue;
        d.tStep = tNow;
        const int nAreaW = area.rc.right - area.rc.left;
        if (nKind == skilltreedlg::kDecorRight) {
            ++d.dx;
            // The new shift undoes the start position: a start of 40 and a width of 30 give -70,
            // so the picture stands 30 pixels left of the area, just out of sight.
            if (x + 1 > area.rc.right)
                d.dx = -nStartX - w; // back in just left of the area
        } else {
            --d.dx;
            // In an area 300 wide with a start of 40 the shift becomes 260, which puts the
            // picture's left edge on the area's right edge.
            if (x + w - 1 < area.rc.left)
                d.dx = nAreaW - nStartX; // back in at the right edge
        }
    }
}

// Covers the parts of slots that stick out of the tree area. The help, close and page buttons are
// drawn again afterwards, because the strips paint over any that stand there.
void CDlgSkillTree::DrawStrips(const CRoleRecord* pPage) {
    namespace L = SkillTreePageLayout;
    CMyPicture* pBack = skilltreedlg::ControlPicture(skilltreedlg::kBackground);
    if (pPage == nullptr || pBack == nullptr)
        return;
    // The background again above and below the tree area, so the scrolled
    // picture shows only inside it; the buttons over the strips.
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    // Clamped to the picture, so a record with a larger area cannot ask for a source outside it.
    // An area from 80 with a height of 400 leaves the strips 0 to 80 and 480 to the picture's end.
    const int nTop = std::clamp(pPage->I32(L::AREA_Y), 0, pBack->GetHeight());
    const int nBottom = std::clamp(nTop + pPage->I32(L::AREA_H), nTop, pBack->GetHeight());
    const int nWidth = pBack->GetWidth();
    if (nTop > 0) {
        const CMyRect src{0, 0, nWidth, nTop};
        pBack->ShowEx(rcDlg.left, rcDlg.top, &src, nWidth, nTop);
    }
    if (nBottom < pBack->GetHeight()) {
        const CMyRect src{0, nBottom, nWidth, pBack->GetHeight()};
        pBack->ShowEx(rcDlg.left, rcDlg.top + nBottom, &src, nWidth, pBack->GetHeight() - nBottom);
    }
    m_frame.Help().Show();
    m_btnClose.Show();
    for (CMyYvButton& page : m_btnPages)
        page.Show();
}

// Tells whether a slot's digits may be drawn. A slot that PlaceSlots shortened ends exactly on the
// area's bottom, so it is out of band and its digits do not run into the strip.
bool CDlgSkillTree::SlotInBand(const CYvBaseWindow& slot, const SArea& area) const {
    RECT rc{};
    slot.GetWindowRect(rc);
    return slot.IsWindowVisible() && rc.bottom >= area.rc.top &&
           rc.bottom <= area.rc.bottom - skilltreedlg::kBandBottom;
}

// Draws the number digit by digit: 12 puts the 1 at 50 and the 2 at 60 pixels from the slot's left
// edge. A minus sign is skipped but keeps its place.
void CDlgSkillTree::DrawDigits(const RECT& rcSlot, int nValue, bool bRed) const {
    const std::string strValue = std::to_string(nValue);
    for (std::size_t i = 0; i < strValue.size(); ++i) {
        if (strValue[i] < '0' || strValue[i] > '9')
            continue;
        char szName[48];
        std::snprintf(szName, sizeof szName,
                      bRed ? skilltreedlg::kRedDigit : skilltreedlg::kGreenDigit,
                      strValue[i] - '0');
        const int x =
            rcSlot.left + skilltreedlg::kDigitDx + skilltreedlg::kDigitStep * static_cast<int>(i);
        const int y = rcSlot.bottom - skilltreedlg::kDigitDy;
        if (CMyPicture* p = skilltreedlg::ControlPicture(szName)) {
            p->Show(x, y);
        } else {
            // Without its picture the digit is written in the picture's
            // colour: the level must show.
            const char sz[2] = {strValue[i], '\0'};
            CMyBitmap::ShowString(x, y, bRed ? skilltreedlg::kDigitRed : skilltreedlg::kDigitGreen,
                                  sz);
        }
    }
}

// Writes the level on each slot in band, in red once the skill is at its top and in green below
// it.
void CDlgSkillTree::DrawLevelDigits(const CRoleRecord* pPage) {
    if (pPage == nullptr)
        return;
    SArea area;
    GetArea(*pPage, area);
    for (std::size_t i = 0; i < m_imgFixed.size(); ++i) {
        if (m_nPage != 1 || !SlotInBand(m_imgFixed[i], area))
            continue;
        RECT rc{};
        m_imgFixed[i].GetWindowRect(rc);
        const CRoleRecord* pSkill = g_objHero.GetMagicSet().Find(static_cast<int>(FIXED_SKILLS[i]));
        // A fixed skill the hero does not have yet counts as level 1.
        DrawDigits(rc, pSkill != nullptr ? pSkill->I32(MAGICTYPE_LEVEL) : 1,
                   FixedTop(static_cast<int>(i)));
    }
    for (int i = 0; i < SLOTS; ++i) {
        const SSkillTreeEntry* pEntry = EntryOfSlot(i);
        if (pEntry == nullptr || !SlotInBand(GetSlot(i), area))
            continue;
        const bool bHas = skilltree::HasSkill(pEntry->idSkill, pEntry->nLevel);
        if (!bHas && !skilltree::CanLearn(pEntry->idSkill, pEntry->nLevel, false))
            continue; // a locked skill shows no level
        RECT rc{};
        // For instance, an entry for level 1 that can be learned shows 0, and a held entry for
        // level 2 shows 2.
        GetSlot(i).GetWindowRect(rc);
        // A learnable first level not learned yet shows the level below it.
        const int nValue = !bHas && pEntry->nLevel != 0 ? pEntry->nLevel - 1 : pEntry->nLevel;
        DrawDigits(rc, nValue, TopLevel(pEntry->idSkill, pEntry->nLevel));
    }
}

// Shows at most one tip, with the tree slots taking precedence. They need the cursor inside the
// tree area, since a slot may reach above it under the strip, where it cannot be seen.
void CDlgSkillTree::ShowFlyTip() {
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    if (CursorInBand()) {
        for (int i = 0; i < SLOTS; ++i) {
            CMyYvImage& slot = GetSlot(i);
            const SSkillTreeEntry* pEntry = EntryOfSlot(i);
            if (pEntry == nullptr || !slot.IsWindowVisible() || !slot.PtInWindow(cursor))
                continue;
            RECT rc{};
            slot.GetWindowRect(rc);
            ShowTreeTip(*pEntry, rc);
            return;
        }
    }
    for (std::size_t i = 0; i < m_imgFixed.size(); ++i) {
        CMyYvImage& fixed = m_imgFixed[i];
        if (m_nPage != 1 || !fixed.IsWindowVisible() || !fixed.PtInWindow(cursor))
            continue;
        RECT rc{};
        fixed.GetWindowRect(rc);
        ShowFixedTip(static_cast<int>(i), rc);
        return;
    }
}

// Chooses between three tips: not held yet, with what learning needs; held at the top, with the
// skill alone; held below the top, with the next level and what that needs.
void CDlgSkillTree::ShowTreeTip(const SSkillTreeEntry& entry, const RECT& rcSlot) {
    namespace D = skilltreedlg;
    CTipWnd tip;
    tip.AddBox(rcSlot.left, rcSlot.bottom, D::kTipBack, D::kTreeTipWidth, 0, 1);
    const std::string strName = skilltree::SkillName(entry.idSkill);
    // The name, level and description of one entry. The raise tip uses it twice, for the current
    // and for the next level.
    auto about = [&](const SSkillTreeEntry& e) {
        D::TipLine(tip, skilltree::SkillName(e.idSkill), D::kYellow);
        D::TipLine(tip, uibase::Formatted(D::TEXT_LEVEL, e.nLevel), D::kWhite);
        const std::string strDescription = D::Description(e.idSkill, e.nLevel);
        if (!strDescription.empty())
            D::TipLine(tip, strDescription, D::kWhite);
    };
    if (!skilltree::HasSkill(entry.idSkill, entry.nLevel)) {
        const bool bCan = skilltree::CanLearn(entry.idSkill, entry.nLevel, false);
        D::TipLine(tip, uibase::Str(bCan ? D::TEXT_CAN_LEARN : D::TEXT_CANNOT_LEARN),
                   bCan ? D::kGreen : D::kRed);
        about(entry);
        D::TipRequirements(tip, entry);
    } else if (TopLevel(entry.idSkill, entry.nLevel)) {
        D::TipLine(tip, uibase::Str(D::TEXT_TOP_LEVEL), D::kMet);
        about(entry);
    } else {
        const SSkillTreeEntry* pNext = NextEntry(entry);
        // Costs are not asked here, so the title can say the skill can be raised while the list
        // below shows the money or crystals as not met.
        const bool bCan =
            pNext != nullptr && skilltree::CanLearn(pNext->idSkill, pNext->nLevel, false);
        D::TipLine(tip, uibase::Str(bCan ? D::TEXT_CAN_RAISE : D::TEXT_CANNOT_RAISE),
                   bCan ? D::kGreen : D::kRed);
        about(entry);
        D::TipBlank(tip);
        D::TipLine(tip, uibase::Str(D::TEXT_NEXT_LEVEL), D::kWhite);
        if (pNext != nullptr) {
            about(*pNext);
            D::TipBlank(tip);
            D::TipRequirements(tip, *pNext);
        }
    }
    tip.Show();
}

// The tip of a fixed skill. Its text comes from a record for the skill and its exact level, and
// below the top there is no tip without that record.
void CDlgSkillTree::ShowFixedTip(int i, const RECT& rcSlot) {
    namespace D = skilltreedlg;
    // Masking with 1 keeps the index at 0 or 1. The same bit picks the second of each pair of text
    // ids.
    const std::uint32_t idSkill = FIXED_SKILLS[i & 1];
    const auto nSecond = static_cast<std::uint32_t>(i & 1);
    // The hero's level and progress of it: level 1, no progress without it.
    // Looked up, not fetched: a tip must not put the skill in the hero's list.
    const CMagicSet& magics = g_objHero.GetMagicSet();
    const SMagicEntry* pMagic = nullptr;
    for (int n = 0; n < magics.GetAmount() && pMagic == nullptr; ++n) {
        const SMagicEntry* p = magics.GetByIndex(n);
        if (p != nullptr && p->pRecord != nullptr && p->pRecord->U32(MAGICTYPE_ID) == idSkill)
            pMagic = p;
    }
    const int nLevel =
        pMagic != nullptr && pMagic->pRecord != nullptr ? pMagic->pRecord->I32(MAGICTYPE_LEVEL) : 1;
    const int nValue = pMagic != nullptr ? pMagic->nValue : 0;
    const CRoleRecord* pLevel = RoleDataExQuery()->GetRecord(
        ROLETABLE_SKILLTREE_FIXED_LEVEL, RoleKey(idSkill, static_cast<std::uint32_t>(nLevel)));
    const std::string strDescription = pLevel != nullptr
                                           ? pLevel->Text(SkillFixedLevelLayout::DESCRIPTION,
                                                          SkillFixedLevelLayout::DESCRIPTION_SIZE)
                                           : std::string();
    const bool bTop = FixedTop(i);
    if (!bTop && pLevel == nullptr)
        return; // nothing known of this level
    CTipWnd tip;
    tip.AddBox(rcSlot.left, rcSlot.bottom, D::kTipBack, D::kFixedTipWidth, 0, 1);
    if (bTop) {
        D::TipLine(tip, uibase::Str(D::TEXT_FIXED_TOP_TITLE + nSecond), D::kBrightGreen);
        D::TipLine(tip, uibase::Formatted(D::TEXT_FIXED_LEVEL, nLevel), D::kWhite);
        D::TipLine(tip, uibase::Str(D::TEXT_FIXED_EFFECT), D::kWhite);
        if (pLevel != nullptr)
            D::TipLine(tip, uibase::Formatted(D::TEXT_FIXED_DESCRIPTION + nSecond, strDescription),
                       D::kYellow);
        D::TipLine(tip, uibase::Str(D::TEXT_FIXED_TOP), D::kDarkRed);
    } else {
        // Base and step are in hundredths, and the step counts once per point of progress: base
        // 500, step 20 and progress 30 give (500 + 600) / 100 = 11.0.
        const double dRate =
            (pLevel->I32(SkillFixedLevelLayout::RATE_BASE) +
             static_cast<double>(pLevel->I32(SkillFixedLevelLayout::RATE_STEP)) * nValue) /
            100.0;
        D::TipLine(tip, uibase::Str(D::TEXT_FIXED_TITLE + nSecond), D::kBrightGreen);
        D::TipLine(tip, uibase::Formatted(D::TEXT_FIXED_LEVEL, nLevel), D::kWhite);
        D::TipLine(tip, uibase::Formatted(D::TEXT_FIXED_RATE, dRate), D::kWhite);
        D::TipLine(tip, uibase::Str(D::TEXT_FIXED_EFFECT), D::kWhite);
        D::TipLine(tip, uibase::Formatted(D::TEXT_FIXED_DESCRIPTION + nSecond, strDescription),
                   D::kYellow);
        D::TipLine(tip, uibase::Str(D::TEXT_FIXED_RAISE), D::kDarkRed);
        D::TipLine(tip, uibase::Str(D::TEXT_FIXED_WHERE + nSecond), D::kDarkRed);
    }
    D::TipBlank(tip);
    D::TipLine(tip, uibase::Str(D::TEXT_FIXED_HOW), D::kWhite);
    tip.Show();
}

// Returns 0 for an index out of range as well as for an empty slot, and EntryOfSlot takes both as
// no entry.
std::uint32_t CDlgSkillTree::GetSlotEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= SLOTS)
        return 0;
    return m_idSlotEntries[static_cast<std::size_t>(nIndex)];
}

const CRoleRecord* CDlgSkillTree::PageRecord() const {
    // The class is the profession without its last digit: 21 gives 2. FillPageEntries divides the
    // same way, so page record and entries belong to the same class.
    const auto nClass = static_cast<std::uint32_t>(g_objHero.GetProfession() / 10);
    return RoleDataExQuery()->NeedPair(ROLETABLE_SKILLTREE_PAGE, nClass,
                                       static_cast<std::uint32_t>(m_nPage), "skillpage",
                                       "CDlgSkillTree");
}

void CDlgSkillTree::FillPageEntries(int nPage, std::vector<SSkillTreeEntry>& out) const {
    // Every entry of the page, locked ones too: the hero's level only
    // decides how a slot shows, not whether it shows.
    out.clear();
    const std::uint32_t nClass = g_objHero.GetProfession() / 10;
    IRoleDataEx* pData = RoleDataExQuery();
    const int nAmount = pData->GetRecordAmount(ROLETABLE_SKILLTREE_ENTRY);
    // Keeps the table's order, which matters to Refresh: where several entries share a slot, a
    // later one can replace an earlier one.
    for (int i = 0; i < nAmount; ++i) {
        const CRoleRecord* pRec = pData->GetRecordByIndex(ROLETABLE_SKILLTREE_ENTRY, i);
        if (pRec != nullptr && pRec->U32(SkillTreeEntryLayout::PROFESSION_CLASS) == nClass &&
            pRec->U32(SkillTreeEntryLayout::PAGE) == static_cast<std::uint32_t>(nPage))
            out.push_back(skilltree::ReadEntry(*pRec));
    }
}

// Opens the first page on which the hero holds a skill, or page 1 without any. It reads into a
// list of its own, so m_vecEntries is left for Refresh to fill.
void CDlgSkillTree::ChoosePage() {
    m_nPage = 1;
    std::vector<SSkillTreeEntry> entries;
    for (int nPage = 1; nPage <= PAGES; ++nPage) {
        FillPageEntries(nPage, entries);
        for (const SSkillTreeEntry& e : entries)
            if (skilltree::HasSkill(e.idSkill, e.nLevel)) {
                m_nPage = nPage;
                return;
            }
    }
}

// True if the level is on the current page and the next one is not. With levels 1 to 3 listed, 3
// is the top, while 2 is not; a level 4 that is not listed is not either. It needs m_vecEntries
// filled for the page.
bool CDlgSkillTree::TopLevel(std::uint32_t idSkill, int nLevel) const {
    bool bHeld = false;
    for (const SSkillTreeEntry& e : m_vecEntries) {
        if (e.idSkill != idSkill)
            continue;
        if (e.nLevel == nLevel + 1)
            return false;
        bHeld = bHeld || e.nLevel == nLevel;
    }
    return bHeld;
}

// The pointer returned here, like the one from EntryOfSlot, points into m_vecEntries and must not
// be kept past the next Refresh, which fills that list anew.
const SSkillTreeEntry* CDlgSkillTree::NextEntry(const SSkillTreeEntry& entry) const {
    for (const SSkillTreeEntry& e : m_vecEntries)
        if (e.idSkill == entry.idSkill && e.nLevel == entry.nLevel + 1)
            return &e;
    return nullptr;
}

const SSkillTreeEntry* CDlgSkillTree::EntryOfSlot(int nIndex) const {
    // The slot stores the entry's id rather than a pointer, so it is looked up again on each use.
    const std::uint32_t id = GetSlotEntry(nIndex);
    if (id == 0)
        return nullptr;
    for (const SSkillTreeEntry& e : m_vecEntries)
        if (e.idEntry == id)
            return &e;
    return nullptr;
}

// Compares the hero's level of the skill with the top level at the start of its record. If the
// hero lacks the skill or the record is missing, it is not at the top.
bool CDlgSkillTree::FixedTop(int i) {
    const std::uint32_t idSkill = FIXED_SKILLS[i & 1];
    const CRoleRecord* pTop = RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_FIXED, idSkill);
    const CRoleRecord* pSkill = g_objHero.GetMagicSet().Find(static_cast<int>(idSkill));
    return pTop != nullptr && pSkill != nullptr && pSkill->U32(MAGICTYPE_LEVEL) == pTop->U32(0);
}

// Puts the current state on the two fixed skills. The number effect stays only below the top and
// is removed on reaching it, because the picture is reused and not cleared.
void CDlgSkillTree::RefreshFixed() {
    for (int i = 0; i < 2; ++i) {
        CMyYvImage& fixed = m_imgFixed[static_cast<std::size_t>(i)];
        fixed.SetPicture(std::to_string(FIXED_SKILLS[i]).c_str(), 0, false,
                         skilltreedlg::kSkillPicture);
        fixed.SetTileLabel(skilltree::SkillName(FIXED_SKILLS[i]));
        fixed.AddBgEffect(skilltreedlg::kEffectPlain);
        if (FixedTop(i)) {
            fixed.SetFrame(skilltreedlg::kFrameTop);
            fixed.DeleteBgEffect(skilltreedlg::kEffectNum);
        } else {
            fixed.SetFrame(skilltreedlg::kFrameLearnable);
            fixed.AddBgEffect(skilltreedlg::kEffectNum);
        }
    }
}

// Setting the id to 0 also takes away the slot's tip, digits and click, as these all go through
// EntryOfSlot.
void CDlgSkillTree::ClearSlot(int nIndex) {
    CMyYvImage& slot = m_imgSlots[static_cast<std::size_t>(nIndex)];
    m_idSlotEntries[static_cast<std::size_t>(nIndex)] = 0;
    slot.ClearPicture();
    slot.SetBackGroundAni("");
    for (const char* pszEffect : skilltreedlg::kSlotEffects)
        slot.DeleteBgEffect(pszEffect);
    slot.ShowWindow(skilltreedlg::kHide);
}

void CDlgSkillTree::ClearAllSlots() {
    for (int i = 0; i < SLOTS; ++i)
        ClearSlot(i);
}

// Assigns the page's entries to the slots. It works only while the window is visible; OnShown
// calls it again, so changes missed while hidden are picked up then.
void CDlgSkillTree::Refresh() {
    // Counted even while hidden: the change reached the window, which reads
    // it when it is shown.
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    RefreshFixed();
    FillPageEntries(m_nPage, m_vecEntries);
    if (m_vecEntries.empty()) {
        ClearAllSlots();
        PlaceSlots();
        return;
    }
    // Marks the slots that some entry claims; the others are cleared after the loop, so nothing of
    // the previous page remains.
    std::array<bool, SLOTS> used{};
    for (const SSkillTreeEntry& e : m_vecEntries) {
        if (e.nColumn >= COLUMNS || e.nRow >= ROWS)
            break;
        // Row by row: column 2 in row 3 is 2 + 3 * COLUMNS. The range check before it keeps the
        // index inside the slot arrays.
        const int nIndex = e.nColumn + e.nRow * COLUMNS;
        used[static_cast<std::size_t>(nIndex)] = true;
        CMyYvImage& slot = m_imgSlots[static_cast<std::size_t>(nIndex)];
        const std::string strPicture = std::to_string(e.idSkill);
        if (skilltree::HasSkill(e.idSkill, e.nLevel)) {
            // The levels of a skill can share one slot. With levels 1 to 3 in ascending order and
            // the hero at 2, level 1 is set, level 2 clears and replaces it, and level 3 changes
            // nothing, so the slot ends at the hero's level.
            ClearSlot(nIndex);
            slot.SetPicture(strPicture.c_str(), 0, false, skilltreedlg::kSkillPicture);
            slot.SetTileLabel(skilltree::SkillName(e.idSkill));
            m_idSlotEntries[static_cast<std::size_t>(nIndex)] = e.idEntry;
            slot.AddBgEffect(skilltreedlg::kEffectPlain);
            if (TopLevel(e.idSkill, e.nLevel)) {
                slot.SetFrame(skilltreedlg::kFrameTop);
                slot.DeleteBgEffect(skilltreedlg::kEffectNum);
            } else {
                slot.SetFrame(skilltreedlg::kFrameLearnable);
                slot.AddBgEffect(skilltreedlg::kEffectNum);
            }
            // The title effect shows that the next level's hero level and prerequisites are met;
            // costs do not count here.
            if (const SSkillTreeEntry* pNext = NextEntry(e)) {
                if (skilltree::CanLearn(pNext->idSkill, pNext->nLevel, false))
                    slot.AddBgEffect(skilltreedlg::kEffectTitle);
                else
                    slot.DeleteBgEffect(skilltreedlg::kEffectTitle);
            }
        } else if (e.nLevel <= 1) {
            // Reached only for a skill's first level that is not held. Higher levels not held are
            // passed over, since they would overwrite the slot of the level the hero has.
            ClearSlot(nIndex);
            slot.SetPicture(strPicture.c_str(), 0, false, skilltreedlg::kSkillPicture);
            slot.SetTileLabel(skilltree::SkillName(e.idSkill));
            m_idSlotEntries[static_cast<std::size_t>(nIndex)] = e.idEntry;
            if (skilltree::CanLearn(e.idSkill, e.nLevel, false)) {
                slot.AddBgEffect(skilltreedlg::kEffectLearnable);
                slot.AddBgEffect(skilltreedlg::kEffectNum);
                slot.SetFrame(skilltreedlg::kFrameLearnable);
            } else {
                slot.DeleteBgEffect(skilltreedlg::kEffectLearnable);
                slot.DeleteBgEffect(skilltreedlg::kEffectTitle);
                slot.DeleteBgEffect(skilltreedlg::kEffectNum);
                slot.SetFrame(skilltreedlg::kFrameLocked);
            }
        }
    }
    for (int i = 0; i < SLOTS; ++i)
        if (!used[static_cast<std::size_t>(i)])
            ClearSlot(i);
    // Has to come last: it shows only slots that have a picture, and that is settled just above.
    PlaceSlots();
}

// Moves the slots to their places for the current scroll position and hides those outside the
// area. It reads the page record and the slider each time and keeps nothing, so it can be called
// again at will. Without a page record it only hides the slider.
void CDlgSkillTree::PlaceSlots() {
    namespace L = SkillTreePageLayout;
    const CRoleRecord* pPage = PageRecord();
    if (pPage == nullptr) {
        m_sldScroll.ShowWindow(skilltreedlg::kHide);
        return;
    }
    m_sldScroll.ShowWindow(skilltreedlg::kShow);
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    const int nAreaTop = rcDlg.top + skilltreedlg::PageI32(*pPage, L::AREA_Y);
    const int nAreaH = skilltreedlg::PageI32(*pPage, L::AREA_H);
    const int nAreaBottom = nAreaTop + nAreaH;
    const int nPictureH = skilltreedlg::PageI32(*pPage, L::PICTURE_H);
    const int nOffset =
        nPictureH > nAreaH ? m_sldScroll.GetPos() * (nPictureH - nAreaH) / SCROLL_MAX : 0;
    const int nSlotW = skilltreedlg::PageI32(*pPage, L::SLOT_W);
    const int nSlotH = skilltreedlg::PageI32(*pPage, L::SLOT_H);
    auto place = [&](CMyYvImage& slot, std::size_t nPlace, bool bWanted) {
        // Each place is a pair of 4-byte numbers, x and then y, hence the 8. The fixed skills use
        // the places right after those of the tree slots.
        const int x = rcDlg.left + skilltreedlg::PageI32(*pPage, L::SLOTS + 8 * nPlace);
        const int y =
            rcDlg.top + skilltreedlg::PageI32(*pPage, L::SLOTS + 8 * nPlace + 4) - nOffset;
        if (!bWanted || y < nAreaTop - skilltreedlg::kAboveArea || y > nAreaBottom) {
            slot.ShowWindow(skilltreedlg::kHide);
            return;
        }
        // The height is cut at the area's bottom: with the bottom at 500, a slot of 40 placed at
        // 480 is only 20 high.
        slot.MoveWindow(x, y, nSlotW, std::max(0, std::min(nSlotH, nAreaBottom - y)));
        slot.ShowWindow(skilltreedlg::kShow);
    };
    for (int i = 0; i < SLOTS; ++i) {
        CMyYvImage& slot = m_imgSlots[static_cast<std::size_t>(i)];
        // An empty slot has nothing to show or to click.
        place(slot, static_cast<std::size_t>(i), slot.HasPicture());
    }
    // The fixed skills belong to page 1 and are hidden on the others.
    for (std::size_t i = 0; i < m_imgFixed.size(); ++i)
        place(m_imgFixed[i], SLOTS + i, m_nPage == 1);
    // The page buttons' pictures, places and visibility come from the current page's record, so
    // they can change with the page. They do not scroll.
    for (std::size_t b = 0; b < m_btnPages.size(); ++b) {
        const std::size_t at = L::BUTTONS + b * L::BUTTON_SIZE;
        CMyYvButton& page = m_btnPages[b];
        page.SetBackGroundAni(pPage->Text(at + L::BUTTON_PICTURE, L::NAME_SIZE).c_str());
        page.ShowWindow(pPage->U32(at + L::BUTTON_SHOWN) != 0 ? skilltreedlg::kShow
                                                              : skilltreedlg::kHide);
        page.MoveWindow(rcDlg.left + pPage->I32(at + L::BUTTON_X),
                        rcDlg.top + pPage->I32(at + L::BUTTON_Y), pPage->I32(at + L::BUTTON_W),
                        pPage->I32(at + L::BUTTON_H));
    }
}

// Clamps the position, so callers may pass any sum, and places the slots at once to keep them in
// step with the picture.
void CDlgSkillTree::SetScroll(int nPos) {
    m_sldScroll.SetPos(std::clamp(nPos, 0, SCROLL_MAX));
    PlaceSlots();
}

void CDlgSkillTree::ResetMotion() {
    m_tHeldStep = 0;
    m_bHeld = false;
}

// A positive delta scrolls up, towards position 0, by three positions.
void CDlgSkillTree::OnScroll(int nDelta) {
    // The slider never leaves its range, whichever way the wheel turns.
    SetScroll(m_sldScroll.GetPos() +
              (nDelta > 0 ? -skilltreedlg::kWheelStep : skilltreedlg::kWheelStep));
}

// Called for a finished click on an arrow button, with -1 for up and 1 for down. A short click
// moves a tenth of the range.
void CDlgSkillTree::OnScrollButton(int nDir) {
    // A release after a held repeat adds no tenth.
    const bool bHeld = m_bHeld;
    ResetMotion();
    if (!bHeld)
        SetScroll(m_sldScroll.GetPos() + nDir * skilltreedlg::kButtonStep);
}

// Repeats the scrolling while an arrow button is held. It runs once per drawn frame and moves one
// position at most, so a slow frame rate slows the scrolling.
void CDlgSkillTree::ProcessHeldButton() {
    const int nDir = m_btnUp.IsActive() ? -1 : m_btnDown.IsActive() ? 1 : 0;
    // If the mouse is up but the button still counts as active, nothing is reset. m_bHeld is kept
    // for OnScrollButton, which needs it to tell a held press from a click.
    if (nDir == 0 || !YvGuiMgrQuery()->IsLeftButtonDown()) {
        if (nDir == 0)
            m_tHeldStep = 0;
        return;
    }
    const std::uint32_t tNow = timeGetTime();
    // Zero means that no press is being timed. The first frame only notes the time, so a press
    // shorter than 50 ms never counts as held.
    if (m_tHeldStep == 0) {
        m_tHeldStep = tNow;
        return;
    }
    if (tNow - m_tHeldStep < skilltreedlg::kHoldStepMs)
        return;
    m_tHeldStep = tNow;
    m_bHeld = true;
    SetScroll(m_sldScroll.GetPos() + nDir);
}

// Switches to another page, counted from 1; the current page and numbers out of range are ignored.
// The page and the slider are set before Refresh, because Refresh reads both.
void CDlgSkillTree::OnPage(int nPage) {
    if (nPage == m_nPage || nPage < 1 || nPage > PAGES)
        return;
    m_nPage = nPage;
    ResetMotion();
    m_decor = {};
    m_sldScroll.SetPos(SCROLL_MAX);
    Refresh();
}

// Tests only the height of the cursor; whether it is over a slot is up to the caller.
bool CDlgSkillTree::CursorInBand() const {
    const CRoleRecord* pPage = PageRecord();
    if (pPage == nullptr)
        return false;
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    const int nTop = rcDlg.top + pPage->I32(SkillTreePageLayout::AREA_Y);
    const int nBottom = nTop + pPage->I32(SkillTreePageLayout::AREA_H);
    const POINT pt = YvGuiMgrQuery()->GetCursorPos();
    return pt.y >= nTop && pt.y <= nBottom;
}

// Ignored during a battle, outside the tree area and on empty slots. A held skill asks for its
// next level unless it is at the top; one not held asks for its own first level.
void CDlgSkillTree::OnSlotClick(int nIndex) {
    const CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive())
        return;
    if (!CursorInBand() || !GetSlot(nIndex).HasPicture())
        return;
    const SSkillTreeEntry* pEntry = EntryOfSlot(nIndex);
    if (pEntry == nullptr)
        return;
    if (skilltree::HasSkill(pEntry->idSkill, pEntry->nLevel)) {
        if (TopLevel(pEntry->idSkill, pEntry->nLevel))
            return;
        if (const SSkillTreeEntry* pNext = NextEntry(*pEntry))
            Ask(*pNext, true);
    } else if (pEntry->nLevel <= 1) {
        Ask(*pEntry, false);
    }
}

void CDlgSkillTree::Ask(const SSkillTreeEntry& entry, bool bRaise) {
    if (m_pInfoLines == nullptr)
        return;
    if (skilltree::CanLearn(entry.idSkill, entry.nLevel, true)) {
        // Kept as a copy, because the entry passed in lies in m_vecEntries, which a Refresh can
        // refill before the player confirms. Showing what is missing leaves the pending entry
        // alone.
        m_pending = entry;
        if (bRaise)
            m_pInfoLines->ShowRaise(entry);
        else
            m_pInfoLines->ShowLearn(entry);
    } else {
        m_pInfoLines->ShowMissing(entry);
    }
}

// Sends only the action and the skill's id, not the level. If the message cannot be built, nothing
// is sent.
void CDlgSkillTree::SendRequest(int nAction) {
    CMsgSkillLearn msg;
    if (msg.Create(nAction, m_pending.idSkill))
        msg.Send();
}

void CDlgSkillTree::SendLearn() {
    SendRequest(SKILLLEARN_LEARN);
}

void CDlgSkillTree::SendRaise() {
    SendRequest(SKILLLEARN_RAISE);
}

// Shows that a skill was learned or raised, and returns the line put in the chat. The result is
// empty, and no line is added, if the window is hidden or the text cannot be formatted.
std::string CDlgSkillTree::OnLearnDone(std::uint32_t idSkill, bool bRaise) {
    if (!IsWindowVisible())
        return {};
    // Must come before the effect below is added: Refresh clears the slots, which would remove it
    // again.
    Refresh();
    for (int i = 0; i < SLOTS; ++i) {
        const SSkillTreeEntry* pEntry = EntryOfSlot(i);
        if (pEntry != nullptr && pEntry->idSkill == idSkill)
            GetSlot(i).AddBgEffect(skilltreedlg::kEffectLearn);
    }
    char szLine[256];
    const std::string strName = skilltree::SkillName(idSkill);
    if (SafeFormat(szLine,
                   uibase::Str(bRaise ? skilltreedlg::kTextRaised : skilltreedlg::kTextLearned),
                   strName.c_str()) < 0)
        return {};
    g_objChatMsgList.AddMsg(szLine, skilltreedlg::kChatChannel, CHAT_COLOUR_RED, 0, 0);
    return szLine;
}
