/*
 * Proposes Phantlings for empty leader and deputy places of the host's line-up, and appoints them
 * when the player agrees. Process is the timed entry: outside battle it has ProposeLineup pick
 * candidates from the hero's own Phantlings, and shows the window if at least one place got one.
 * The picks are kept as ids, which Fill turns into rows and OnOK passes to the host. Since levels
 * and places can change between these steps, Fill and OnOK test eligibility again instead of
 * relying on the proposal. Hiding the window drops the picks and stops further checks.
 */
#include "ui/phantling/DlgPetAutoAppoint.h"

#include "battle/Battle.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/MainDlgLink.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"

#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t AUTOAPPOINT_TEXT_TITLE = 201800;
constexpr std::uint32_t AUTOAPPOINT_TEXT_LINE1 = 201801;
constexpr std::uint32_t AUTOAPPOINT_TEXT_LINE2 = 201802;
constexpr std::uint32_t AUTOAPPOINT_TEXT_STARS = 201803;
constexpr std::uint32_t AUTOAPPOINT_TEXT_LEADER = 201804;
constexpr std::uint32_t AUTOAPPOINT_TEXT_DEPUTY = 201805;
// These three arrays run in parallel: entry r of each belongs to row r, so they need at least ROWS
// entries.
constexpr unsigned kAutoAppointNameIds[] = {3981, 3982, 3983};
constexpr unsigned kAutoAppointStarIds[] = {3984, 3985, 3986};
constexpr unsigned kAutoAppointSlotIds[] = {3987, 3988, 3989};

} // namespace

void CDlgPetAutoAppoint::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_LINE1, m_staLine1);
    DDX_Control(IDC_LINE2, m_staLine2);
    DDX_Control(IDC_OK, m_btnOk);
    DDX_Control(IDC_CANCEL, m_btnCancel);
    for (int r = 0; r < ROWS; ++r) {
        SRow& row = m_rows[static_cast<std::size_t>(r)];
        DDX_Control(kAutoAppointNameIds[r], row.name);
        DDX_Control(kAutoAppointStarIds[r], row.stars);
        DDX_Control(kAutoAppointSlotIds[r], row.slot);
    }
}

void CDlgPetAutoAppoint::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_OK, [this] { OnOK(); });
    MapCloseButton(IDC_CANCEL);
}

int CDlgPetAutoAppoint::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staLine1, m_staLine2, m_btnOk, m_btnCancel);
    for (SRow& row : m_rows)
        AddShown(row.name, row.stars, row.slot);
    m_frame.Title().SetWindowTextA(CHero::DataSetText(AUTOAPPOINT_TEXT_TITLE));
    m_staLine1.SetWindowTextA(CHero::DataSetText(AUTOAPPOINT_TEXT_LINE1));
    m_staLine2.SetWindowTextA(CHero::DataSetText(AUTOAPPOINT_TEXT_LINE2));
    return 1;
}

// Only a Phantling too far above the hero is refused; one below gives a negative difference, for
// example 40 against 60 gives -20. An id the hero no longer owns is not eligible either.
bool CDlgPetAutoAppoint::IsLineupEligible(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    return p != nullptr &&
           static_cast<int>(p->GetLevel()) - static_cast<int>(g_objHero.GetLevel()) <= LEVEL_MARGIN;
}

void CDlgPetAutoAppoint::Process() {
    if (m_bDone || IsWindowVisible())
        return;
    const std::uint32_t dwNow = timeGetTime();
    // Zero means no check has been timed yet. Stamping the first call makes a full interval pass
    // before the first proposal.
    if (m_dwLastCheck == 0)
        m_dwLastCheck = dwNow;
    IUiMainDlg* pMain = UiMainDlg();
    const std::uint32_t dwEntered = pMain != nullptr ? pMain->GetEnterGameTime() : 0;
    // The unsigned differences stay right when the millisecond clock wraps round to zero.
    if (dwNow - dwEntered < ENTER_DELAY_MS || dwNow - m_dwLastCheck < CHECK_INTERVAL_MS)
        return;
    const CBattle* pBattle = PeekDefaultBattle();
    // Leaving before the stamp below keeps the check due, so it runs on the first call after the
    // battle rather than an interval later.
    if (pBattle != nullptr && pBattle->IsActive())
        return;
    m_dwLastCheck = dwNow;
    if (ProposeLineup() && !IsWindowVisible())
        ShowDialog(5);
}

// Returns true if at least one empty place got a candidate. The early exits leave the previous
// picks untouched.
bool CDlgPetAutoAppoint::ProposeLineup() {
    if (m_pHost == nullptr)
        return false;
    const auto& deputies = m_pHost->GetDeputies();
    const bool bLeader = m_pHost->GetLeader() != 0;
    if (bLeader && deputies[0] != 0 && deputies[1] != 0)
        return false;
    if (g_objHero.GetPhantlingAmount() == 0)
        return false;
    std::vector<const CPhantling*> sorted;
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
        if (const CPhantling* p = g_objHero.GetPhantlingByIndex(i))
            sorted.push_back(p);
    // An exchange sort: the better one (score, then level) moves forward.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            const std::uint32_t si = sorted[i]->GetScore();
            const std::uint32_t sj = sorted[j]->GetScore();
            // With equal scores the level decides: 900 at level 60 moves ahead of 900 at level 50.
            if (sj > si || (sj == si && sorted[j]->GetLevel() > sorted[i]->GetLevel()))
                std::swap(sorted[i], sorted[j]);
        }
    m_idLeader = m_idDeputy1 = m_idDeputy2 = 0;
    for (const CPhantling* p : sorted) {
        const std::uint32_t id = p->GetID();
        if (m_pHost->IsLeader(id) || m_pHost->IsDeputy(id))
            continue;
        // Places are filled in the order leader, first deputy, second deputy, so the best
        // candidate gets the highest empty one.
        std::uint32_t* pSlot = nullptr;
        if (!bLeader && m_idLeader == 0)
            pSlot = &m_idLeader;
        else if (deputies[0] == 0 && m_idDeputy1 == 0)
            pSlot = &m_idDeputy1;
        else if (deputies[1] == 0 && m_idDeputy2 == 0)
            pSlot = &m_idDeputy2;
        // An ineligible candidate leaves the place open for the next one. With no leader and the
        // best Phantling refused, m_idLeader stays 0 and the second best is tried for leader.
        if (pSlot != nullptr && IsLineupEligible(id))
            *pSlot = id;
    }
    return m_idLeader != 0 || m_idDeputy1 != 0 || m_idDeputy2 != 0;
}

void CDlgPetAutoAppoint::Fill() {
    int n = 0;
    const auto fill = [&](std::uint32_t id, bool bPlaceEmpty, std::uint32_t idSlotText) {
        // A row is used up only after these tests, so the shown rows have no gaps: with the leader
        // place taken, the first deputy gets row 0.
        if (id == 0 || !bPlaceEmpty || !IsLineupEligible(id) || n >= ROWS)
            return;
        // Not null here, because IsLineupEligible has just found the same id.
        const CPhantling* p = g_objHero.GetPhantling(id);
        SRow& row = m_rows[static_cast<std::size_t>(n++)];
        row.name.SetWindowTextA(p->GetShownName());
        char sz[256] = "";
        // The score is kept in hundredths of a star: 1250 is passed on as 12.5.
        SafeFormat(sz, CHero::DataSetText(AUTOAPPOINT_TEXT_STARS), p->GetScore() * 0.01);
        row.stars.SetWindowTextA(sz);
        row.slot.SetWindowTextA(CHero::DataSetText(idSlotText));
        for (CMyYvStatic* s : {&row.name, &row.stars, &row.slot})
            s->ShowWindow(5);
    };
    if (m_pHost != nullptr) {
        const auto& deputies = m_pHost->GetDeputies();
        fill(m_idLeader, m_pHost->GetLeader() == 0, AUTOAPPOINT_TEXT_LEADER);
        fill(m_idDeputy1, deputies[0] == 0, AUTOAPPOINT_TEXT_DEPUTY);
        fill(m_idDeputy2, deputies[1] == 0, AUTOAPPOINT_TEXT_DEPUTY);
    }
    for (int r = n; r < ROWS; ++r)
        for (CMyYvStatic* s :
             {&m_rows[static_cast<std::size_t>(r)].name, &m_rows[static_cast<std::size_t>(r)].stars,
              &m_rows[static_cast<std::size_t>(r)].slot})
            s->ShowWindow(0);
}

void CDlgPetAutoAppoint::OnOK() {
    if (m_pHost != nullptr) {
        if (m_idLeader != 0 && IsLineupEligible(m_idLeader))
            m_pHost->PromoteToLeader(m_idLeader);
        if (m_idDeputy1 != 0 && IsLineupEligible(m_idDeputy1))
            m_pHost->PromoteToFirstDeputy(m_idDeputy1);
        if (m_idDeputy2 != 0 && IsLineupEligible(m_idDeputy2))
            m_pHost->PromoteToSecondDeputy(m_idDeputy2);
    }
    // Hiding comes last because OnHidden clears the ids that the promotions need.
    ShowDialog(0);
}

void CDlgPetAutoAppoint::OnShown() {
    Fill();
}

void CDlgPetAutoAppoint::OnHidden() {
    // Set however the window was closed, so a refusal also ends the proposals: Process returns at
    // once while this is set.
    m_bDone = true;
    m_idLeader = m_idDeputy1 = m_idDeputy2 = 0;
}
