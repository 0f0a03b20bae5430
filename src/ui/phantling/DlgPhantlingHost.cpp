/*
 * Keeps the line-ups of Phantling ids and steers the windows around the host that show and change
 * them. The place of an id is worked out from its Phantling's position code: the helpers below
 * turn a code into a single entry or a follower group, and the line-up methods write through them
 * or through the same code tests. The child, side and menu windows are handed in from outside and
 * may be null, so their calls are guarded. Flags, mode and observed role have to be set before the
 * host is shown, because showing it reads them to choose the line-up and the child windows; hiding
 * it puts the mode back and ends an opening that owned the observed list.
 */
#include "ui/phantling/DlgPhantlingHost.h"

#include "battle/Battle.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "network/msg/MsgObserve.h"
#include "role/Hero.h"
#include "ui/base/CompanionPlace.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/WindowUtils.h"
#include "ui/items/DlgGatherBag.h"
#include "ui/main/DlgExpBall.h"
#include "ui/main/MainWindowOwner.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "ui/phantling/DlgPhantlingMain.h"

#include <algorithm>

namespace {

constexpr int POSITION_LEADER = 10;
constexpr int POSITION_DEPUTY = 21;
constexpr int POSITION_ADVISOR = 31;
constexpr int POSITION_FIRST_GROUP = 40;
constexpr int POSITION_GROUP_STEP = 10;
// The message box's question that belongs to an opening of the host.
constexpr int MSGBOX_HOST_QUESTION = 148;
// The window layout of the gathering backpack opened from the Phantlings.
constexpr int LAYOUT_GATHER_BAG = 1;

// The range is half open: with two deputies, 21 and 22 pass and 23 does not. A code that passes
// gives a valid array index once the base is subtracted, 22 - 21 = 1, which the callers rely on
// without a further check. The advisor test below works the same way, for 31 to 35.
bool IsDeputyCode(int n) {
    return n >= POSITION_DEPUTY && n < POSITION_DEPUTY + SPhantlingLineup::DEPUTY_AMOUNT;
}
bool IsAdvisorCode(int n) {
    return n >= POSITION_ADVISOR && n < POSITION_ADVISOR + SPhantlingLineup::ADVISOR_AMOUNT;
}

// The follower group of a group's code (40, 50, 60); null for any other code.
SPhantlingLineup::Group* GroupOf(SPhantlingLineup& lineup, int nPosition) {
    // Code 50 gives offset 10 and so group 1; 55 fails on the remainder, and the mount's 100 gives
    // 60 / 10 = 6, past the three groups. The test for a negative offset is needed on its own:
    // code 30 gives -10, which has no remainder and would otherwise become index -1.
    const int nOffset = nPosition - POSITION_FIRST_GROUP;
    if (nOffset < 0 || nOffset % POSITION_GROUP_STEP != 0 ||
        nOffset / POSITION_GROUP_STEP >= SPhantlingLineup::GROUP_AMOUNT)
        return nullptr;
    return &lineup.groups[static_cast<std::size_t>(nOffset / POSITION_GROUP_STEP)];
}

// Enters the id into the place of a position code; false when the code has
// no place in a line-up or its group is full.
bool EnterLineup(SPhantlingLineup& lineup, std::uint32_t id, int nPosition) {
    // The leader, a deputy and an advisor have one entry each, so a new id simply overwrites the
    // holder. Only the follower groups can refuse an id for lack of room.
    if (nPosition == POSITION_LEADER) {
        lineup.idLeader = id;
        return true;
    }
    if (IsDeputyCode(nPosition)) {
        lineup.deputies[static_cast<std::size_t>(nPosition - POSITION_DEPUTY)] = id;
        return true;
    }
    if (IsAdvisorCode(nPosition)) {
        lineup.advisors[static_cast<std::size_t>(nPosition - POSITION_ADVISOR)] = id;
        return true;
    }
    SPhantlingLineup::Group* pGroup = GroupOf(lineup, nPosition);
    if (pGroup == nullptr)
        return false;
    // Zero marks an empty entry, so the search for 0 finds the first gap, even one that lies
    // before later followers.
    const auto itEmpty = std::find(pGroup->begin(), pGroup->end(), 0u);
    if (itEmpty == pGroup->end())
        return false;
    *itEmpty = id;
    return true;
}

} // namespace

void CDlgPhantlingHost::SetChildWindows(CDlgPhantlingMain* pMain, CDlgPhantlingHouse* pHouse,
                                        CMyYvDialog* pAttribute) {
    m_pMain = pMain;
    m_pHouse = pHouse;
    m_pAttribute = pAttribute;
    if (m_pMain != nullptr)
        m_pMain->SetHost(this, pHouse);
    // The house window needs windows from both setters. Each setter passes on the full set known
    // so far, so they may be called in either order and the later call completes it.
    if (m_pHouse != nullptr)
        m_pHouse->SetWindows(pMain, pAttribute, m_pCage);
}

void CDlgPhantlingHost::SetSideWindows(CMyYvDialog* pGatherBag, CMyYvDialog* pFurnace,
                                       CMyYvDialog* pInitScore, CMyYvDialog* pCage) {
    m_pGatherBag = pGatherBag;
    m_pFurnace = pFurnace;
    m_pInitScore = pInitScore;
    m_pCage = pCage;
    if (m_pHouse != nullptr)
        m_pHouse->SetWindows(m_pMain, m_pAttribute, m_pCage);
}

void CDlgPhantlingHost::SetMenuWindows(CMyYvDialog* pOperateMenu,
                                       std::initializer_list<CMyYvDialog*> blockers) {
    m_pOperateMenu = pOperateMenu;
    // A new call replaces the former blockers as a whole. Null entries may be stored; the check
    // below skips them, and an empty list blocks nothing.
    m_vecMenuBlockers.assign(blockers.begin(), blockers.end());
}

bool CDlgPhantlingHost::IsOperateMenuBlocked() const {
    return std::any_of(m_vecMenuBlockers.begin(), m_vecMenuBlockers.end(),
                       [](const CMyYvDialog* p) { return p != nullptr && p->IsWindowVisible(); });
}

void CDlgPhantlingHost::OpenExpBall(std::uint32_t idPhantling) {
    if (m_pExpBall != nullptr && g_objHero.GetPhantling(idPhantling) != nullptr)
        m_pExpBall->Open(idPhantling);
}

void CDlgPhantlingHost::ShowOperateMenu(std::uint32_t idPhantling) {
    if (m_pOperateMenu == nullptr)
        return;
    // The Phantling is selected before the menu comes up, so whatever the menu reads from the host
    // while being shown is already the new one. The blockers are not asked here; a caller that
    // must respect them calls IsOperateMenuBlocked first.
    SelectPhantling(idPhantling);
    m_pOperateMenu->ShowDialog(5);
    PlaceOperateMenu(true);
}

void CDlgPhantlingHost::HideOperateMenu() {
    if (m_pOperateMenu != nullptr && m_pOperateMenu->IsWindowVisible())
        m_pOperateMenu->ShowDialog(0);
}

void CDlgPhantlingHost::PlaceOperateMenu(bool bByCursor) {
    if (UiMainDlg() == nullptr)
        return;
    // The side with room on the screen; where both have, the cursor's side
    // or the one the menu stood on.
    uibase::PlaceCompanion(
        *this, m_pOperateMenu, [&](const RECT& rcHost, const RECT& rcMenu, int w, int) {
            int nScreenW = 0;
            int nScreenH = 0;
            CMyBitmap::GetScreenSize(nScreenW, nScreenH);
            const int nCentre = rcHost.left + (rcHost.right - rcHost.left) / 2;
            // The left side is tested first, so a host too near the left edge gets the menu on its
            // right whatever the room there. On a screen 1024 wide with a menu 150 wide, a host
            // from 100 to 700 puts it at 700, and one from 400 to 1000 puts it at 250. A host from
            // 200 to 800 has room on both sides, and its centre, 500, decides.
            int x = 0;
            if (rcHost.left - w < 0)
                x = rcHost.right;
            else if (rcHost.right + w > nScreenW)
                x = rcHost.left - w;
            else if (bByCursor)
                x = YvGuiMgrQuery()->GetCursorPos().x > nCentre ? rcHost.right : rcHost.left - w;
            else
                x = rcMenu.left > nCentre ? rcHost.right : rcHost.left - w;
            return POINT{x, rcHost.top + 70};
        });
}

void CDlgPhantlingHost::PromoteToLeader(std::uint32_t idPhantling) {
    Promote(idPhantling, 0);
}
void CDlgPhantlingHost::PromoteToFirstDeputy(std::uint32_t idPhantling) {
    Promote(idPhantling, 1);
}
void CDlgPhantlingHost::PromoteToSecondDeputy(std::uint32_t idPhantling) {
    Promote(idPhantling, 2);
}

// Place 0 is the leader, 1 and 2 are the deputies. The exchange is played through the line-up
// window as the player would do it: first a press on the place to be taken, then one on the
// candidate where the current page shows it.
void CDlgPhantlingHost::Promote(std::uint32_t idPhantling, int nPlace) {
    if (m_pMain == nullptr)
        return;
    CDlgPhantlingMain& main = *m_pMain;
    using Main = CDlgPhantlingMain;
    constexpr const char* kBackground = "Phl_Name_AssistantFaceBG";
    constexpr int SLOT_OTHER = 9;
    // Marks the presses that follow as scripted. Each way out from here on has to switch the mark
    // off again, or the player's own later presses would still count as scripted.
    main.SetScriptedPress(true);
    const CPhantling* pCandidate = g_objHero.GetPhantling(idPhantling);
    if (pCandidate == nullptr) {
        main.SetScriptedPress(false);
        return;
    }
    // An operation the player left half done must not pair up with the first press below.
    main.CancelOperate();
    const int nPage = main.GetPage();
    // The holder's press.
    if (nPlace == 0) {
        main.PlaceClick(Main::IDC_LEADER, kBackground, m_own.idLeader, SLOT_OTHER);
    } else {
        // Place 1 gives code 21 and place 2 code 22. The holder is looked up by that code in the
        // hero's own list, not in the stored line-up, and stays 0 when nobody holds the place.
        const int nCode = POSITION_DEPUTY + nPlace - 1;
        std::uint32_t idHolder = 0;
        for (int i = 0; i < g_objHero.GetPhantlingAmount() && idHolder == 0; ++i)
            if (const CPhantling* p = g_objHero.GetPhantlingByIndex(i);
                p != nullptr && p->GetPosition() == nCode)
                idHolder = p->GetID();
        // The commander page shows the deputies in its portrait grid, cells 1 and 2, so the place
        // number is also the cell. The other pages have separate deputy controls counted from 0,
        // hence the minus one.
        if (nPage == Main::PAGE_COMMANDER)
            main.PlaceClick(Main::kCellPortraitIds[static_cast<std::size_t>(nPlace)], kBackground,
                            idHolder, nPlace);
        else
            main.PlaceClick(Main::kDeputyIds[static_cast<std::size_t>(nPlace - 1)], kBackground,
                            idHolder, SLOT_OTHER);
    }
    // The candidate's press, by its code and the page shown.
    const int nCode = pCandidate->GetPosition();
    // Finds the candidate's entry in its group and presses the control of the same index. In the
    // grid the index, 0 to 8, also goes along as the slot; a row passes SLOT_OTHER, whose 9 no
    // grid entry can have.
    auto pressIn = [&](const SPhantlingLineup::Group& group, const auto& ids, bool bGrid) {
        const auto it = std::find(group.begin(), group.end(), idPhantling);
        if (it == group.end())
            return;
        const auto i = static_cast<std::size_t>(it - group.begin());
        main.PlaceClick(ids[i], kBackground, idPhantling, bGrid ? static_cast<int>(i) : SLOT_OTHER);
    };
    // A deputy counts as a candidate for the leader's place alone. One that is asked to become the
    // other deputy matches none of the branches below and ends in the cancel.
    if (nPlace == 0 && IsDeputyCode(nCode)) {
        const int k = nCode - POSITION_DEPUTY;
        if (nPage == Main::PAGE_COMMANDER)
            main.PlaceClick(Main::kCellPortraitIds[static_cast<std::size_t>(k + 1)], kBackground,
                            idPhantling, k + 1);
        else if (m_own.deputies[static_cast<std::size_t>(k)] == idPhantling)
            main.PlaceClick(Main::kDeputyIds[static_cast<std::size_t>(k)], kBackground, idPhantling,
                            SLOT_OTHER);
    } else if (IsAdvisorCode(nCode)) {
        const int k = nCode - POSITION_ADVISOR;
        if (nPage == Main::PAGE_COMMANDER)
            main.PlaceClick(Main::kCellPortraitIds[static_cast<std::size_t>(k + 1)], kBackground,
                            idPhantling, k + 1);
        else if (m_own.advisors[static_cast<std::size_t>(k)] == idPhantling)
            main.PlaceClick(Main::kAdvisorIds[static_cast<std::size_t>(k)], kBackground,
                            idPhantling, SLOT_OTHER);
    } else if (const SPhantlingLineup::Group* pGroup = GroupOf(m_own, nCode)) {
        // Where each group stands on each page: the grid, or row 1, 2 or 3.
        const int nGroup = (nCode - POSITION_FIRST_GROUP) / POSITION_GROUP_STEP;
        // Pages 40, 50 and 60 give groups 0, 1 and 2, the group in the large grid; another page
        // gives -1, which equals no group. The remaining groups fill the rows: on page 60, group 0
        // is in row 1 and group 1 in row 2, while on page 50, group 0 is in row 1 and group 2 in
        // row 2.
        const int nPageGroup = nPage >= 40 && nPage <= 60 ? (nPage - 40) / 10 : -1;
        if (nGroup == nPageGroup)
            pressIn(*pGroup, Main::kCellPortraitIds, true);
        else if (nGroup == 0 && nPage == Main::PAGE_COMMANDER)
            pressIn(*pGroup, Main::kRow3Ids, false);
        else if (nGroup == 2 || (nGroup == 1 && nPage == 60))
            pressIn(*pGroup, Main::kRow2Ids, false);
        else
            pressIn(*pGroup, Main::kRow1Ids, false);
    } else {
        // The candidate has no place to press, for instance as the mount or the present leader, so
        // the holder's press made above is taken back.
        main.CancelOperate();
    }
    main.SetScriptedPress(false);
}

void CDlgPhantlingHost::ToggleGatherBag() {
    if (m_pGatherBag == nullptr)
        return;
    if (m_pGatherBag->IsWindowVisible()) {
        m_pGatherBag->ShowDialog(0);
        return;
    }
    m_pGatherBag->ShowDialog(5);
    if (m_pFurnace != nullptr) {
        if (!m_pFurnace->IsWindowVisible())
            m_pFurnace->ShowDialog(5);
        // The backpack puts the furnace beside itself.
        if (auto* pBag = dynamic_cast<CDlgGatherBag*>(m_pGatherBag))
            pBag->PlaceFurnaceWindow();
        // Raised last, after the backpack was shown and the furnace placed, so that it ends on
        // top. Hiding the backpack on the next toggle leaves the furnace as it is.
        m_pFurnace->BringWindowToTop();
    }
    if (m_pGatherBag->IsWindowVisible())
        ApplyWindowLayout(LAYOUT_GATHER_BAG);
}

void CDlgPhantlingHost::ToggleInitScore(std::uint32_t idPhantling) {
    if (m_pInitScore == nullptr)
        return;
    if (m_pInitScore->IsWindowVisible()) {
        m_pInitScore->ShowDialog(0);
        return;
    }
    // Selected before showing, so the appraisal can read the right Phantling at once. The hiding
    // branch above leaves the selection alone.
    SelectPhantling(idPhantling);
    m_pInitScore->ShowDialog(5);
}

void CDlgPhantlingHost::ResetMainOperate() {
    if (m_pMain != nullptr)
        m_pMain->ResetOperate();
}

void CDlgPhantlingHost::SetLineupSlot(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr)
        return;
    ResetMainOperate();
    const int nPosition = p->GetPosition();
    // The mount is kept apart from the line-up and EnterLineup knows no place for its code, so it
    // has to be handled before that call.
    if (nPosition == POSITION_MOUNT) {
        m_idMount = idPhantling;
        return;
    }
    if (EnterLineup(m_own, idPhantling, nPosition) && nPosition == POSITION_FIRST_GROUP &&
        m_pMain != nullptr)
        m_pMain->Refresh();
}

void CDlgPhantlingHost::SetEditLineupSlot(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetObservedPhantling(idPhantling);
    if (p == nullptr)
        return;
    ResetMainOperate();
    // A mount's code finds no place here and a full group refuses the id; in both cases the edit
    // line-up stays as it was.
    EnterLineup(m_edit, idPhantling, p->GetPosition());
}

void CDlgPhantlingHost::ClearLineupSlot(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr)
        return;
    ResetMainOperate();
    // The place to empty is read from the Phantling's present code. The call must therefore come
    // while the hero still holds the Phantling and before its code changes to a new place.
    const int nPosition = p->GetPosition();
    if (nPosition == POSITION_LEADER) {
        m_own.idLeader = 0;
    } else if (IsDeputyCode(nPosition)) {
        m_own.deputies[static_cast<std::size_t>(nPosition - POSITION_DEPUTY)] = 0;
    } else if (IsAdvisorCode(nPosition)) {
        m_own.advisors[static_cast<std::size_t>(nPosition - POSITION_ADVISOR)] = 0;
    } else if (nPosition == POSITION_MOUNT) {
        // A mount that leaves leaves no id behind.
        if (m_idMount == idPhantling)
            m_idMount = 0;
    } else if (SPhantlingLineup::Group* pGroup = GroupOf(m_own, nPosition)) {
        const auto it = std::find(pGroup->begin(), pGroup->end(), idPhantling);
        if (it == pGroup->end())
            return;
        // The followers after it move up; the group keeps its length.
        std::move(it + 1, pGroup->end(), it);
        // Moving the tail up leaves the last entry standing twice. In a full group that would keep
        // the last follower in two entries, so the end is emptied: 5, 7, 9, 0 without 7 becomes 5,
        // 9, 0, 0.
        pGroup->back() = 0;
        if (nPosition == POSITION_FIRST_GROUP && m_pMain != nullptr)
            m_pMain->Refresh();
    }
}

bool CDlgPhantlingHost::MoveToPlace(std::uint32_t idPhantling, int nPosition) {
    if (idPhantling == 0)
        return false;
    // The Phantling is taken out of its old entries before the new place is tried, so a refusal
    // needs this copy to bring them back. Taking it out first also lets a member of a full group
    // be entered in that same group again, now behind the others.
    SPhantlingLineup before = m_own;
    auto drop = [idPhantling](std::uint32_t& id) {
        if (id == idPhantling)
            id = 0;
    };
    drop(m_own.idLeader);
    std::for_each(m_own.deputies.begin(), m_own.deputies.end(), drop);
    std::for_each(m_own.advisors.begin(), m_own.advisors.end(), drop);
    for (auto& group : m_own.groups) {
        const auto it = std::remove(group.begin(), group.end(), idPhantling);
        std::fill(it, group.end(), 0u);
    }
    if (nPosition == POSITION_MOUNT) {
        m_idMount = idPhantling;
        return true;
    }
    // Refused for a full group or a code without a place; the copy then restores the whole
    // line-up, so a false result means that nothing changed.
    if (!EnterLineup(m_own, idPhantling, nPosition)) {
        m_own = before;
        return false;
    }
    return true;
}

// The deputy and advisor entries follow from the code alone; nIndex counts for a follower group,
// where an index outside its nine entries writes nothing. An id of 0 empties the place and may
// leave a gap in a group, which CompactGroups closes.
void CDlgPhantlingHost::PutInPlace(int nPosition, int nIndex, std::uint32_t idPhantling) {
    const auto i = static_cast<std::size_t>(nIndex);
    if (nPosition == POSITION_LEADER) {
        m_own.idLeader = idPhantling;
    } else if (nPosition == POSITION_MOUNT) {
        m_idMount = idPhantling;
    } else if (IsDeputyCode(nPosition)) {
        m_own.deputies[static_cast<std::size_t>(nPosition - POSITION_DEPUTY)] = idPhantling;
    } else if (IsAdvisorCode(nPosition)) {
        m_own.advisors[static_cast<std::size_t>(nPosition - POSITION_ADVISOR)] = idPhantling;
    } else if (SPhantlingLineup::Group* pGroup = GroupOf(m_own, nPosition)) {
        if (nIndex >= 0 && i < pGroup->size())
            (*pGroup)[i] = idPhantling;
    }
}

void CDlgPhantlingHost::CompactGroups() {
    for (auto& group : m_own.groups) {
        // The ids in use move to the front in their order, but what remains behind them is left
        // over from the move, so it is overwritten with zeros: 3, 0, 7, 0 becomes 3, 7, 0, 0.
        const auto it = std::remove(group.begin(), group.end(), 0u);
        std::fill(it, group.end(), 0u);
    }
}

void CDlgPhantlingHost::ClearLineup() {
    m_own.Clear();
    // The mount is not part of the line-up structure, so clearing that does not reach it.
    m_idMount = 0;
}

void CDlgPhantlingHost::ClearEditLineup() {
    m_edit.Clear();
}

bool CDlgPhantlingHost::IsDeputy(std::uint32_t id) const {
    // Without the test for 0, an empty deputy entry would make id 0 count as a deputy. The other
    // queries guard against it for the same reason.
    return id != 0 &&
           std::find(m_own.deputies.begin(), m_own.deputies.end(), id) != m_own.deputies.end();
}

bool CDlgPhantlingHost::FindAdvisor(std::uint32_t id, int* pIndex) const {
    if (id == 0)
        return false;
    const auto it = std::find(m_own.advisors.begin(), m_own.advisors.end(), id);
    if (it == m_own.advisors.end())
        return false;
    // The index is optional, and it is left untouched when the result is false.
    if (pIndex != nullptr)
        *pIndex = static_cast<int>(it - m_own.advisors.begin());
    return true;
}

bool CDlgPhantlingHost::IsInFirstGroup(std::uint32_t id) const {
    const auto& group = m_own.groups[0];
    return id != 0 && std::find(group.begin(), group.end(), id) != group.end();
}

bool CDlgPhantlingHost::IsUnassigned(std::uint32_t id) const {
    if (id == 0 || IsLeader(id) || IsDeputy(id))
        return false;
    // Advisors and the second and third groups stay free even during such a battle, and so does a
    // Phantling outside the line-up. With no battle object, or an inactive one, the first group is
    // free too.
    const CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive() &&
        (pBattle->GetBattleType() == 3 || pBattle->GetBattleType() == 5) && IsInFirstGroup(id))
        return false;
    return true;
}

std::vector<std::uint32_t> CDlgPhantlingHost::GetLineupIds() const {
    std::vector<std::uint32_t> ids;
    // Empty entries are skipped, so the list is as long as the number of places in use. The mount
    // is not in it.
    auto add = [&ids](std::uint32_t id) {
        if (id != 0)
            ids.push_back(id);
    };
    add(m_own.idLeader);
    std::for_each(m_own.deputies.begin(), m_own.deputies.end(), add);
    std::for_each(m_own.advisors.begin(), m_own.advisors.end(), add);
    for (const auto& group : m_own.groups)
        std::for_each(group.begin(), group.end(), add);
    return ids;
}

void CDlgPhantlingHost::OpenMode(int nMode) {
    // Stored before showing, because OnShown picks the child windows by it. OnHidden sets it back
    // to 0, so a mode lasts for one opening.
    m_nMode = nMode;
    ShowDialog(5);
}

void CDlgPhantlingHost::RefreshIfShown() {
    if (!IsWindowVisible())
        return;
    Refresh();
    if (m_pMain != nullptr)
        m_pMain->Refresh();
    if (m_pAttribute != nullptr)
        m_pAttribute->Refresh();
}

void CDlgPhantlingHost::ShowObservedPhantling(const CPhantling* pPhantling) {
    if (pPhantling == nullptr)
        return;
    ResetMainOperate();
    // Written straight into the leader's entry instead of through the position code, so the
    // observed Phantling leads here whatever place it has with its owner. The selection is set
    // before the refresh, which lets the windows draw the new one.
    m_edit.idLeader = pPhantling->GetID();
    SelectPhantling(pPhantling->GetID());
    RefreshIfShown();
}

void CDlgPhantlingHost::HideChildren() {
    if (m_pMain != nullptr)
        m_pMain->ShowDialog(0);
    if (m_pAttribute != nullptr)
        m_pAttribute->ShowDialog(0);
}

LRESULT CDlgPhantlingHost::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The menu follows the host while it is moved. Without the cursor flag it keeps its side where
    // both have room, instead of jumping across when the cursor passes the centre.
    if (msg == WM_MOVE)
        PlaceOperateMenu(false);
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgPhantlingHost::OnShown() {
    if (m_bObserve) {
        // The shown line-up is switched before any child window is touched below, as those windows
        // read it from the host. If the request cannot be built, this is logged and the host still
        // opens.
        m_pShown = &m_edit;
        CMsgObserve msg;
        if (msg.Create(OBSERVE_PHANTLING_LIST, m_idObservedRole, 0))
            msg.Send();
        else
            LogMsg("Phantling host: the observe request for %u could not be built.",
                   static_cast<unsigned>(m_idObservedRole));
    } else {
        m_pShown = &m_own;
    }
    if (m_pHouse != nullptr)
        m_pHouse->ShowObserveTabs(m_bObserve);
    // The children are hidden before the house and the line-up window are set up, so that nothing
    // brought up by those calls is hidden again.
    HideChildren();
    if (m_nMode == 0 && m_pHouse != nullptr)
        m_pHouse->OpenOnNameTab();
    else if (m_pHouse != nullptr)
        m_pHouse->ShowDialog(0);
    if (m_pMain != nullptr)
        m_pMain->SetMode(m_nMode == 0 ? 0 : 1);
    BringFamilyToTop();
}

void CDlgPhantlingHost::BringFamilyToTop() {
    // Opened by the player, the host and the windows it owns come over
    // whatever else is shown (the NPC talk box sits at the screen's centre),
    // keeping their order among themselves.
    const unsigned nHost = GetDialogID();
    // Climbs from a window to its owner until the host or 0 is reached. The host itself matches at
    // once, a window owned by one of its children after two steps. The limit of eight keeps owners
    // that point at each other from looping for ever.
    auto owned = [nHost](unsigned nId) {
        for (int nDepth = 0; nDepth < 8 && nId != 0; ++nDepth) {
            if (nId == nHost)
                return true;
            nId = MainWindowOwner(nId);
        }
        return false;
    };
    // Works on a copy of the list, since raising a window may reorder the manager's own. Raising
    // in list order is what keeps the order among the family.
    const std::vector<CYvDialog*> dialogs = YvGuiMgrQuery()->GetDialogs();
    for (CYvDialog* pDlg : dialogs)
        if (pDlg != nullptr && owned(pDlg->GetDialogID()))
            pDlg->BringWindowToTop();
}

void CDlgPhantlingHost::OnHidden() {
    if (m_pHouse != nullptr)
        m_pHouse->ShowDialog(0);
    m_nMode = 0;
    // The keep flag has to be read before the flags are reset. An observe opening that does not
    // own the list passes this block by and keeps its flags and edit line-up.
    if (m_bObserve && m_bObservedListOwned) {
        g_objHero.ClearObservedPhantlings(m_bKeepObserved ? 0 : 1);
        ClearEditLineup();
        SetObserveFlags(false, false, false);
    }
    // The lock holds for one opening, so the buttons of the line-up window are enabled again along
    // with it.
    m_bTransformLock = false;
    if (m_pMain != nullptr)
        m_pMain->EnableTransformButtons(true);
    // The menu stands beside the host and is not one of the children hidden next, so it needs its
    // own call.
    HideOperateMenu();
    HideChildren();
    CloseMainMsgBox(MSGBOX_HOST_QUESTION);
}
