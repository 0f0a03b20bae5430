/*
 * Lists, position by position, what the hero's equipment earns for one share of the combat power.
 * Open takes a kind from 1 to KIND_MAX, stores it and calls Fill, which picks the row of
 * kDetailKinds, has the hero build its score map for that kind, and walks a fixed list of
 * positions through the map. ReadDetailEntry turns the map's differing number layouts into one
 * form, and DetailLineValues makes the text and number of a line from it. Hiding the window sets
 * the kind back to 0.
 */
#include "ui/main/DlgBattlePowerDetail.h"

#include "feature/Item.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/main/BattlePowerShared.h"
#include "ui/main/DlgBattlePowerOther.h"
#include "ui/main/DlgBattlePowerTip.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

// The positions in list order; 4 stands for the weapon in hand.
constexpr int kDetailShortKeys[] = {8, 4, 3, 6, 1, 2, 7};
// The four sub-slots of the treasure position, after the short list.
constexpr int kDetailSubSlotKeys[] = {100, 200, 300, 400};
constexpr int DETAIL_POSITION_TREASURE = 9;
constexpr int DETAIL_POSITION_WEAPON = 4;
constexpr int DETAIL_POSITION_WEAPON2 = 5;

constexpr std::uint32_t DETAIL_TEXT_NOTHING_WORN = 201441;
constexpr std::uint32_t DETAIL_TEXT_GEMS_SUFFIX = 201683;
constexpr std::uint32_t DETAIL_TEXT_SOCKETS_SUFFIX = 201684;
constexpr std::uint32_t DETAIL_TEXT_TOP_GRADE = 201519;
constexpr std::uint32_t DETAIL_TEXT_NOT_TOP_GRADE = 201518;

// The name and the middle column share 32 places in each of the three formats (12 + 20, 14 + 18,
// 16 + 16), so the number starts at the same place as long as the texts fit. The widths are
// minimums: a longer text pushes the rest to the right.
constexpr const char* kDetailFormatNarrow = "%-4s:%-12s %-20s +%d";
constexpr const char* kDetailFormatMiddle = "%-4s:%-14s %-18s +%d";
constexpr const char* kDetailFormatWide = "%-4s:%-16s %-16s +%d";
constexpr const char* kDetailFormatEmpty = "%-4s:%s";

// The values index kDetailLists, so both must keep the same order.
enum class EDetailFill { Quality, Addition, Sockets, Triple, Gems, TopGrade };
// The hero's list of each kind, in the order above.
constexpr void (CHero::*kDetailLists[])(CHero::ScoreList&) = {
    &CHero::FillQualityList,  &CHero::FillAdditionList, &CHero::FillSocketList,
    &CHero::FillGemGradeList, &CHero::FillGemList,      &CHero::FillUpToDateList};
// Checks the number of lists, not their order. It relies on TopGrade being the last value.
static_assert(std::size(kDetailLists) == static_cast<std::size_t>(EDetailFill::TopGrade) + 1,
              "one hero list for each kind");

struct SDetailKind {
    EDetailFill fill;
    bool bLong;               // the sub-slots follow the short list
    std::uint32_t idTexts[4]; // title, columns 1, 2 and 3
    const char* pszFormat;
};

// Indexed by kind - 1, in the order of the equipment rows in the combat-power window. The kinds
// with bLong set are the ones whose map entries begin with the sub-slot flag, so a change here
// must agree with ReadDetailEntry.
constexpr SDetailKind kDetailKinds[CDlgBattlePowerDetail::KIND_MAX] = {
    {EDetailFill::Quality, false, {201430, 201431, 201432, 201433}, kDetailFormatNarrow},
    {EDetailFill::Addition, true, {201450, 201451, 201452, 201453}, kDetailFormatMiddle},
    {EDetailFill::Sockets, true, {201510, 201451, 201511, 201453}, kDetailFormatNarrow},
    {EDetailFill::Triple, true, {201512, 201451, 201513, 201453}, kDetailFormatWide},
    {EDetailFill::Gems, true, {201514, 201451, 201515, 201453}, kDetailFormatWide},
    {EDetailFill::TopGrade, false, {201516, 201431, 201517, 201433}, kDetailFormatMiddle},
};

// What a map entry says: the item and its two numbers. The hero's lists put
// a sub-slot flag first for the kinds that walk the sub-slots.
struct SDetailEntry {
    OBJID idItem = 0;
    int nFirst = 0;
    int nSecond = 0;
};

// An entry shorter than expected reads as 0 instead of past its end.
int DetailAt(const std::vector<int>& v, std::size_t i) {
    return i < v.size() ? v[i] : 0;
}

// Quality {5001, 4} gives item 5001 with 4 as both numbers. Sockets {0, 5001, 2, 3} skips the flag
// and gives item 5001 with 2 for the text column and 3 for the number. Kinds with a single number
// copy it to both fields, so the line code needs no special case.
SDetailEntry ReadDetailEntry(EDetailFill fill, const std::vector<int>& v) {
    SDetailEntry e;
    switch (fill) {
    case EDetailFill::Quality:
    case EDetailFill::TopGrade:
        e.idItem = static_cast<OBJID>(DetailAt(v, 0));
        e.nFirst = DetailAt(v, 1);
        e.nSecond = e.nFirst;
        break;
    case EDetailFill::Addition:
        e.idItem = static_cast<OBJID>(DetailAt(v, 1));
        e.nFirst = DetailAt(v, 2);
        e.nSecond = e.nFirst;
        break;
    default:
        e.idItem = static_cast<OBJID>(DetailAt(v, 1));
        e.nFirst = DetailAt(v, 2);
        e.nSecond = DetailAt(v, 3);
        break;
    }
    return e;
}

// The item's name field, which need not end inside its bytes.
std::string DetailItemName(const CItem& item) {
    return std::string(item.m_szName, strnlen(item.m_szName, sizeof item.m_szName));
}

// Column 2 and the number of a line; pEntry null: the worn item earns
// nothing for the share.
void DetailLineValues(EDetailFill fill, const CItem& item, const SDetailEntry* pEntry,
                      std::string& column, int& nNumber) {
    const int nFirst = pEntry != nullptr ? pEntry->nFirst : 0;
    const int nSecond = pEntry != nullptr ? pEntry->nSecond : 0;
    switch (fill) {
    // The quality text comes from the item, so it shows even when the item earns nothing and the
    // number is 0.
    case EDetailFill::Quality:
        item.CopyQualityText(column);
        nNumber = nSecond;
        break;
    case EDetailFill::Addition:
        // From the item itself, found in the list or not.
        CDlgBattlePowerDetail::MakeNumberText(item.GetPlusLevel(), column, "+", "");
        nNumber = item.GetPlusLevel();
        break;
    case EDetailFill::Sockets:
    case EDetailFill::Triple:
    case EDetailFill::Gems:
        CDlgBattlePowerDetail::MakeNumberText(nFirst, column, "",
                                              CHero::DataSetText(fill == EDetailFill::Sockets
                                                                     ? DETAIL_TEXT_SOCKETS_SUFFIX
                                                                     : DETAIL_TEXT_GEMS_SUFFIX));
        nNumber = nSecond;
        break;
    // Being in the hero's list is the whole answer here: the number is 1 or 0, whatever the entry
    // itself holds.
    case EDetailFill::TopGrade:
        column = CHero::DataSetText(pEntry != nullptr ? DETAIL_TEXT_TOP_GRADE
                                                      : DETAIL_TEXT_NOT_TOP_GRADE);
        nNumber = pEntry != nullptr ? 1 : 0;
        break;
    }
}

} // namespace

// Replaces what out held and returns the same string. A null prefix or suffix counts as empty; 7
// with the prefix "+" gives "+7".
std::string& CDlgBattlePowerDetail::MakeNumberText(int n, std::string& out, const char* pszPrefix,
                                                   const char* pszSuffix) {
    // The checked formatter keeps within the buffer and never splits a
    // double-byte character of the data set's suffix.
    char sz[NUMBER_TEXT_MAX + 1] = "";
    SafeFormat(sz, "%s%d%s", pszPrefix != nullptr ? pszPrefix : "", n,
               pszSuffix != nullptr ? pszSuffix : "");
    out = sz;
    return out;
}

void CDlgBattlePowerDetail::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    BindEach(m_staColumns, {IDC_COLUMN1, IDC_COLUMN2, IDC_COLUMN3});
    DDX_Control(IDC_LIST, m_lstLines);
}

void CDlgBattlePowerDetail::MessageMap() {}

int CDlgBattlePowerDetail::OnInitDialog() {
    SetUpOnce();
    m_lstLines.SetFontColor(LINE_COLOUR);
    AddShown(m_frame, m_staColumns, m_lstLines);
    return 1;
}

void CDlgBattlePowerDetail::OnHidden() {
    // Fill does nothing at kind 0, and the next Open starts with no kind open.
    m_nKind = 0;
}

void CDlgBattlePowerDetail::Open(int nKind) {
    if (!battlepower::OpenKind(*this, m_nKind, nKind, KIND_MAX, {m_pOther, m_pTip}))
        return;
    // Set before Fill, which reads the kind from the member and returns at once when it is out of
    // range.
    m_nKind = nKind;
    Fill();
}

void CDlgBattlePowerDetail::Fill() {
    if (!IsWindowVisible() || m_nKind < 1 || m_nKind > KIND_MAX)
        return;
    const SDetailKind& kind = kDetailKinds[m_nKind - 1];
    m_frame.Title().SetWindowTextA(CHero::DataSetText(kind.idTexts[0]));
    for (std::size_t i = 0; i < m_staColumns.size(); ++i)
        m_staColumns[i].SetWindowTextA(CHero::DataSetText(kind.idTexts[i + 1]));
    // The list is rebuilt from nothing on each call; without this the new lines would follow the
    // old ones.
    m_lstLines.ResetContent();
    CHero::ScoreList map;
    (g_objHero.*kDetailLists[static_cast<std::size_t>(kind.fill)])(map);
    // Only one weapon line is listed, for the hand in use. Each active position other than 5
    // counts as 4, and the chosen one replaces the 4 in the short list, so it is also the key
    // looked up in the map.
    const int nWeapon = g_objHero.GetActiveWeaponPos() == DETAIL_POSITION_WEAPON2
                            ? DETAIL_POSITION_WEAPON2
                            : DETAIL_POSITION_WEAPON;
    std::vector<int> keys;
    for (int k : kDetailShortKeys)
        keys.push_back(k == DETAIL_POSITION_WEAPON ? nWeapon : k);
    if (kind.bLong)
        keys.insert(keys.end(), std::begin(kDetailSubSlotKeys), std::end(kDetailSubSlotKeys));
    for (int nKey : keys) {
        const bool bSubSlot = nKey >= kDetailSubSlotKeys[0];
        std::string position;
        // The four sub-slots share the name of position 9, since their keys from 100 up are map
        // keys and not positions.
        GetSlotName(bSubSlot ? DETAIL_POSITION_TREASURE : nKey, position);
        std::string column;
        int nNumber = 0;
        const CItem* pItem = nullptr;
        SDetailEntry entry;
        const auto it = map.find(nKey);
        if (it != map.end()) {
            entry = ReadDetailEntry(kind.fill, it->second);
            pItem = g_objHero.GetItem(entry.idItem, false);
            // The map names an item the hero cannot find, so the position gets no line at all.
            if (pItem == nullptr)
                continue;
        } else if (bSubSlot) {
            // A sub-slot is listed only when it earns something. A position of the short list goes
            // on without an entry: it shows the worn item with what little applies, or the
            // nothing-worn line when it is empty.
            continue;
        } else {
            pItem = g_objHero.GetEquipment(nKey);
        }
        char szLine[256] = "";
        DWORD dwColour = LINE_COLOUR;
        if (pItem == nullptr) {
            SafeFormat(szLine, kDetailFormatEmpty, position,
                       CHero::DataSetText(DETAIL_TEXT_NOTHING_WORN));
            dwColour = EMPTY_COLOUR;
        } else {
            // The entry is passed only when it came from the map. A null tells DetailLineValues
            // that the worn item earns nothing, which a zeroed entry could not say for the
            // top-grade kind.
            DetailLineValues(kind.fill, *pItem, it != map.end() ? &entry : nullptr, column,
                             nNumber);
            SafeFormat(szLine, kind.pszFormat, position, DetailItemName(*pItem), column, nNumber);
        }
        if (szLine[0] == '\0')
            continue;
        // Inserting at the current count appends, which keeps the order of keys. The colour
        // belongs to the row, so it is set with the index the insertion returned.
        const int nRow = m_lstLines.InsertString(m_lstLines.GetCount(), szLine);
        m_lstLines.SetItemColor(nRow, dwColour);
    }
}
