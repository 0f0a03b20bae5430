#include "ui/quest/DlgSkillTree.h"

#include "battle/Battle.h"
#include "feature/ChatMsgList.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgSkillLearn.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "time/TimeSource.h"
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
constexpr std::uint32_t kHoldStepMs = 50;

constexpr const char* kEffectLearnable = "magictree_learnable";
constexpr const char* kEffectTitle = "magictree_learnable_Title";
constexpr const char* kEffectLearn = "magictree_learn";
constexpr const char* kEffectPlain = "magictree_putong";
constexpr const char* kEffectNum = "magictree_learnable_Num";
constexpr const char* kSlotEffects[] = {kEffectLearnable, kEffectTitle,   kEffectLearn,
                                        kEffectPlain,     "magictree_xp", "magictree_passive",
                                        kEffectNum};

constexpr unsigned kPageIds[CDlgSkillTree::PAGES] = {SKILLTREE_IDC_PAGE1, SKILLTREE_IDC_PAGE2,
                                                     SKILLTREE_IDC_PAGE3};

int PageI32(const CRoleRecord& rec, std::size_t off) {
    return rec.I32(off);
}

} // namespace skilltreedlg
} // namespace

// ---- the hero's side of the tree ----

SSkillTreeEntry skilltree::ReadEntry(const CRoleRecord& rec) {
    namespace L = SkillTreeEntryLayout;
    SSkillTreeEntry e;
    e.idEntry = rec.U32(L::ENTRY);
    e.idSkill = rec.U32(L::SKILL);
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

bool skilltree::HasSkill(std::uint32_t idSkill, int nLevel) {
    const CRoleRecord* pSkill = g_objHero.GetMagicSet().Find(static_cast<int>(idSkill));
    return pSkill != nullptr && pSkill->I32(MAGICTYPE_LEVEL) >= nLevel;
}

bool skilltree::CanLearn(std::uint32_t idSkill, int nLevel, bool bWithCosts) {
    SSkillTreeEntry e;
    if (!FindEntry(idSkill, nLevel, e))
        return false;
    if (g_objHero.GetLevel() < e.dwReqLevel)
        return false;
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
    const CRoleRecord* pRec = RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_SKILL, idSkill);
    return pRec != nullptr ? pRec->Text(SkillTypeLayout::NAME, SkillTypeLayout::NAME_SIZE)
                           : std::string();
}

// ---- the window ----

unsigned CDlgSkillTree::SlotCtrlId(int nIndex) {
    return nIndex < 25 ? SKILLTREE_IDC_SLOT_FIRST + static_cast<unsigned>(nIndex)
                       : SKILLTREE_IDC_SLOT_SECOND + static_cast<unsigned>(nIndex - 25);
}

void CDlgSkillTree::DoDataExchange() {
    DDX_Control(SKILLTREE_IDC_TITLE, m_staTitle);
    DDX_Control(SKILLTREE_IDC_HELP, m_btnHelp);
    DDX_Control(SKILLTREE_IDC_CLOSE, m_btnClose);
    for (int i = 0; i < SLOTS; ++i)
        DDX_Control(SlotCtrlId(i), m_imgSlots[static_cast<std::size_t>(i)]);
    for (int i = 0; i < PAGES; ++i)
        DDX_Control(skilltreedlg::kPageIds[i], m_btnPages[static_cast<std::size_t>(i)]);
    DDX_Control(SKILLTREE_IDC_UP, m_btnUp);
    DDX_Control(SKILLTREE_IDC_DOWN, m_btnDown);
    DDX_Control(SKILLTREE_IDC_SLIDER, m_sldScroll);
    DDX_Control(SKILLTREE_IDC_FIXED1, m_imgFixed[0]);
    DDX_Control(SKILLTREE_IDC_FIXED2, m_imgFixed[1]);
}

void CDlgSkillTree::MessageMap() {
    PushMsgMap(WM_COMMAND, SKILLTREE_IDC_HELP,
               [] { PostMainDlgCmd(UICMD_HELP, static_cast<int>(IDD)); });
    PushMsgMap(WM_COMMAND, SKILLTREE_IDC_CLOSE, [this] { ShowDialog(skilltreedlg::kHide); });
    for (int i = 0; i < SLOTS; ++i)
        PushMsgMap(WM_COMMAND, SlotCtrlId(i), [this, i] { OnSlotClick(i); });
    for (int i = 0; i < PAGES; ++i)
        PushMsgMap(WM_COMMAND, skilltreedlg::kPageIds[i], [this, i] { OnPage(i + 1); });
    PushMsgMap(WM_COMMAND, SKILLTREE_IDC_UP, [this] { OnScrollButton(-1); });
    PushMsgMap(WM_COMMAND, SKILLTREE_IDC_DOWN, [this] { OnScrollButton(1); });
}

int CDlgSkillTree::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddCtrl(&m_staTitle, true);
    AddCtrl(&m_btnHelp, true);
    AddCtrl(&m_btnClose, true);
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
    for (CMyYvButton& page : m_btnPages)
        AddCtrl(&page, true);
    AddCtrl(&m_btnUp, true);
    AddCtrl(&m_btnDown, true);
    m_sldScroll.SetRange(SCROLL_MAX);
    m_sldScroll.SetPos(SCROLL_MAX);
    AddCtrl(&m_sldScroll, true);
    return 1;
}

LRESULT CDlgSkillTree::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0) {
            ChoosePage();
            Refresh();
            SetScroll(SCROLL_MAX);
        } else {
            ResetMotion();
            ClearAllSlots();
            if (m_pInfoLines != nullptr)
                m_pInfoLines->ShowDialog(skilltreedlg::kHide);
        }
    } else if (msg == WM_HSCROLL) {
        // The slider was dragged.
        PlaceSlots();
    }
    return r;
}

int CDlgSkillTree::Show() {
    if (!IsWindowVisible())
        return CMyYvDialog::Show();
    ProcessHeldButton();
    for (int i = 0; i < PAGES; ++i) {
        CMyYvButton& page = m_btnPages[static_cast<std::size_t>(i)];
        const bool bHover = page.PtInWindow(YvGuiMgrQuery()->GetCursorPos());
        page.SetFrame(i + 1 == m_nPage || page.IsActive() ? 1 : bHover ? 3 : 0);
    }
    return CMyYvDialog::Show();
}

std::uint32_t CDlgSkillTree::GetSlotEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= SLOTS)
        return 0;
    return m_idSlotEntries[static_cast<std::size_t>(nIndex)];
}

const CRoleRecord* CDlgSkillTree::PageRecord() const {
    const auto nClass = static_cast<std::uint32_t>(g_objHero.GetProfession() / 10);
    return RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_PAGE,
                                        RoleKey(nClass, static_cast<std::uint32_t>(m_nPage)));
}

void CDlgSkillTree::FillPageEntries(int nPage, std::vector<SSkillTreeEntry>& out) const {
    // Every entry of the page, locked ones too: the hero's level only
    // decides how a slot shows, not whether it shows.
    out.clear();
    const std::uint32_t nClass = g_objHero.GetProfession() / 10;
    IRoleDataEx* pData = RoleDataExQuery();
    const int nAmount = pData->GetRecordAmount(ROLETABLE_SKILLTREE_ENTRY);
    for (int i = 0; i < nAmount; ++i) {
        const CRoleRecord* pRec = pData->GetRecordByIndex(ROLETABLE_SKILLTREE_ENTRY, i);
        if (pRec != nullptr && pRec->U32(SkillTreeEntryLayout::PROFESSION_CLASS) == nClass &&
            pRec->U32(SkillTreeEntryLayout::PAGE) == static_cast<std::uint32_t>(nPage))
            out.push_back(skilltree::ReadEntry(*pRec));
    }
}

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

const SSkillTreeEntry* CDlgSkillTree::NextEntry(const SSkillTreeEntry& entry) const {
    for (const SSkillTreeEntry& e : m_vecEntries)
        if (e.idSkill == entry.idSkill && e.nLevel == entry.nLevel + 1)
            return &e;
    return nullptr;
}

const SSkillTreeEntry* CDlgSkillTree::EntryOfSlot(int nIndex) const {
    const std::uint32_t id = GetSlotEntry(nIndex);
    if (id == 0)
        return nullptr;
    for (const SSkillTreeEntry& e : m_vecEntries)
        if (e.idEntry == id)
            return &e;
    return nullptr;
}

bool CDlgSkillTree::FixedTop(int i) {
    const std::uint32_t idSkill = FIXED_SKILLS[i & 1];
    const CRoleRecord* pTop = RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_FIXED, idSkill);
    const CRoleRecord* pSkill = g_objHero.GetMagicSet().Find(static_cast<int>(idSkill));
    return pTop != nullptr && pSkill != nullptr && pSkill->U32(MAGICTYPE_LEVEL) == pTop->U32(0);
}

void CDlgSkillTree::RefreshFixed() {
    for (int i = 0; i < 2; ++i) {
        CMyYvImage& fixed = m_imgFixed[static_cast<std::size_t>(i)];
        fixed.SetPicture(std::to_string(FIXED_SKILLS[i]).c_str(), 0, false,
                         skilltreedlg::kSkillPicture);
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
    std::array<bool, SLOTS> used{};
    for (const SSkillTreeEntry& e : m_vecEntries) {
        if (e.nColumn >= COLUMNS || e.nRow >= ROWS)
            break;
        const int nIndex = e.nColumn + e.nRow * COLUMNS;
        used[static_cast<std::size_t>(nIndex)] = true;
        CMyYvImage& slot = m_imgSlots[static_cast<std::size_t>(nIndex)];
        const std::string strPicture = std::to_string(e.idSkill);
        if (skilltree::HasSkill(e.idSkill, e.nLevel)) {
            ClearSlot(nIndex);
            slot.SetPicture(strPicture.c_str(), 0, false, skilltreedlg::kSkillPicture);
            m_idSlotEntries[static_cast<std::size_t>(nIndex)] = e.idEntry;
            slot.AddBgEffect(skilltreedlg::kEffectPlain);
            if (TopLevel(e.idSkill, e.nLevel)) {
                slot.SetFrame(skilltreedlg::kFrameTop);
                slot.DeleteBgEffect(skilltreedlg::kEffectNum);
            } else {
                slot.SetFrame(skilltreedlg::kFrameLearnable);
                slot.AddBgEffect(skilltreedlg::kEffectNum);
            }
            if (const SSkillTreeEntry* pNext = NextEntry(e)) {
                if (skilltree::CanLearn(pNext->idSkill, pNext->nLevel, false))
                    slot.AddBgEffect(skilltreedlg::kEffectTitle);
                else
                    slot.DeleteBgEffect(skilltreedlg::kEffectTitle);
            }
        } else if (e.nLevel <= 1) {
            ClearSlot(nIndex);
            slot.SetPicture(strPicture.c_str(), 0, false, skilltreedlg::kSkillPicture);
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
    PlaceSlots();
}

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
        const int x = rcDlg.left + skilltreedlg::PageI32(*pPage, L::SLOTS + 8 * nPlace);
        const int y =
            rcDlg.top + skilltreedlg::PageI32(*pPage, L::SLOTS + 8 * nPlace + 4) - nOffset;
        if (!bWanted || y < nAreaTop - skilltreedlg::kAboveArea || y > nAreaBottom) {
            slot.ShowWindow(skilltreedlg::kHide);
            return;
        }
        slot.MoveWindow(x, y, nSlotW, std::max(0, std::min(nSlotH, nAreaBottom - y)));
        slot.ShowWindow(skilltreedlg::kShow);
    };
    for (int i = 0; i < SLOTS; ++i) {
        CMyYvImage& slot = m_imgSlots[static_cast<std::size_t>(i)];
        // An empty slot has nothing to show or to click.
        place(slot, static_cast<std::size_t>(i), slot.HasPicture());
    }
    for (std::size_t i = 0; i < m_imgFixed.size(); ++i)
        place(m_imgFixed[i], SLOTS + i, m_nPage == 1);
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

void CDlgSkillTree::SetScroll(int nPos) {
    m_sldScroll.SetPos(std::clamp(nPos, 0, SCROLL_MAX));
    PlaceSlots();
}

void CDlgSkillTree::ResetMotion() {
    m_tHeldStep = 0;
    m_bHeld = false;
}

void CDlgSkillTree::OnScroll(int nDelta) {
    // The slider never leaves its range, whichever way the wheel turns.
    SetScroll(m_sldScroll.GetPos() +
              (nDelta > 0 ? -skilltreedlg::kWheelStep : skilltreedlg::kWheelStep));
}

void CDlgSkillTree::OnScrollButton(int nDir) {
    // A release after a held repeat adds no tenth.
    const bool bHeld = m_bHeld;
    ResetMotion();
    if (!bHeld)
        SetScroll(m_sldScroll.GetPos() + nDir * skilltreedlg::kButtonStep);
}

void CDlgSkillTree::ProcessHeldButton() {
    const int nDir = m_btnUp.IsActive() ? -1 : m_btnDown.IsActive() ? 1 : 0;
    if (nDir == 0 || !YvGuiMgrQuery()->IsLeftButtonDown()) {
        if (nDir == 0)
            m_tHeldStep = 0;
        return;
    }
    const std::uint32_t tNow = timeGetTime();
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

void CDlgSkillTree::OnPage(int nPage) {
    if (nPage == m_nPage || nPage < 1 || nPage > PAGES)
        return;
    m_nPage = nPage;
    ResetMotion();
    m_sldScroll.SetPos(SCROLL_MAX);
    Refresh();
}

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
        m_pending = entry;
        if (bRaise)
            m_pInfoLines->ShowRaise(entry);
        else
            m_pInfoLines->ShowLearn(entry);
    } else {
        m_pInfoLines->ShowMissing(entry);
    }
}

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

void CDlgSkillTree::OnLearnDone(std::uint32_t idSkill, bool bRaise) {
    if (!IsWindowVisible())
        return;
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
                   strName.c_str()) >= 0)
        g_objChatMsgList.AddMsg(szLine, skilltreedlg::kChatChannel, CHAT_COLOUR_RED, 0, 0);
}
