/*
 * Shows the hero's titles a page at a time and sends the player's choice to the server. The page
 * number and the list's chosen row together give an index into the hero's titles, and RefreshList,
 * ShowDescription and OnChange have to work it out alike, each taking one off for the property
 * title. Paging and the count-down end in RefreshList, which refills the rows and then the texts.
 * The worn title is read from the hero, so a choice that has been sent changes nothing here by
 * itself.
 */
#include "ui/main/DlgTitle.h"

#include "network/msg/MsgTitle.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "window/WinMsg.h"

#include <cstdint>
#include <string>

namespace {

constexpr std::uint32_t TITLE_TEXT_ALREADY_WORN = 250065;
constexpr std::uint32_t TITLE_TEXT_NONE_WORN = 250063;
// The list's text and its chosen row's colour.
constexpr DWORD kTitleListColour = 0xcc99ff;
constexpr DWORD kTitleListChosenColour = 0xffff0000;
// The list takes presses on its rows.
constexpr int TITLE_LIST_TAKES_CLICKS = 1;

// bFound tells a missing record from one whose description is empty; the returned text is empty in
// both cases.
std::string TitleDescription(int nTable, std::uint32_t id, bool& bFound) {
    const CRoleRecord* pRecord = RoleDataQuery()->GetRecord(nTable, id);
    bFound = pRecord != nullptr;
    return pRecord != nullptr
               ? pRecord->Text(TitleLayout::DESCRIPTION, TitleLayout::DESCRIPTION_SIZE)
               : std::string();
}

// Nothing is sent when the message can't be built.
void SendTitleChoice(std::uint32_t dwTitle) {
    CMsgTitle msg;
    if (msg.Create(g_objHero.GetID(), dwTitle, TITLEACT_SHOW))
        msg.Send();
}

} // namespace

void CDlgTitle::DoDataExchange() {
    DDX_Control(TITLE_IDC_CURRENT, m_staCurrent);
    DDX_Control(TITLE_IDC_DESCRIPTION, m_staDescription);
    DDX_Control(TITLE_IDC_LIST, m_lstTitle);
    DDX_Control(TITLE_IDC_PREV, m_btnPrev);
    DDX_Control(TITLE_IDC_NEXT, m_btnNext);
    DDX_Control(TITLE_IDC_WEAR, m_btnWear);
    DDX_Control(TITLE_IDC_HIDE, m_btnHide);
    DDX_Control(TITLE_IDC_DELETE, m_btnDelete);
    BindFrame(m_frame, 0, 0, TITLE_IDC_CLOSE);
}

void CDlgTitle::MessageMap() {
    PushMsgMap(WM_COMMAND, TITLE_IDC_WEAR, [this] { OnChange(); });
    PushMsgMap(WM_COMMAND, TITLE_IDC_HIDE, [this] { OnHide(); });
    PushMsgMap(WM_COMMAND, TITLE_IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, TITLE_IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, TITLE_IDC_DELETE, [] {});
}

int CDlgTitle::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staCurrent, m_staDescription);
    m_staDescription.SetMutiLine(1);
    AddCtrl(&m_lstTitle, true);
    m_lstTitle.SetState(TITLE_LIST_TAKES_CLICKS);
    m_lstTitle.SetOnPress([this] { ShowDescription(); });
    AddShown(m_btnPrev, m_btnNext, m_btnWear, m_btnHide, m_frame);
    // Titles are never deleted here.
    AddCtrl(&m_btnDelete, false);
    return 1;
}

// Clears the texts first, because ShowDescription leaves the description alone when no row is
// chosen. The list is then filled from the titles the hero holds at this moment.
void CDlgTitle::OnShown() {
    m_staCurrent.SetWindowTextA("");
    m_staDescription.SetWindowTextA("");
    m_lstTitle.ResetContent();
    g_objHero.QueryTitleList();
    RefreshList();
}

// The next opening starts on the first page again.
void CDlgTitle::OnHidden() {
    m_nPage = 0;
}

// A row whose name came back empty makes the list incomplete, so it is refilled on each call until
// RefreshList finds a name for every title on the page.
int CDlgTitle::Show() {
    if (m_bListComplete == 0)
        RefreshList();
    return CMyYvDialog::Show();
}

void CDlgTitle::RefreshList() {
    if (!IsWindowVisible())
        return;
    const bool bProperty = g_objHero.HasRecordTitle();
    // Read before the rows are cleared, so that the same row can be chosen again after the refill.
    const int nSel = m_lstTitle.GetCurSel();
    m_lstTitle.ResetContent();
    // Taken as complete until a row below turns out to have no name.
    m_bListComplete = 1;
    m_lstTitle.SetFontColor(kTitleListColour);
    m_lstTitle.SetHighlightColor(kTitleListChosenColour);
    const int nTitles = g_objHero.GetTitleAmount();
    for (int nRow = 0; nRow < kRowsPerPage; ++nRow) {
        // The property title takes the first page's first row, so that page
        // holds one title less and every later page starts one title early.
        if (m_nPage == 0 && bProperty) {
            // Row 0 adds two lines in one pass, the property title and then title 0. With six rows
            // the page holds the property title and titles 0 to 4, and the last pass breaks off
            // before it adds a seventh line.
            if (nRow == 0)
                m_lstTitle.AddString(g_objHero.GetRecordTitle());
            if (nRow == kRowsPerPage - 1)
                break;
        }
        // With a property title, page 1 row 0 gives 0 + 1 * 6 = 6, less one is 5: the title that
        // follows the first page's last.
        int nIndex = nRow + m_nPage * kRowsPerPage;
        if (m_nPage > 0 && bProperty && nIndex > 0)
            --nIndex;
        if (nIndex >= nTitles)
            break;
        char szName[64] = {};
        CPlayer::GetTitleText(g_objHero.GetTitleByIndex(nIndex), szName, sizeof szName);
        m_lstTitle.AddString(szName);
        if (szName[0] == '\0')
            m_bListComplete = 0;
    }
    m_lstTitle.SetCurSel(0);
    if (nSel >= 0)
        m_lstTitle.SetCurSel(nSel);
    ShowDescription();
}

// The worn title is renewed even when no row is chosen. The description is emptied before the
// lookup, so a title without a record leaves it blank instead of showing the previous row's text.
void CDlgTitle::ShowDescription() {
    m_staCurrent.SetWindowTextA(g_objHero.GetTitleName());
    const int nRow = m_lstTitle.GetCurSel();
    if (nRow < 0)
        return;
    m_staDescription.SetWindowTextA("");
    bool bFound = false;
    std::string strDescription;
    if (g_objHero.HasRecordTitle()) {
        if (m_nPage == 0 && nRow == 0) {
            strDescription =
                TitleDescription(ROLETABLE_RECORD_TITLE, g_objHero.GetRecordTitleId(), bFound);
        } else {
            // The same shift as in RefreshList: on page 0 row 1 is title 0, on page 1 row 0 is
            // title 5.
            const int nIndex = nRow + m_nPage * kRowsPerPage - 1;
            strDescription =
                TitleDescription(ROLETABLE_TITLE, g_objHero.GetTitleByIndex(nIndex), bFound);
        }
    } else {
        const int nIndex = nRow + m_nPage * kRowsPerPage;
        strDescription =
            TitleDescription(ROLETABLE_TITLE, g_objHero.GetTitleByIndex(nIndex), bFound);
    }
    if (bFound)
        m_staDescription.SetWindowTextA(strDescription.c_str());
}

// Asks the server for the chosen title unless it is worn already, in which case the player is told
// so. The property title has no index among the others and goes out as TITLE_FROM_RECORD.
void CDlgTitle::OnChange() {
    const int nRow = m_lstTitle.GetCurSel();
    if (nRow < 0)
        return;
    int nIndex = nRow + m_nPage * kRowsPerPage;
    const bool bProperty = g_objHero.HasRecordTitle();
    if (nIndex == 0 && bProperty) {
        if (g_objHero.GetTitle() == TITLE_FROM_RECORD)
            ShowSystemTextById(TITLE_TEXT_ALREADY_WORN);
        else
            SendTitleChoice(TITLE_FROM_RECORD);
        return;
    }
    if (bProperty)
        --nIndex;
    // Worn titles are numbered one above the ids in the hero's list: id 7 is compared and sent as
    // 8.
    const std::uint32_t dwTitle = g_objHero.GetTitleByIndex(nIndex) + 1;
    if (g_objHero.GetTitle() == dwTitle)
        ShowSystemTextById(TITLE_TEXT_ALREADY_WORN);
    else
        SendTitleChoice(dwTitle);
}

void CDlgTitle::OnHide() {
    if (g_objHero.GetTitle() != TITLE_NONE)
        SendTitleChoice(TITLE_NONE);
    else
        ShowSystemTextById(TITLE_TEXT_NONE_WORN);
}

void CDlgTitle::OnNextPage() {
    // The property title counts as a row. Six rows fill page 0 and there is no next page, as 1 * 6
    // >= 6; a seventh row opens page 1.
    const int nRows = g_objHero.GetTitleAmount() + (g_objHero.HasRecordTitle() ? 1 : 0);
    if ((m_nPage + 1) * kRowsPerPage >= nRows)
        return;
    ++m_nPage;
    RefreshList();
}

void CDlgTitle::OnPrevPage() {
    if (m_nPage <= 0)
        return;
    --m_nPage;
    RefreshList();
}

// The first call just notes the time. Later calls take one minute off once more than 60000 ms have
// passed.
void CDlgTitle::Process() {
    const std::uint32_t dwNow = timeGetTime();
    if (m_dwCountDownTick == 0) {
        m_dwCountDownTick = dwNow;
        return;
    }
    // The unsigned difference stays right when the millisecond clock wraps past zero.
    if (dwNow - m_dwCountDownTick > kCountDownMs) {
        g_objHero.DecreaseTitleValues(1);
        // Moves on by one minute instead of to the present, so the remainder isn't lost: a call
        // 150000 ms late counts one minute, the next call a second, and 30000 ms are left over.
        m_dwCountDownTick += kCountDownMs;
        RefreshList();
    }
}
