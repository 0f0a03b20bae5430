/*
 * Fills a window of slots with the hero's Phantlings by their place in the lineup, and lets one be
 * picked and called into battle. The constructor's table ties each slot to a place; Refresh turns
 * places into ids through PlaceId and has FillSlot set the controls. Show builds a map from id to
 * portrait for the marks and the hover tip, and SelectUnderCursor uses the same kind of map to
 * find the pressed portrait. m_idSelected links the steps: a press sets it, OnSummon reads it and
 * hiding the window clears it.
 */
#include "ui/battle/DlgPhantlingLineup.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPhantlingHost.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t TEXT_LINEUP_LEVEL_TIP = 201144;
constexpr std::uint32_t TEXT_LINEUP_STAR_TIP = 201145;
constexpr std::uint32_t TEXT_LINEUP_LIFE_TIP = 201146;
constexpr std::uint32_t TEXT_LINEUP_DEPUTY_TIP = 201149;
constexpr std::uint32_t TEXT_LINEUP_ADVISOR_TIP = 201150;
constexpr std::uint32_t TEXT_LINEUP_TOO_STRONG = 160350;
constexpr std::uint32_t TEXT_LINEUP_HAS_FOUGHT = 180014;
constexpr std::uint32_t TEXT_LINEUP_NONE_CHOSEN = 201155;
constexpr std::uint32_t TEXT_LINEUP_ADVISOR = 201645;
constexpr std::uint32_t TEXT_LINEUP_IN_GRAVE = 201143;
constexpr std::uint32_t TEXT_LINEUP_FIGHTING = 201642;
constexpr std::uint32_t TEXT_LINEUP_ASK_LIFE = 251115;
constexpr std::uint32_t TEXT_LINEUP_NOTE_LIFE = 251116;

// The talent entry that asks before the Phantling is called out, and the one
// that keeps it from taking the hero's turn.
constexpr std::uint32_t TALENT_ASKS_FIRST = 40;
constexpr std::uint32_t TALENT_OWN_TURN = 900130;
constexpr int TALENT_ENTRIES = 5;
constexpr std::uint32_t PHANTLING_STATE_TAKES_TURN = 30;
constexpr int HERO_LIFE_FOR_ASK = 10;
// A hero of level 20 may choose a Phantling up to level 25; 26 is refused.
constexpr int LEVEL_ABOVE_HERO = 5;

constexpr int SOUL_MARK_OFFSET = 10;
constexpr const char* kControlAniFile = "ani/Control.Ani";
constexpr DWORD DIGIT_WHITE = 0xFFFFFFFF;
constexpr DWORD DIGIT_RED = 0xFFFF4040;
constexpr int DIGIT_FONT_SIZE = 12;

template <typename... A> std::string Text(std::uint32_t idText, const A&... args) {
    char sz[256];
    if (SafeFormat(sz, uibase::Str(idText), args...) < 0)
        return {};
    return sz;
}

// The ani name is emptied along with the picture because WriteMissingDigits reads the digit from
// that name. The tip goes too, so an emptied control does not keep the previous Phantling's text.
void ClearImage(CMyYvImage& image) {
    image.ClearPicture();
    image.SetBackGroundAni("");
    image.SetTipShow("");
}

// Null while there is no game interface, so callers have to check. The host is a member of that
// interface and lives no longer than it does.
CDlgPhantlingHost* Host() {
    CDlgGameInterface* pUi = CBattleUI::Instance().GetGameInterface();
    return pUi != nullptr ? &pUi->m_CDlgPhantlingHost : nullptr;
}

} // namespace

// A slot's control ids form a block of nine counted from the portrait: level digits at +1 to +3,
// the sign at +4, star digits at +5 to +7 and the star icon at +8. With a portrait id of 100, the
// sign is 104 and the icon 108. The life bar lies outside the block and needs its own id.
void SLineupSlot::Bind(CMyYvDialog& dlg, unsigned nPortraitId, unsigned nLifeBarId) {
    dlg.DDX_Control(nPortraitId, portrait);
    for (unsigned i = 0; i < 3; ++i) {
        dlg.DDX_Control(nPortraitId + 1 + i, level[i]);
        dlg.DDX_Control(nPortraitId + 5 + i, stars[i]);
    }
    dlg.DDX_Control(nPortraitId + 4, sign);
    dlg.DDX_Control(nPortraitId + 8, starIcon);
    dlg.DDX_Control(nLifeBarId, lifeBar);
}

namespace lineup {

bool Contains(const CYvBaseWindow& ctrl, POINT pt) {
    return ctrl.PtInWindow(pt);
}

// On false, pt is left untouched, so callers must not use it.
bool CursorPos(POINT& pt) {
    IUiMainDlg* pMain = UiMainDlg();
    if (pMain == nullptr || pMain->GetGuiMgr() == nullptr)
        return false;
    pt = pMain->GetGuiMgr()->GetCursorPos();
    return true;
}

// pOut receives the corners of the marks actually drawn. It is cleared first, so it does not carry
// over positions from an earlier frame.
void ShowFallenMarks(const PortraitMap& map, std::vector<POINT>* pOut) {
    if (pOut != nullptr)
        pOut->clear();
    for (const auto& [id, pPortrait] : map) {
        const CPhantling* p = g_objHero.GetPhantling(id);
        if (p == nullptr || !p->IsInBattleGrave())
            continue;
        CAni* pAni = GameDataSetQuery()->GetDataAni(kControlAniFile, "Conjured_SoulSign", 1);
        CMyPicture* pPic = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
        // Leaves the loop altogether: the picture is the same for every portrait, so the others
        // could not be drawn either.
        if (pPic == nullptr)
            return;
        RECT rc{};
        pPortrait->GetWindowRect(rc);
        const POINT at{rc.left - SOUL_MARK_OFFSET, rc.top - SOUL_MARK_OFFSET};
        pPic->Show(at.x, at.y);
        if (pOut != nullptr)
            pOut->push_back(at);
    }
}

namespace {

// Without its picture a digit control has its digit written over it, so
// that a level and a star count can be read.
void WriteMissingDigits(SLineupSlot& slot) {
    for (CMyYvImage* p : {&slot.level[0], &slot.level[1], &slot.level[2], &slot.stars[0],
                          &slot.stars[1], &slot.stars[2]}) {
        // The name tells both which digit is meant and, by "_Red", its colour. A digit whose entry
        // is found in the ani file is skipped, as its picture already shows it.
        const std::string& name = p->GetBackGroundAni();
        if (!p->HasPicture() || !p->IsWindowVisible() || name.empty() ||
            GameDataSetQuery()->GetDataAni(kControlAniFile, name.c_str(), 1) != nullptr)
            continue;
        // Searched from the end because a suffix may follow the digit:
        // "Conjured_StarNumSmall7_Red" yields 7.
        const std::size_t at = name.find_last_of("0123456789");
        if (at == std::string::npos)
            continue;
        RECT rc{};
        p->GetWindowRect(rc);
        const char sz[2] = {name[at], '\0'};
        CMyBitmap::ShowString(rc.left, rc.top,
                              name.find("_Red") != std::string::npos ? DIGIT_RED : DIGIT_WHITE, sz,
                              nullptr, DIGIT_FONT_SIZE);
    }
}

} // namespace

void ShowHoverTip(const PortraitMap& map) {
    POINT pt{};
    if (!CursorPos(pt))
        return;
    for (const auto& [id, pPortrait] : map) {
        const CPhantling* p = g_objHero.GetPhantling(id);
        if (p == nullptr || !Contains(*pPortrait, pt))
            continue;
        RECT rc{};
        pPortrait->GetWindowRect(rc);
        // Placed by the portrait's corner instead of the pointer, so the tip stays still while the
        // pointer moves within the portrait.
        CPhantlingTip().Show(p, rc.left, rc.top, false);
    }
}

// Splits a value over three controls. 7 goes alone into the middle one, 42 fills the first two,
// and 305 becomes 3, 0 and 5. Unused controls are emptied, since the same slot may have shown a
// longer number before. A value above 999 does not fit and changes nothing.
void ShowDigits(CMyYvImage (&digits)[3], unsigned nValue, const char* pszPrefix,
                const char* pszSuffix) {
    if (nValue > 999)
        return;
    auto show = [&](CMyYvImage& image, unsigned nDigit) {
        char sz[64];
        std::snprintf(sz, sizeof sz, "%s%u%s", pszPrefix, nDigit, pszSuffix);
        image.SetPicture(sz, 0, false, 0);
    };
    auto empty = [](CMyYvImage& image) {
        image.ClearPicture();
        image.SetBackGroundAni("");
    };
    if (nValue < 10) {
        empty(digits[0]);
        show(digits[1], nValue);
        empty(digits[2]);
    } else if (nValue < 100) {
        show(digits[0], nValue / 10);
        show(digits[1], nValue % 10);
        empty(digits[2]);
    } else {
        show(digits[0], nValue / 100);
        show(digits[1], nValue / 10 % 10);
        show(digits[2], nValue % 10);
    }
}

// The leader's place comes first: a leader gets no sign even if the host also lists it as deputy
// or advisor. Deputy is tested before advisor. The advisor's index counts from 0, so index 0 reads
// as 1 in the tip.
void ShowSign(SLineupSlot& slot, const CPhantling& phantling, const CDlgPhantlingHost& host) {
    const std::uint32_t id = phantling.GetID();
    int nAdvisor = 0;
    if (!host.IsLeader(id) && host.IsDeputy(id)) {
        slot.sign.SetPicture("Conjured_OrderSign", 0, false, 0);
        slot.sign.SetTipShow(Text(TEXT_LINEUP_DEPUTY_TIP, phantling.GetShownName()).c_str());
    } else if (!host.IsLeader(id) && host.FindAdvisor(id, &nAdvisor)) {
        slot.sign.SetPicture("Conjured_CounsellorSign", 0, false, 0);
        slot.sign.SetTipShow(
            Text(TEXT_LINEUP_ADVISOR_TIP, nAdvisor + 1, phantling.GetShownName()).c_str());
    } else {
        ClearImage(slot.sign);
    }
}

void ShowLevel(SLineupSlot& slot, const CPhantling& phantling) {
    ShowDigits(slot.level, phantling.GetLevel(), "Conjured_LevNumSmall", "");
    const std::string tip = Text(TEXT_LINEUP_LEVEL_TIP, phantling.GetShownName(),
                                 static_cast<int>(phantling.GetLevel()));
    // Set on all three controls, the emptied ones included, so the tip does not depend on how many
    // digits the level has.
    for (CMyYvImage& digit : slot.level)
        digit.SetTipShow(tip.c_str());
}

void ShowStars(SLineupSlot& slot, const CPhantling& phantling) {
    // The division drops the fraction: a score of 1250 shows 12 in the digits, while the tip is
    // given 12.5.
    ShowDigits(slot.stars, phantling.GetScore() / 100, "Conjured_StarNumSmall",
               phantling.IsInBattleGrave() ? "_Red" : "");
    const std::string tip =
        Text(TEXT_LINEUP_STAR_TIP, phantling.GetShownName(), phantling.GetScore() * 0.01);
    for (CMyYvImage& digit : slot.stars)
        digit.SetTipShow(tip.c_str());
    slot.starIcon.SetPicture("Conjured_SmallStarIcon", 0, false, 0);
}

// Sets a slot's controls from the Phantling, or empties them when pPhantling is null. Slots are
// reused as the lineup changes, so whatever one Phantling sets has to be set or cleared again for
// the next.
void FillSlot(SLineupSlot& slot, const CPhantling* pPhantling, const CDlgPhantlingHost& host,
              ELook look) {
    const bool bBattle = look == ELook::Battle;
    // Done ahead of the null check, so a slot that has lost its Phantling keeps neither effect.
    if (bBattle) {
        slot.portrait.DeleteEffect("fight");
        slot.portrait.DeleteEffect("PetSelect2");
    }
    if (pPhantling == nullptr) {
        for (CMyYvImage* p : slot.Controls())
            ClearImage(*p);
        slot.portrait.SetFrame(0);
        slot.lifeBar.SetBar(false, 0.0F);
        return;
    }
    const CPhantling& phantling = *pPhantling;
    // Frame 1 is for a fallen Phantling and is used in the battle look alone; other looks keep
    // frame 0.
    slot.portrait.SetFrame(bBattle && phantling.IsInBattleGrave() ? 1 : 0);
    char szFace[16];
    std::snprintf(szFace, sizeof szFace, "%u", phantling.GetFace());
    slot.portrait.SetPicture(szFace, 0, false, bBattle ? PICTYPE_ICON : PICTYPE_MAGIC);
    slot.portrait.SetTileLabel(phantling.GetShownName());
    // The effect goes to the Phantling the hero has out in an active battle; an id of 0 matches
    // none. The else branch matters outside the battle look, where nothing above has removed the
    // effect from one that no longer fights.
    const CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive() && pBattle->GetHeroPhantlingId() != 0 &&
        pBattle->GetHeroPhantlingId() == phantling.GetID())
        slot.portrait.AddEffect("fight");
    else
        slot.portrait.DeleteEffect("fight");
    ShowSign(slot, phantling, host);
    ShowLevel(slot, phantling);
    ShowStars(slot, phantling);
    const std::uint32_t nMax = phantling.GetMaxLife();
    // A maximum of 0 gives an empty bar and avoids dividing by zero; otherwise 30 of 120 fills a
    // quarter.
    slot.lifeBar.SetBar(true, nMax == 0 ? 0.0F
                                        : static_cast<float>(phantling.GetLife()) /
                                              static_cast<float>(nMax));
    slot.lifeBar.SetTipShow(
        Text(TEXT_LINEUP_LIFE_TIP, static_cast<int>(phantling.GetLife()), static_cast<int>(nMax))
            .c_str());
}

} // namespace lineup

// The table holds pointers to this dialog's own slots, so the dialog must not be copied or moved
// afterwards. The order of leader, deputies, then followers is what AddOwnPlaces counts on.
CLineupDialog::CLineupDialog(unsigned nIdd, lineup::ELook look) : CMyYvDialog(nIdd), m_look(look) {
    m_vecPlaces.push_back({&m_slotLeader, EPlace::Leader, 0});
    for (int i = 0; i < kDeputies; ++i)
        m_vecPlaces.push_back({&m_slotDeputy[i], EPlace::Deputy, i});
    for (int i = 0; i < kFollowers; ++i)
        m_vecPlaces.push_back({&m_slotFollower[i], EPlace::Follower, i});
}

// Puts the extra places between the deputies and the followers. The slots are held by pointer, so
// they must live as long as the dialog uses its table. Their index is also the index into the
// host's advisors.
void CLineupDialog::AddOwnPlaces(SLineupSlot* pSlots, int nCount) {
    auto at = m_vecPlaces.begin() + 1 + kDeputies;
    // Inserting can move the vector's storage, so the position is taken anew from insert's result;
    // the + 1 keeps the slots in ascending order.
    for (int i = 0; i < nCount; ++i)
        at = m_vecPlaces.insert(at, {&pSlots[i], EPlace::Own, i}) + 1;
}

// False means that the place has no id to read at present, which happens for followers when no
// valid group is shown; id is then left as it was. True may still come with id 0, which
// PortraitMap treats as an empty place.
bool CLineupDialog::PlaceId(const CDlgPhantlingHost& host, const SPlace& place,
                            std::uint32_t& id) const {
    switch (place.kind) {
    case EPlace::Leader:
        id = host.GetLeader();
        return true;
    case EPlace::Deputy:
        id = host.GetDeputies()[static_cast<std::size_t>(place.nIndex)];
        return true;
    case EPlace::Own:
        id = host.GetAdvisors()[static_cast<std::size_t>(place.nIndex)];
        return true;
    case EPlace::Follower: {
        const int nGroup = ShownGroup();
        if (nGroup < 0 || nGroup >= CDlgPhantlingHost::GROUP_AMOUNT)
            return false;
        id = host.GetFollowerGroup(nGroup)[static_cast<std::size_t>(place.nIndex)];
        return true;
    }
    }
    return false;
}

void CLineupDialog::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_SUMMON, m_btnConfirm);
    DDX_Control(IDC_CANCEL, m_btnCancel);
    m_slotLeader.Bind(*this, IDC_LEADER, IDC_LIFE_LEADER);
    m_slotDeputy[0].Bind(*this, IDC_DEPUTY1, IDC_LIFE_DEPUTY1);
    m_slotDeputy[1].Bind(*this, IDC_DEPUTY2, IDC_LIFE_DEPUTY2);
    // Portrait ids advance by a slot's block of nine, life bars by one: for k = 2 these are
    // IDC_FOLLOWER1 + 18 and IDC_LIFE_FOLLOWER1 + 2.
    for (unsigned k = 0; k < kFollowers; ++k)
        m_slotFollower[k].Bind(*this, IDC_FOLLOWER1 + 9 * k, IDC_LIFE_FOLLOWER1 + k);
}

void CLineupDialog::MessageMap() {
    MapCloseButton(IDC_CANCEL);
    PushMsgMap(WM_COMMAND, IDC_SUMMON, [this] { OnConfirm(); });
}

int CLineupDialog::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_btnConfirm, m_btnCancel);
    m_frame.Help().SetWindowTextA("Help");
    m_frame.Close().SetWindowTextA("Close");
    m_btnConfirm.SetWindowTextA("Summon");
    m_btnCancel.SetWindowTextA("Cancel");
    AddOwnControls();
    const int nPortrait =
        m_look == lineup::ELook::Battle ? lineup::PICTYPE_ICON : lineup::PICTYPE_MAGIC;
    // Covers the places in the table at this moment, so AddOwnPlaces has to be called before the
    // window is initialised; slots added later would get neither picture setup nor drawing.
    for (const SPlace& place : m_vecPlaces) {
        place.pSlot->portrait.InitPicture(nullptr, nPortrait, 0, -1);
        place.pSlot->lifeBar.InitPicture(nullptr, lineup::PICTYPE_BAR, 0, -1);
        for (CMyYvImage* p : place.pSlot->Controls())
            AddCtrl(p, true);
    }
    return 1;
}

void CLineupDialog::OnShown() {
    // Opened over the battle's and the main screen's windows, it takes
    // the clicks on its place.
    BringWindowToTop();
    Refresh();
}

void CLineupDialog::OnHidden() {
    // Without this, a reopened window could summon the earlier choice before anything is picked.
    m_idSelected = 0;
}

// Selection runs before the base class passes the command on, so a button's handler already sees
// the new m_idSelected. A press that hits no portrait, such as one on the summon button, keeps the
// earlier choice.
LRESULT CLineupDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Any press in the window first picks the Phantling under the cursor.
    if (msg == WM_COMMAND)
        SelectUnderCursor();
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CLineupDialog::Refresh() {
    CMyYvDialog::Refresh();
    const CDlgPhantlingHost* pHost = Host();
    if (GetSafeHwnd() == nullptr || pHost == nullptr)
        return;
    for (const SPlace& place : m_vecPlaces) {
        std::uint32_t id = 0;
        // A place without an id keeps what its slot showed, whereas an id that finds no Phantling
        // empties the slot.
        if (PlaceId(*pHost, place, id))
            lineup::FillSlot(*place.pSlot, g_objHero.GetPhantling(id), *pHost, m_look);
    }
}

// Built anew on each call because the host's lineup and the shown group may have changed. Empty
// places are left out, so the loops over the map need no test for id 0.
lineup::PortraitMap CLineupDialog::PortraitMap() {
    lineup::PortraitMap map;
    const CDlgPhantlingHost* pHost = Host();
    if (pHost == nullptr)
        return map;
    for (const SPlace& place : m_vecPlaces) {
        std::uint32_t id = 0;
        if (PlaceId(*pHost, place, id) && id != 0)
            map.emplace_back(id, &place.pSlot->portrait);
    }
    return map;
}

int CLineupDialog::Show() {
    // The base draws the controls first; marks and written digits go over them, and the hover tip
    // comes last so that it covers both.
    const int nShown = CMyYvDialog::Show();
    if (IsWindowVisible()) {
        const lineup::PortraitMap map = PortraitMap();
        lineup::ShowFallenMarks(map, &m_vecSoulMarks);
        for (const SPlace& place : m_vecPlaces)
            lineup::WriteMissingDigits(*place.pSlot);
        lineup::ShowHoverTip(map);
    }
    return nShown;
}

void CLineupDialog::SelectUnderCursor() {
    POINT pt{};
    if (GetSafeHwnd() == nullptr || !lineup::CursorPos(pt))
        return;
    const auto map = PortraitMap();
    for (const auto& [id, pPortrait] : map) {
        if (!lineup::Contains(*pPortrait, pt))
            continue;
        // The comparison comes first so that pressing the chosen Phantling again does not run
        // MayChoose, which can put up a message. A refused one leaves the earlier choice and its
        // effect in place.
        if (id == m_idSelected || !MayChoose(id))
            return;
        m_idSelected = id;
        // Removed from every portrait before the new one gets it, so that just one is marked.
        for (const auto& entry : map)
            entry.second->DeleteEffect(SelectEffect());
        pPortrait->AddEffect(SelectEffect());
        return;
    }
}

// Decides whether a press may select this Phantling, telling the player the reason when its level
// is too high or it has already joined the battle. An id without a Phantling is refused silently.
bool CDlgPhantlingLineup::MayChoose(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr)
        return false;
    if (g_objHero.GetLevel() + LEVEL_ABOVE_HERO < p->GetLevel()) {
        ShowSystemTextById(TEXT_LINEUP_TOO_STRONG);
        return false;
    }
    if (p->m_bJoinedBattle != 0) {
        ShowSystemTextById(TEXT_LINEUP_HAS_FOUGHT);
        return false;
    }
    return true;
}

// The tests run in order and the first that fails ends the call, leaving the window open. Once
// they pass, the call ends either in a message box, for a Phantling with the asking talent, or in
// the summons itself; both hide the window.
void CDlgPhantlingLineup::OnSummon() {
    if (m_idSelected == 0) {
        ShowSystemTextById(TEXT_LINEUP_NONE_CHOSEN);
        return;
    }
    const CDlgPhantlingHost* pHost = Host();
    if (pHost != nullptr && pHost->FindAdvisor(m_idSelected, nullptr)) {
        ShowSystemTextById(TEXT_LINEUP_ADVISOR);
        return;
    }
    const CPhantling* pPhantling = g_objHero.GetPhantling(m_idSelected);
    if (pPhantling == nullptr)
        return;
    if (pPhantling->IsInBattleGrave()) {
        ShowSystemTextById(TEXT_LINEUP_IN_GRAVE);
        return;
    }
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsHeroPhantlingInBattle(m_idSelected)) {
        ShowSystemTextById(TEXT_LINEUP_FIGHTING);
        return;
    }
    for (int i = 0; i < TALENT_ENTRIES; ++i) {
        if (pPhantling->GetTalent(i) != TALENT_ASKS_FIRST)
            continue;
        // The hero pays with its life: with little left the box only tells.
        const bool bAsk = g_objHero.GetAttrib(1) > HERO_LIFE_FOR_ASK;
        // Attribute 1 at 11 brings the question, at 10 only the note. Either way nothing is
        // summoned here; the id travels with the box.
        ShowMainMsgBox(bAsk ? MSGBOX_PHL_BATTLE_ASK : MSGBOX_PHL_BATTLE_NOTE,
                       uibase::Str(bAsk ? TEXT_LINEUP_ASK_LIFE : TEXT_LINEUP_NOTE_LIFE),
                       static_cast<int>(m_idSelected));
        // Comes after the id has been handed on, since hiding the window clears m_idSelected.
        ShowDialog(0);
        return;
    }
    const CPhantling* pMarked = g_objHero.GetMarkedPhantling();
    // True only if the Phantling lacks the own-turn talent, it or the marked one has reached state
    // 30, and the host lists it as unassigned. A chosen one at state 10 therefore still meets the
    // state test when the marked one is at 30. Without a host the result is false.
    const bool bForCurrent =
        !pPhantling->HasTalent(TALENT_OWN_TURN, true) &&
        (pPhantling->GetState() >= PHANTLING_STATE_TAKES_TURN ||
         (pMarked != nullptr && pMarked->GetState() >= PHANTLING_STATE_TAKES_TURN)) &&
        pHost != nullptr && pHost->IsUnassigned(m_idSelected);
    // Without a battle the type counts as 0 and the direct summons is taken. Types 3 and 5 go
    // through BeginPlacement first, which gets the id instead of the Phantling itself.
    const int nType = pBattle != nullptr ? pBattle->GetBattleType() : 0;
    if (nType == 3 || nType == 5)
        CBattleUI::Instance().BeginPlacement(m_idSelected, bForCurrent);
    else
        CBattleUI::Instance().SummonPhantling(pPhantling, bForCurrent, 0);
    ShowDialog(0);
    PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
}
