/*
 * Shows how one phantling places in the rankings of its kind, and asks the server for a ranking
 * when the player picks a row. Refresh fills the rows from the role data tables and the
 * phantling's ranks, keeping the kind in m_nKind. OnQuery recovers the place from the row's own
 * text, stores it in m_nPlace and opens a confirm box that carries the ranking id. An accepted
 * answer hides the dialog and sends two requests, so both members must still hold what the clicked
 * row stood for.
 */
#include "ui/social/DlgRankQuery.h"

#include "feature/Phantling.h"
#include "feature/PhantlingRank.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgRanking.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/social/SocialShared.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// Both the format a place is written with and the one it is read back with, so it needs exactly
// one integer conversion or the query buttons do nothing.
constexpr std::uint32_t TXT_RANKQUERY_PLACE = 205011;
constexpr std::uint32_t TXT_RANKQUERY_PLACE_LABEL = 205012;
constexpr std::uint32_t TXT_RANKQUERY_ITEM_LABEL = 250258;
constexpr std::uint32_t TXT_RANKQUERY_CONFIRM = 180050;
// Titles follow each other by row: row 3 takes text 180063.
constexpr std::uint32_t TXT_RANKQUERY_TITLE_FIRST = 180060;
constexpr int RANKQUERY_TITLED_ROWS = 15;
// A ranking id is this base plus kind * 100 plus the row: kind 23456, row 3 gives 12345603. The
// step leaves two digits for the row, so a row of 100 or more would run into the next kind.
constexpr std::uint32_t RANKQUERY_RANKING_BASE = 10000000;
constexpr int RANKQUERY_KIND_STEP = 100;
// Must not parse as a number: strtol finds no digits here, so a row without a place cannot start a
// query.
constexpr char kRankQueryNoPlace[] = "-----";
constexpr int RANKQUERY_PAGE_SIZE = 10;
// Pages count from 0, so ten pages of ten cover places 1 to 100.
constexpr int RANKQUERY_LAST_PAGE = 9;

// Drops the last digit and everything above the low six: type 1234567 gives 234567, then kind
// 23456.
int RankKindOf(std::uint32_t idType) {
    return static_cast<int>((idType % 1000000) / 10);
}

// Reads back the one number a place text was formatted with, by the same
// data-set text: literal parts must match, blanks match any blanks, and the
// format must hold exactly one integer conversion. Anything else (a text of
// another shape, a format with other conversions) reads nothing.
bool ReadPlaceBack(const char* pszFormat, const char* pszText, int& nOut) {
    if (pszFormat == nullptr || pszText == nullptr)
        return false;
    const char* f = pszFormat;
    const char* t = pszText;
    bool bRead = false;
    int nValue = 0;
    while (*f != '\0') {
        // isspace is undefined for negative values, which a plain char gives for bytes above 127,
        // as in double-byte text.
        const auto cf = static_cast<unsigned char>(*f);
        if (std::isspace(cf)) {
            while (std::isspace(static_cast<unsigned char>(*f)))
                ++f;
            while (std::isspace(static_cast<unsigned char>(*t)))
                ++t;
            continue;
        }
        if (cf == '%' && f[1] == '%') {
            if (*t != '%')
                break;
            f += 2;
            ++t;
            continue;
        }
        if (cf == '%') {
            // A second conversion, or one with a width or another type, rejects the whole format.
            if ((f[1] != 'd' && f[1] != 'u' && f[1] != 'i') || bRead)
                return false;
            while (std::isspace(static_cast<unsigned char>(*t)))
                ++t;
            char* end = nullptr;
            errno = 0;
            const long v = std::strtol(t, &end, 10);
            // errno catches overflow of long itself; the bounds matter where long is wider than
            // int.
            if (end == t || errno != 0 || v < -2147483647L - 1 || v > 2147483647L)
                return false;
            nValue = static_cast<int>(v);
            bRead = true;
            t = end;
            f += 2;
            continue;
        }
        // A mismatch ends the matching but keeps a number already read. With format "No. %d" the
        // text "No. 37" gives 37, while "Nr. 37" stops before the conversion, which the scan below
        // then finds and refuses.
        if (*t != *f)
            break;
        ++f;
        ++t;
    }
    // Conversions after a mismatch still count against the format.
    for (; *f != '\0'; ++f)
        if (*f == '%') {
            if (f[1] == '%') {
                ++f;
                continue;
            }
            return false;
        }
    if (!bRead)
        return false;
    nOut = nValue;
    return true;
}

// When Create fails nothing is sent, and the caller isn't told.
void SendRankingRequest(int nAction, std::uint32_t idRanking, int nPage, int nFlag) {
    CMsgRanking msg;
    if (msg.Create(nAction, idRanking, nPage, nFlag))
        msg.Send();
}

} // namespace

// Turns a place counted from 1 into a page counted from 0. Place 10 divides to 1 and steps back to
// page 0, 11 gives page 1, and 101 is held at page 9. Zero and negative places give page 0.
int CDlgRankQuery::PageOfPlace(int nPlace) {
    if (nPlace < 0)
        return 0;
    int nPage = nPlace / RANKQUERY_PAGE_SIZE;
    if (nPlace != 0 && nPlace % RANKQUERY_PAGE_SIZE == 0)
        --nPage;
    return nPage > RANKQUERY_LAST_PAGE ? RANKQUERY_LAST_PAGE : nPage;
}

void CDlgRankQuery::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        const auto n = static_cast<std::size_t>(i);
        DDX_Control(kItemIds[n], m_staItems[n]);
        DDX_Control(kPlaceIds[n], m_staPlaces[n]);
        DDX_Control(kQueryIds[n], m_btnQueries[n]);
    }
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_NAME, m_staName);
    DDX_Control(IDC_TYPE, m_staType);
    DDX_Control(IDC_LABEL_PLACE, m_staLabelPlace);
    DDX_Control(IDC_LABEL_ITEM, m_staLabelItem);
    DDX_Control(IDC_OK, m_btnOk);
}

void CDlgRankQuery::MessageMap() {
    // Each handler captures its own copy of i, so the row stays right after the loop ends.
    for (int i = 0; i < ROWS; ++i)
        PushMsgMap(WM_COMMAND, kQueryIds[static_cast<std::size_t>(i)], [this, i] { OnQuery(i); });
    MapCloseButton(IDC_OK);
}

int CDlgRankQuery::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (int i = 0; i < ROWS; ++i) {
        const auto n = static_cast<std::size_t>(i);
        AddShown(m_staItems[n], m_staPlaces[n], m_btnQueries[n]);
        // Query buttons start hidden; Refresh shows one only beside a row with a place.
        m_btnQueries[n].ShowWindow(0);
    }
    AddShown(m_frame, m_staName, m_staType, m_staLabelPlace, m_staLabelItem, m_btnOk);
    return 1;
}

// Emptying the place texts also disarms OnQuery, which reads its number from them.
void CDlgRankQuery::Clear() {
    for (int i = 0; i < ROWS; ++i) {
        const auto n = static_cast<std::size_t>(i);
        m_btnQueries[n].ShowWindow(0);
        m_staPlaces[n].SetWindowTextA("");
        m_staItems[n].SetWindowTextA("");
    }
    m_staName.SetWindowTextA("");
    m_staType.SetWindowTextA("");
}

void CDlgRankQuery::Refresh(std::uint32_t idPhantling) {
    CMyYvDialog::Refresh();
    // Recorded before the checks below, so the id is kept even when the phantling is missing or
    // has no best rank.
    g_objHero.GetPhantlingRank().SetQueried(idPhantling);
    if (IsWindowVisible())
        Clear();
    const CPhantling* pPhantling = g_objHero.GetPhantling(idPhantling);
    if (pPhantling == nullptr || pPhantling->GetBestRankTier() == 0)
        return;
    if (!IsWindowVisible())
        ShowDialog(5);
    m_nKind = RankKindOf(pPhantling->GetType());
    IRoleDataEx* pData = RoleDataExQuery();
    const auto idKind = static_cast<std::uint32_t>(m_nKind);
    // The kind's rankitem lines give its count.
    const CRoleRecord* pCount =
        pData->NeedRecord(ROLETABLE_PHANTLING_RANK_COUNT, idKind, "rankitem", "CDlgRankQuery");
    const std::uint32_t nCount = pCount != nullptr ? pCount->U32(0) : 0;
    // The kind's items in order; a position the table lacks is skipped.
    std::vector<const CRoleRecord*> items;
    // Collects at most one item more than there are rows. That extra one is enough to tell below
    // that the kind doesn't fit, in which case no row is filled.
    for (std::uint32_t i = 0; i < nCount && items.size() <= static_cast<std::size_t>(ROWS); ++i)
        if (const CRoleRecord* p =
                pData->GetRecord(ROLETABLE_PHANTLING_RANK_ITEM, RoleKey(idKind, i)))
            items.push_back(p);
    if (items.size() <= static_cast<std::size_t>(ROWS)) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const CRoleRecord& item = *items[i];
            m_staItems[i].SetWindowTextA(
                item.Text(PhantlingRankItemLayout::CAPTION, PhantlingRankItemLayout::TEXT_SIZE)
                    .c_str());
            // Rank 0 means no place in that list, so the row gets the dashes and no button.
            const std::uint32_t nPlace =
                pPhantling->GetRank(item.U8(PhantlingRankItemLayout::LIST_KIND));
            if (nPlace != 0) {
                char sz[64];
                SafeFormat(sz, CHero::DataSetText(TXT_RANKQUERY_PLACE), static_cast<int>(nPlace));
                m_staPlaces[i].SetWindowTextA(sz);
                m_btnQueries[i].ShowWindow(5);
            } else {
                m_staPlaces[i].SetWindowTextA(kRankQueryNoPlace);
                m_btnQueries[i].ShowWindow(0);
            }
        }
    }
    m_staLabelItem.SetWindowTextA(CHero::DataSetText(TXT_RANKQUERY_ITEM_LABEL));
    m_staLabelPlace.SetWindowTextA(CHero::DataSetText(TXT_RANKQUERY_PLACE_LABEL));
    m_staName.SetWindowTextA(pPhantling->GetShownName());
    // The type name is taken from the first item found; with no items it is blank.
    m_staType.SetWindowTextA(items.empty() ? ""
                                           : items[0]
                                                 ->Text(PhantlingRankItemLayout::TYPE_NAME,
                                                        PhantlingRankItemLayout::TEXT_SIZE)
                                                 .c_str());
    for (std::size_t i = items.size(); i < static_cast<std::size_t>(ROWS); ++i)
        m_btnQueries[i].ShowWindow(0);
}

void CDlgRankQuery::OnQuery(int nRow) {
    if (nRow < 0 || nRow >= ROWS)
        return;
    const auto n = static_cast<std::size_t>(nRow);
    int nPlace = 0;
    if (!ReadPlaceBack(CHero::DataSetText(TXT_RANKQUERY_PLACE),
                       m_staPlaces[n].GetWindowText().c_str(), nPlace))
        return;
    // The box's parameter is taken up by the ranking id, so the place waits here for
    // OnConfirmQuery.
    m_nPlace = nPlace;
    char szText[256] = {};
    // Rows from 15 on have no title, and their box opens with an empty text.
    if (nRow < RANKQUERY_TITLED_ROWS)
        SafeFormat(
            szText, CHero::DataSetText(TXT_RANKQUERY_CONFIRM),
            CHero::DataSetText(TXT_RANKQUERY_TITLE_FIRST + static_cast<std::uint32_t>(nRow)));
    ShowMainMsgBox(
        MSGBOX_QUERY, szText,
        static_cast<int>(RANKQUERY_RANKING_BASE +
                         static_cast<std::uint32_t>(m_nKind * RANKQUERY_KIND_STEP + nRow)));
}

void CDlgRankQuery::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
    // Other boxes' answers and a refusal leave the dialog open.
    if (nKind != MSGBOX_QUERY || !bOk)
        return;
    ShowDialog(0);
    OnConfirmQuery(static_cast<std::uint32_t>(nParam));
}

// Asks for the page holding the stored place, then for the player's own entry, both flagged as
// coming from this query.
void CDlgRankQuery::OnConfirmQuery(std::uint32_t idRanking) {
    SendRankingRequest(RANKACT_PAGE, idRanking, PageOfPlace(m_nPlace), RANKFLAG_FROM_QUERY);
    SendRankingRequest(RANKACT_OWN, idRanking, 0, RANKFLAG_FROM_QUERY);
}
