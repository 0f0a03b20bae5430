/*
 * Shows the legion's totems in two modes that share one window: a page of species, or a page of
 * the entries registered under one species. m_nMode, m_nPage and m_idSpecies decide what is
 * requested, and the rows are cleared at each request. The data lands in the hero's
 * CPhantlingTotem, from which RefreshRegistration fills the species rows and RefreshList the entry
 * rows; each does nothing in the other's mode. A row button either enters the second mode or asks
 * whether to open a closed species. A small information window with fixed texts follows at the
 * end.
 */
#include "ui/social/DlgTotemList.h"

#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/PhantlingTotem.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/SocialShared.h"

#include <cstdio>
#include <initializer_list>

namespace {

constexpr unsigned kTotemSpeciesHeads[CDlgTotemList::SPECIES_COLUMNS] = {2566, 2567, 2572};
constexpr unsigned kTotemEntryHeads[CDlgTotemList::ENTRY_COLUMNS] = {2558, 2559, 2560, 2561, 2562};
// The ids do not run in sequence, so they cannot be computed from row and column. Each inner list
// is one row, in the order in which the refresh code writes its cells.
constexpr unsigned kTotemSpeciesCells[CDlgTotemList::SPECIES_ROWS][CDlgTotemList::SPECIES_COLUMNS] =
    {{2544, 2547, 2548}, {2549, 2563, 2564}, {2565, 2576, 2575}, {2587, 2577, 2578},
     {2599, 2588, 2589}, {2590, 2612, 2600}, {2601, 2602, 2611}, {2621, 2622, 2614}};
constexpr unsigned kTotemEntryCells[CDlgTotemList::ENTRY_ROWS][CDlgTotemList::ENTRY_COLUMNS] = {
    {2551, 2552, 2553, 2554, 2556},
    {2568, 2569, 2570, 2571, 2573},
    {2580, 2581, 2582, 2583, 2585},
    {2592, 2593, 2594, 2595, 2597},
    {2604, 2605, 2606, 2607, 2609}};

// First of a run of texts, one per column: the species heads use 200001 to 200003 and the entry
// heads start at 200004.
constexpr std::uint32_t LIST_TEXT_SPECIES_HEAD = 200001;
constexpr std::uint32_t LIST_TEXT_ENTRY_HEAD = 200004;
constexpr std::uint32_t LIST_TEXT_OPEN_ASK = 200009;
constexpr std::uint32_t LIST_TEXT_FUNDS_SHORT = 200010;
constexpr std::uint32_t LIST_TEXT_NOT_OPENED_LEVEL = 200011;
constexpr std::uint32_t LIST_TEXT_TOP_NAME = 200012;
constexpr std::uint32_t LIST_TEXT_LEVEL = 200016;
constexpr std::uint32_t LIST_TEXT_SPECIES_TITLE = 200034;
constexpr std::uint32_t LIST_TEXT_LIST_TITLE = 200036;
constexpr std::uint32_t LIST_TEXT_ENTRIES_TITLE = 200037;
constexpr std::uint32_t LIST_TEXT_NOT_OPENED = 200058;
constexpr std::uint32_t LIST_TEXT_INFO_FIRST = 200041;

// Lowest syndicate rank that may open a species. It decides both whether the open button appears
// and whether a press on it is accepted.
constexpr std::uint32_t TOTEM_OPEN_RANK = 900;
constexpr std::uint32_t TOTEM_TOP_LEVEL = 100;
// Growth is divided by this and rounded down, so 250 is level 2 and 10000 reaches the top level of
// 100.
constexpr std::uint32_t TOTEM_GROWTH_PER_LEVEL = 100;
// Prices are kept in units of this many funds: a price of 500 needs 5000000.
constexpr std::int64_t TOTEM_FUNDS_UNIT = 10000;
constexpr DWORD kTotemTop = 0x00FF00;
constexpr DWORD kTotemPlain = 0;
constexpr DWORD kTotemClosed = 0xFF0000;
constexpr int MSGBOX_TOTEM_OPEN = 67;

constexpr const char* PIC_TOTEM_DETAIL = "Faction_particularBtn";
constexpr const char* PIC_TOTEM_OPEN = "Pet_totemopen_Btn";

// The price of the n-th species by the last n of its band.
struct STotemPriceBand {
    int nLast;
    int nPrice;
};
// The bands must stay in rising order of nLast, because OpenPrice takes the first one that fits.
constexpr STotemPriceBand kTotemPrices[] = {
    {8, 500}, {13, 1000}, {19, 1500}, {25, 2000}, {29, 2500}};
constexpr int TOTEM_PRICE_TOP = 3000;

std::string TotemNumber(std::uint32_t dw) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", static_cast<int>(dw));
    return sz;
}

} // namespace

// The ordinal counts from 1. The 8th species costs 500, the 9th 1000, and from the 30th on the top
// price applies. An ordinal below 1 gives 0, which OnRowButton takes as nothing to open.
int CDlgTotemList::OpenPrice(int nOrdinal) {
    if (nOrdinal < 1)
        return 0;
    for (const STotemPriceBand& band : kTotemPrices)
        if (nOrdinal <= band.nLast)
            return band.nPrice;
    return TOTEM_PRICE_TOP;
}

void CDlgTotemList::DoDataExchange() {
    DDX_Control(TOTEMLIST_IDC_TITLE, m_staTitle);
    for (int c = 0; c < SPECIES_COLUMNS; ++c)
        DDX_Control(kTotemSpeciesHeads[c], m_staSpeciesHead[c]);
    for (int c = 0; c < ENTRY_COLUMNS; ++c)
        DDX_Control(kTotemEntryHeads[c], m_staEntryHead[c]);
    for (int r = 0; r < SPECIES_ROWS; ++r) {
        for (int c = 0; c < SPECIES_COLUMNS; ++c)
            DDX_Control(kTotemSpeciesCells[r][c], m_staSpecies[r][c]);
        DDX_Control(ROW_BUTTONS[r], m_btnRow[r]);
    }
    for (int r = 0; r < ENTRY_ROWS; ++r)
        for (int c = 0; c < ENTRY_COLUMNS; ++c)
            DDX_Control(kTotemEntryCells[r][c], m_staEntry[r][c]);
    DDX_Control(TOTEMLIST_IDC_INFO, m_btnInfo);
    DDX_Control(TOTEMLIST_IDC_BACK, m_btnBack);
    DDX_Control(TOTEMLIST_IDC_NEXT, m_btnNext);
}

void CDlgTotemList::MessageMap() {
    // Rows are handed over counted from 1, and OnRowButton subtracts the one again. The row is
    // captured by value so that each button keeps its own.
    for (int r = 0; r < SPECIES_ROWS; ++r)
        PushMsgMap(WM_COMMAND, ROW_BUTTONS[r], [this, r] { OnRowButton(r + 1); });
    PushMsgMap(WM_COMMAND, TOTEMLIST_IDC_BACK, [this] { OnBack(); });
    PushMsgMap(WM_COMMAND, TOTEMLIST_IDC_NEXT, [this] { OnNext(); });
    PushMsgMap(WM_COMMAND, TOTEMLIST_IDC_INFO, [this] { OnInfo(); });
}

int CDlgTotemList::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staTitle);
    for (int c = 0; c < SPECIES_COLUMNS; ++c) {
        AddCtrl(&m_staSpeciesHead[c], true);
        m_staSpeciesHead[c].SetWindowTextA(
            CHero::DataSetText(LIST_TEXT_SPECIES_HEAD + static_cast<std::uint32_t>(c)));
    }
    for (int c = 0; c < ENTRY_COLUMNS; ++c) {
        AddCtrl(&m_staEntryHead[c], true);
        m_staEntryHead[c].SetWindowTextA(
            CHero::DataSetText(LIST_TEXT_ENTRY_HEAD + static_cast<std::uint32_t>(c)));
    }
    for (auto& row : m_staSpecies)
        for (CMyYvStatic& cell : row)
            AddCtrl(&cell, true);
    for (auto& row : m_staEntry)
        for (CMyYvStatic& cell : row)
            AddCtrl(&cell, true);
    AddShown(m_btnRow);
    for (CMyYvButton* pBtn : {&m_btnInfo, &m_btnBack, &m_btnNext})
        AddCtrl(pBtn, true);
    ClearRows();
    return 1;
}

void CDlgTotemList::OnHidden() {
    // An opening asked on a list no longer shown is not to be answered.
    if (CDlgMessageBox* pBox = MainMsgBox())
        pBox->CloseKind(MSGBOX_TOTEM_OPEN);
    // The information window is separate, so it has to be hidden along with the list.
    if (m_pInfo != nullptr)
        m_pInfo->ShowDialog(0);
}

// Any other value is ignored and the present mode stays.
void CDlgTotemList::SetMode(int nMode) {
    if (nMode == MODE_SPECIES || nMode == MODE_REGISTERED)
        m_nMode = nMode;
}

// Blanks the rows of both modes so that the old page is not read as the new one while an answer is
// awaited. Emptying the texts matters as much as hiding the cells, since Show makes all cells of
// the current mode visible again. Column heads and the info, back and next buttons are left alone.
void CDlgTotemList::ClearRows() {
    m_staTitle.SetWindowTextA("");
    for (auto& row : m_staSpecies)
        for (CMyYvStatic& cell : row) {
            cell.SetWindowTextA("");
            cell.ShowWindow(0);
        }
    for (auto& row : m_staEntry)
        for (CMyYvStatic& cell : row) {
            cell.SetWindowTextA("");
            cell.ShowWindow(0);
        }
    for (CMyYvButton& btn : m_btnRow)
        btn.ShowWindow(0);
}

void CDlgTotemList::RequestTotems() {
    g_objHero.GetPhantlingTotem().QueryList(static_cast<std::uint16_t>(m_nPage));
}

// Mode and page are set first, because RequestTotems reads m_nPage.
void CDlgTotemList::OpenSpecies() {
    SetMode(MODE_SPECIES);
    m_nPage = 0;
    ClearRows();
    RequestTotems();
}

// Asks again for the page in view, in whichever mode the list is. A hidden list sends nothing and
// keeps its rows.
void CDlgTotemList::QueryPage() {
    if (!IsWindowVisible())
        return;
    ClearRows();
    if (m_nMode == MODE_SPECIES)
        RequestTotems();
    else
        g_objHero.GetPhantlingTotem().QueryPage(m_idSpecies, static_cast<std::uint16_t>(m_nPage));
}

// OnRowButton stores the species before it shows the question, and this sends it. Only a negative
// value means none, so species 0 can be opened.
void CDlgTotemList::QueryDetail() {
    if (m_nSpeciesToOpen >= 0)
        g_objHero.GetPhantlingTotem().QueryDetail(static_cast<std::uint32_t>(m_nSpeciesToOpen));
}

void CDlgTotemList::RefreshRegistration() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible() || m_nMode != MODE_SPECIES)
        return;
    ClearRows();
    const CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    if (totem.GetRecordAmount() == 0) {
        m_btnBack.ShowWindow(0);
        m_btnNext.ShowWindow(0);
        m_btnInfo.ShowWindow(5);
        return;
    }
    m_staTitle.SetWindowTextA(
        uibase::Formatted<256>(LIST_TEXT_LIST_TITLE, totem.GetRecordValue()).c_str());
    const bool bOfficer = g_objHero.GetSyndicateRank() >= TOTEM_OPEN_RANK;
    const std::int64_t nTotal = totem.GetTotal();
    // The index i counts within the received page, while the limit counts over all pages. With 19
    // species and 8 rows, page 2 starts at 16 and fills 3 rows.
    for (int i = 0; i < SPECIES_ROWS && i + m_nPage * SPECIES_ROWS < nTotal; ++i) {
        const CPhantlingTotem::SRecord* pRecord = totem.GetRecord(i);
        if (pRecord == nullptr)
            break;
        const std::uint32_t idSpecies = CPhantlingTotem::RecordSpecies(*pRecord);
        const std::uint32_t nLevel =
            CPhantlingTotem::RecordGrowth(*pRecord) / TOTEM_GROWTH_PER_LEVEL;
        const bool bOpened = CPhantlingTotem::RecordOpened(*pRecord);
        for (CMyYvStatic& cell : m_staSpecies[i])
            cell.ShowWindow(5);
        // An opened species always gets its detail button; a closed one gets the open button only
        // when the hero's rank allows it.
        m_btnRow[i].ShowWindow(bOpened || bOfficer ? 5 : 0);
        m_btnRow[i].SetBackGroundAni(bOpened ? PIC_TOTEM_DETAIL : PIC_TOTEM_OPEN);
        const char* pszName = GetPhantlingTypeName(idSpecies);
        // A species without a name becomes an empty string, so no null pointer reaches the
        // formatting or the cell.
        const std::string name = pszName != nullptr ? pszName : "";
        m_staSpecies[i][0].SetWindowTextA(
            nLevel >= TOTEM_TOP_LEVEL
                ? uibase::Formatted<256>(LIST_TEXT_TOP_NAME, name.c_str()).c_str()
                : name.c_str());
        if (bOpened) {
            m_staSpecies[i][1].SetWindowTextA(
                TotemNumber(CPhantlingTotem::RecordCount(*pRecord)).c_str());
            m_staSpecies[i][2].SetWindowTextA(
                uibase::Formatted<256>(LIST_TEXT_LEVEL, nLevel).c_str());
            // Both branches set the colour of all three cells, because a row is reused by other
            // species and would keep the former colour.
            const DWORD dwColour = nLevel >= TOTEM_TOP_LEVEL ? kTotemTop : kTotemPlain;
            for (CMyYvStatic& cell : m_staSpecies[i])
                cell.SetFontColor(dwColour);
        } else {
            m_staSpecies[i][1].SetWindowTextA(CHero::DataSetText(LIST_TEXT_NOT_OPENED));
            m_staSpecies[i][2].SetWindowTextA(CHero::DataSetText(LIST_TEXT_NOT_OPENED_LEVEL));
            m_staSpecies[i][0].SetFontColor(kTotemPlain);
            m_staSpecies[i][1].SetFontColor(kTotemPlain);
            m_staSpecies[i][2].SetFontColor(kTotemClosed);
        }
    }
    m_btnInfo.ShowWindow(5);
    m_btnBack.ShowWindow(m_nPage >= 1 ? 5 : 0);
    // Compares everything up to and including this page with the total: 8 of 19 leaves more, 3 +
    // 16 = 19 does not.
    m_btnNext.ShowWindow(totem.GetRecordAmount() + m_nPage * SPECIES_ROWS < nTotal ? 5 : 0);
    ShowModeControls();
}

// Fills the entry rows of the species in m_idSpecies. The title's count comes from the species
// records, so without a record for that species the list stays cleared.
void CDlgTotemList::RefreshList() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible() || m_nMode != MODE_REGISTERED)
        return;
    ClearRows();
    const CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    const CPhantlingTotem::SRecord* pRecord = totem.FindRecord(m_idSpecies);
    if (pRecord == nullptr)
        return;
    m_staTitle.SetWindowTextA(
        uibase::Formatted<256>(LIST_TEXT_ENTRIES_TITLE, CPhantlingTotem::RecordCount(*pRecord))
            .c_str());
    ShowModeControls();
    char sz[48];
    for (int i = 0; i < ENTRY_ROWS; ++i) {
        const STotemListEntry* pEntry = totem.GetListEntry(i);
        if (pEntry == nullptr)
            break;
        for (CMyYvStatic& cell : m_staEntry[i])
            cell.ShowWindow(5);
        // The first two values are stored from zero and shown from one, so a stored 0 reads 1; the
        // third is shown as it is.
        std::snprintf(sz, sizeof sz, "%d", static_cast<int>(pEntry->dwValue[0] + 1));
        m_staEntry[i][0].SetWindowTextA(sz);
        std::snprintf(sz, sizeof sz, "%d", static_cast<int>(pEntry->dwValue[1] + 1));
        m_staEntry[i][1].SetWindowTextA(sz);
        std::snprintf(sz, sizeof sz, "%d", static_cast<int>(pEntry->dwValue[2]));
        m_staEntry[i][2].SetWindowTextA(sz);
        m_staEntry[i][3].SetWindowTextA(pEntry->strName.c_str());
        // Shown in whole hundreds, rounded down: 250 reads 2.
        std::snprintf(sz, sizeof sz, "%d", pEntry->usValue / 100);
        m_staEntry[i][4].SetWindowTextA(sz);
    }
    m_btnInfo.ShowWindow(5);
    m_btnBack.ShowWindow(m_nPage >= 1 ? 5 : 0);
    m_btnNext.ShowWindow(static_cast<std::int64_t>(totem.GetListAmount()) + m_nPage * ENTRY_ROWS <
                                 static_cast<std::int64_t>(totem.GetListValue())
                             ? 5
                             : 0);
}

// Exactly one set of column heads is visible at a time. Both refreshes and Show rely on this to
// keep the heads in step with m_nMode.
void CDlgTotemList::ShowModeControls() {
    const bool bSpecies = m_nMode == MODE_SPECIES;
    for (CMyYvStatic& head : m_staSpeciesHead)
        head.ShowWindow(bSpecies ? 5 : 0);
    for (CMyYvStatic& head : m_staEntryHead)
        head.ShowWindow(bSpecies ? 0 : 5);
}

// The row indexes the records of the current page, just as RefreshRegistration filled them. An
// opened species leads to its entries; a closed one has to pass the rank, price and funds tests
// before the player is asked.
void CDlgTotemList::OnRowButton(int nRow) {
    CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    const CPhantlingTotem::SRecord* pRecord = totem.GetRecord(nRow - 1);
    if (pRecord == nullptr)
        return;
    const std::uint32_t idSpecies = CPhantlingTotem::RecordSpecies(*pRecord);
    if (CPhantlingTotem::RecordOpened(*pRecord)) {
        // RefreshList depends on this mode and this species, so both are set before the page is
        // requested. The page restarts at 0 because the old number belonged to the species list.
        m_nMode = MODE_REGISTERED;
        m_idSpecies = idSpecies;
        m_nPage = 0;
        ClearRows();
        totem.QueryPage(idSpecies, 0);
        m_btnBack.ShowWindow(0);
        m_btnNext.ShowWindow(0);
        if (m_pCorps != nullptr) {
            const char* pszName = GetPhantlingTypeName(idSpecies);
            m_pCorps->SetTitleText(
                uibase::Formatted<256>(LIST_TEXT_SPECIES_TITLE, pszName != nullptr ? pszName : "")
                    .c_str());
        }
        return;
    }
    // Tested again at the press, because the button's visibility reflects the rank at the last
    // refresh.
    if (g_objHero.GetSyndicateRank() < TOTEM_OPEN_RANK)
        return;
    const int nOpened = totem.GetLevelValue();
    // The price is that of the next species: with 8 already opened, the 9th costs 1000, which is
    // 10000000 in funds. The hint and the question both quote the opened count and the price in
    // units.
    const int nPrice = OpenPrice(nOpened + 1);
    if (nPrice == 0)
        return;
    if (g_objHero.GetSyndicateFunds() < nPrice * TOTEM_FUNDS_UNIT) {
        g_objChatMsgList.AddMsg(
            uibase::Formatted<256>(LIST_TEXT_FUNDS_SHORT, nOpened, nPrice).c_str(),
            CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
        return;
    }
    // Kept before the box appears, since QueryDetail takes the species from here.
    m_nSpeciesToOpen = static_cast<int>(idSpecies);
    ShowMainMsgBox(MSGBOX_TOTEM_OPEN,
                   uibase::Formatted<256>(LIST_TEXT_OPEN_ASK, nOpened, nPrice).c_str());
}

// Steps back a page, or leaves the list from the first page. The species list then gives way to
// the legion's base page; the entry list goes through the base page to the totem list page. On a
// later species page without any records in hand the press does nothing.
void CDlgTotemList::OnBack() {
    CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    if (m_nMode == MODE_SPECIES) {
        if (m_nPage > 0 && totem.GetRecordAmount() > 0) {
            --m_nPage;
            ClearRows();
            RequestTotems();
        } else if (m_nPage == 0 && m_pCorps != nullptr) {
            m_pCorps->OpenBasePage();
        }
        return;
    }
    if (m_nPage > 0) {
        --m_nPage;
        ClearRows();
        totem.QueryPage(m_idSpecies, static_cast<std::uint16_t>(m_nPage));
    } else if (m_pCorps != nullptr) {
        m_pCorps->OpenBasePage();
        m_pCorps->OpenTotemListPage();
    }
}

// The next button stays visible on the last page too, so the limit is tested here. With 12 entries
// and 5 rows, page 2 holds 2, and 2 + 10 reaches the total, so the page does not move.
void CDlgTotemList::OnNext() {
    CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    if (m_nMode == MODE_SPECIES) {
        if (totem.GetRecordAmount() + static_cast<std::int64_t>(m_nPage) * SPECIES_ROWS >=
            static_cast<std::int64_t>(totem.GetTotal()))
            return;
        ++m_nPage;
        ClearRows();
        RequestTotems();
        return;
    }
    if (totem.GetListAmount() + static_cast<std::int64_t>(m_nPage) * ENTRY_ROWS >=
        static_cast<std::int64_t>(totem.GetListValue()))
        return;
    ++m_nPage;
    ClearRows();
    totem.QueryPage(m_idSpecies, static_cast<std::uint16_t>(m_nPage));
}

void CDlgTotemList::OnInfo() {
    if (m_pCorps != nullptr)
        m_pCorps->SelectTotemInfoPage();
}

// Sets the controls' visibility anew at each draw, so what a refresh or ClearRows hid may come
// back here. A change to the visibility rules has to be made in both places.
int CDlgTotemList::Show() {
    if (!IsWindowVisible())
        return 0;
    // Only the rows the page holds keep their buttons; the information,
    // back and next buttons stay at hand in both modes.
    const int nRecords = g_objHero.GetPhantlingTotem().GetRecordAmount();
    // This only hides row buttons and does not show one; that is left to RefreshRegistration,
    // which knows the rank and whether the species is opened.
    for (int i = 0; i < SPECIES_ROWS; ++i)
        if (m_nMode != MODE_SPECIES || i >= nRecords)
            m_btnRow[i].ShowWindow(0);
    const bool bSpecies = m_nMode == MODE_SPECIES;
    ShowModeControls();
    for (auto& row : m_staSpecies)
        for (CMyYvStatic& cell : row)
            cell.ShowWindow(bSpecies ? 5 : 0);
    for (auto& row : m_staEntry)
        for (CMyYvStatic& cell : row)
            cell.ShowWindow(bSpecies ? 0 : 5);
    for (CMyYvButton* pBtn : {&m_btnInfo, &m_btnBack, &m_btnNext})
        pBtn->ShowWindow(5);
    return CMyYvDialog::Show();
}

// Line i pairs control 2637 + i with text 200041 + i, so ids and texts must both stay consecutive.
void CDlgTotemInfo::DoDataExchange() {
    for (int i = 0; i < LINES; ++i)
        DDX_Control(2637 + static_cast<unsigned>(i), m_staLine[i]);
    DDX_Control(2636, m_btnReturn);
}

void CDlgTotemInfo::MessageMap() {
    // Goes back through the legion window; without one the press has no effect.
    PushMsgMap(WM_COMMAND, 2636, [this] {
        if (m_pCorps != nullptr)
            m_pCorps->OpenTotemListPage();
    });
}

int CDlgTotemInfo::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (int i = 0; i < LINES; ++i) {
        AddCtrl(&m_staLine[i], true);
        m_staLine[i].SetWindowTextA(
            CHero::DataSetText(LIST_TEXT_INFO_FIRST + static_cast<std::uint32_t>(i)));
    }
    AddShown(m_btnReturn);
    return 1;
}
