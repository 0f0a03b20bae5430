/*
 * Offers the seats a member can be appointed to and hands the choice to the member page. The
 * caller sets the target name and shows the window; OnShown then calls Refresh, which builds the
 * title and each seat's price, tip and picture from the hero's officer records. A press on a free
 * seat hides the window before the member page takes over.
 */
#include "ui/social/DlgCorpsAppoint.h"

#include "feature/SynData.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/social/DlgCorpsMember.h"

namespace {

constexpr std::uint32_t APPOINT_TEXT_TITLE = 200474;
constexpr std::uint32_t APPOINT_TEXT_PRICE = 200475;
constexpr std::uint32_t APPOINT_TEXT_TAKEN = 200480;
constexpr DWORD kAppointTipColour = 0xffffff;

// One row ties a rank to its button, price line, rank name and two pictures. The row's place is
// also the index into m_btnSeat and m_staPrice, so rows keep their order and their number matches
// the 4 used by those arrays and the loops.
struct SAppointSeat {
    std::uint32_t nRank;
    unsigned nButton;
    unsigned nPrice;
    std::uint32_t idRankName;
    const char* pszPicture;
    const char* pszPictureFull;
};
constexpr SAppointSeat kAppointSeats[] = {
    {980, 2841, 2845, 200476, "CorpsSetViceLeader", "CorpsSetViceLeaderFull"},
    {880, 2842, 2847, 200477, "CorpsSetPresbyter", "CorpsSetPresbyterFull"},
    {840, 2843, 2846, 200478, "CorpsSetJudge", "CorpsSetJudgeFull"},
    {680, 2844, 2848, 200479, "CorpsSetSubleader", "CorpsSetSubleaderFull"},
};

} // namespace

void CDlgCorpsAppoint::DoDataExchange() {
    DDX_Control(CORPSAPPOINT_IDC_TITLE, m_staTitle);
    DDX_Control(CORPSAPPOINT_IDC_VICE, m_btnVice);
    for (int i = 0; i < 4; ++i) {
        DDX_Control(kAppointSeats[i].nButton, m_btnSeat[i]);
        DDX_Control(kAppointSeats[i].nPrice, m_staPrice[i]);
    }
    DDX_Control(CORPSAPPOINT_IDC_OK, m_btnOk);
    DDX_Control(CORPSAPPOINT_IDC_CANCEL, m_btnCancel);
}

void CDlgCorpsAppoint::MessageMap() {
    PushMsgMap(WM_COMMAND, CORPSAPPOINT_IDC_VICE, [this] { OnViceLeaderSeat(); });
    // The rank is copied into each handler, so one method serves all four seats.
    for (const SAppointSeat& seat : kAppointSeats)
        PushMsgMap(WM_COMMAND, seat.nButton, [this, nRank = seat.nRank] { OnOfficerSeat(nRank); });
    // Both buttons just close the window; the choice is made by pressing a seat.
    MapCloseButton(CORPSAPPOINT_IDC_OK);
    MapCloseButton(CORPSAPPOINT_IDC_CANCEL);
}

int CDlgCorpsAppoint::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staTitle, m_btnVice);
    for (int i = 0; i < 4; ++i) {
        AddShown(m_btnSeat[i], m_staPrice[i]);
    }
    AddShown(m_btnOk, m_btnCancel);
    return 1;
}

void CDlgCorpsAppoint::OnShown() {
    Refresh();
}

// Does not redraw, so the name has to be set before the window is shown or be followed by Refresh.
// It passes through a 100-byte buffer, which cuts a longer name.
void CDlgCorpsAppoint::SetTargetName(const char* pszName) {
    if (pszName == nullptr || pszName[0] == '\0')
        return;
    char sz[NAME_SIZE];
    synline::CopyBounded(sz, sizeof sz, pszName);
    m_strTarget = sz;
}

void CDlgCorpsAppoint::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    char sz[256];
    SafeFormat(sz, CHero::DataSetText(APPOINT_TEXT_TITLE), m_strTarget.c_str());
    m_staTitle.SetWindowTextA(sz);
    const CSynData& syn = g_objHero.GetSynData();
    for (int i = 0; i < 4; ++i) {
        const SAppointSeat& seat = kAppointSeats[i];
        const SSynOfficerRecord* pRecord = syn.FindOfficerRecord(seat.nRank);
        // A seat the legion has no record for loses its button, and the loop goes on to the next
        // rank.
        if (pRecord == nullptr) {
            m_btnSeat[i].ShowWindow(0);
            continue;
        }
        SafeFormat(sz, CHero::DataSetText(APPOINT_TEXT_PRICE), GroupedNumber(pRecord->dwCost),
                   pRecord->dwValue3);
        m_staPrice[i].SetWindowTextA(sz);
        // A nonzero dwValue4 marks the seat as taken: it gets the full picture and a tip naming
        // the rank. Otherwise the tip is emptied, so one from an earlier refresh does not linger
        // on a free seat.
        if (pRecord->dwValue4 != 0) {
            SafeFormat(sz, CHero::DataSetText(APPOINT_TEXT_TAKEN),
                       CHero::DataSetText(seat.idRankName));
            m_btnSeat[i].SetTipShow(sz, kAppointTipColour);
            m_btnSeat[i].SetBackGroundAni(seat.pszPictureFull);
        } else {
            m_btnSeat[i].SetTipShow("", kAppointTipColour);
            m_btnSeat[i].SetBackGroundAni(seat.pszPicture);
        }
        m_btnSeat[i].ShowWindow(5);
    }
}

void CDlgCorpsAppoint::OnViceLeaderSeat() {
    ShowDialog(0);
    if (m_pMemberPage != nullptr)
        m_pMemberPage->ConferFromAppointWindow();
}

void CDlgCorpsAppoint::OnOfficerSeat(std::uint32_t nRank) {
    const SSynOfficerRecord* pRecord = g_objHero.GetSynData().FindOfficerRecord(nRank);
    // A taken seat ignores the press and the window stays open. With dwValue4 at 0 for rank 880,
    // the window hides and the member page gets AppointOfficer(880).
    if (pRecord != nullptr && pRecord->dwValue4 != 0)
        return;
    ShowDialog(0);
    if (m_pMemberPage != nullptr)
        m_pMemberPage->AppointOfficer(nRank);
}
