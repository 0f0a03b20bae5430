/*
 * Holds the goods of a booth the hero looks at, follows the changes made to them and checks a
 * purchase before it is requested. Opening empties the view first, then goods are appended
 * unpriced, priced by id and kind, and taken out when withdrawn or sold. The item and Phantling
 * calls are thin wrappers that pass a kind to shared code, so an item and a Phantling with the
 * same id stay apart. Changes to the list or its prices post a window command carrying the booth
 * number. Buying only sends a request; the entry stays listed until a sale or removal is reported.
 */
#include "feature/BoothView.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "foundation/gametext/DataSetText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgBooth.h"

#include <utility>

namespace {

constexpr std::uint32_t TEXT_BOOTH_TITLE = 100124;
constexpr std::uint32_t TEXT_BOUGHT_MONEY = 250186;
constexpr std::uint32_t TEXT_BOUGHT_EMONEY = 250188;
constexpr std::uint32_t TEXT_BAG_FULL = 250103;
constexpr std::uint32_t TEXT_GOOD_GONE = 100044;
constexpr std::uint32_t TEXT_NO_MONEY = 100075;
constexpr std::uint32_t TEXT_NO_EMONEY = 100076;
// The check is "at least", so 39 items in the bag still allow a purchase and 40 refuse it.
constexpr int kBagLimit = 40;

void Refuse(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// High 1 and low 5 give 4294967301.
std::uint64_t JoinPrice(std::uint32_t dwLow, std::uint32_t dwHigh) {
    return static_cast<std::uint64_t>(dwHigh) << 32 | dwLow;
}

} // namespace

CBoothView::CBoothView() = default;

// Members die in reverse order of declaration, so the title would go before the goods; clearing
// here deletes the goods while the whole view still exists. Unlike Clear, it posts nothing.
CBoothView::~CBoothView() {
    m_vecEntry.clear();
}

// Clear also resets the long-term flag and the title, so a caller that wants either must set it
// after this call. The goods are requested only for number 0 with a host installed and the role in
// view; otherwise the ids are kept and nothing is sent. The result is 1 in every case.
int CBoothView::Open(std::uint32_t idBooth, std::uint32_t nNumber) {
    Clear();
    m_idBooth = idBooth;
    m_nNumber = nNumber;
    IBoothHost* pHost = GetBoothHost();
    const char* pszName = nNumber == 0 && pHost != nullptr ? pHost->GetRoleName(idBooth) : nullptr;
    if (pszName != nullptr) {
        CMsgBooth msg;
        if (msg.Create(BOOTHACT_VIEW, idBooth, 0, 0, 0, 0, 0, 0, 0))
            msg.Send();
        SetTitle(pszName);
    }
    return 1;
}

void CBoothView::Clear() {
    m_bLongTerm = 0;
    m_vecEntry.clear();
    m_strTitle.clear();
    m_idBooth = 0;
    m_nNumber = 0;
    // Posts 0 rather than the old number, which is already gone by now, and does so even when the
    // view was empty.
    PostCmdToMainWnd(UICMD_BOOTH_VIEW_CHANGED, 0);
}

// A null name leaves the present title as it was.
void CBoothView::SetTitle(const char* pszName) {
    if (pszName == nullptr)
        return;
    m_strTitle = pszName;
    m_strTitle += DataSetText(TEXT_BOOTH_TITLE);
}

void CBoothView::PostChanged() const {
    PostCmdToMainWnd(UICMD_BOOTH_VIEW_CHANGED, static_cast<int>(m_nNumber));
}

const BoothEntry* CBoothView::GetEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetEntryAmount())
        return nullptr;
    return &m_vecEntry[static_cast<std::size_t>(nIndex)];
}

int CBoothView::FindFirst(std::uint32_t id, std::uint32_t kind) const {
    for (std::size_t i = 0; i < m_vecEntry.size(); ++i)
        if (m_vecEntry[i].kind == kind && m_vecEntry[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}

// Counts down with an unsigned index: the test compares before the decrement, so the body sees
// size - 1 down to 0 and an empty list is skipped without wrapping.
int CBoothView::FindLast(std::uint32_t id, std::uint32_t kind) const {
    for (std::size_t i = m_vecEntry.size(); i-- > 0;)
        if (m_vecEntry[i].kind == kind && m_vecEntry[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}

const BoothEntry* CBoothView::Find(std::uint32_t id, std::uint32_t kind) const {
    // A miss gives -1, which GetEntry's range check turns into null.
    return GetEntry(FindFirst(id, kind));
}

// The view keeps ownership; the pointer is good only until the entry is removed, replaced or
// cleared.
CItem* CBoothView::FindItem(std::uint32_t idItem) const {
    const BoothEntry* pEntry = Find(idItem, BOOTHENTRY_ITEM);
    return pEntry != nullptr ? pEntry->pItem.get() : nullptr;
}

// An entry holding neither object is dropped here, which is how a null item or Phantling handed to
// the add calls ends.
void CBoothView::Append(BoothEntry entry) {
    if (!entry.pItem && !entry.pPhantling)
        return;
    // Must run before the move below, because the id is read from the object the entry still owns.
    // When an earlier entry is found, its removal posts a change of its own.
    DelLast(entry.GetId(), entry.kind);
    if (!ListHasRoom(m_vecEntry.size(), "booth view"))
        return;
    m_vecEntry.push_back(std::move(entry));
    PostChanged();
}

void CBoothView::AddItem(std::unique_ptr<CItem> pItem) {
    BoothEntry entry;
    entry.kind = BOOTHENTRY_ITEM;
    entry.pItem = std::move(pItem);
    Append(std::move(entry));
}

void CBoothView::AddPhantling(std::unique_ptr<CPhantling> pPhantling) {
    BoothEntry entry;
    entry.kind = BOOTHENTRY_PHANTLING;
    entry.pPhantling = std::move(pPhantling);
    Append(std::move(entry));
}

void CBoothView::DelLast(std::uint32_t id, std::uint32_t kind) {
    const int nIndex = FindLast(id, kind);
    if (nIndex < 0)
        return;
    m_vecEntry.erase(m_vecEntry.begin() + nIndex);
    PostChanged();
}

void CBoothView::DelItem(std::uint32_t idItem) {
    DelLast(idItem, BOOTHENTRY_ITEM);
}

void CBoothView::DelPhantling(std::uint32_t idPhantling) {
    DelLast(idPhantling, BOOTHENTRY_PHANTLING);
}

// Walks the whole list instead of stopping at the first match, and posts once per entry priced.
// Only the chosen currency's field is written; the other keeps its value.
void CBoothView::SetPrice(std::uint32_t id, std::uint32_t kind, std::uint64_t price, bool bEmoney) {
    for (BoothEntry& entry : m_vecEntry) {
        if (entry.kind != kind || entry.GetId() != id)
            continue;
        (bEmoney ? entry.price2 : entry.price) = price;
        PostChanged();
    }
}

void CBoothView::SetItemPrice(std::uint32_t idItem, std::uint32_t dwPriceLow,
                              std::uint32_t dwPriceHigh, bool bEmoney) {
    SetPrice(idItem, BOOTHENTRY_ITEM, JoinPrice(dwPriceLow, dwPriceHigh), bEmoney);
}

void CBoothView::SetPhantlingPrice(std::uint32_t idPhantling, std::uint32_t dwPriceLow,
                                   std::uint32_t dwPriceHigh, bool bEmoney) {
    SetPrice(idPhantling, BOOTHENTRY_PHANTLING, JoinPrice(dwPriceLow, dwPriceHigh), bEmoney);
}

// Does nothing for a good that is not listed, not even the chat line. Other players' purchases
// remove the entry silently.
void CBoothView::OnSold(std::uint32_t id, std::uint32_t kind, bool bMine) {
    const int nIndex = FindLast(id, kind);
    if (nIndex < 0)
        return;
    const BoothEntry& entry = m_vecEntry[static_cast<std::size_t>(nIndex)];
    if (bMine) {
        char line[CHAT_MSG_FORMAT_SIZE];
        // The text is chosen by the same test GetPrice uses, so the currency named and the amount
        // shown agree. The line has to be built before the erase, which destroys the entry the
        // name and price are read from.
        SafeFormatN(line, sizeof line,
                    DataSetText(entry.price2 != 0 ? TEXT_BOUGHT_EMONEY : TEXT_BOUGHT_MONEY),
                    entry.GetPrice(), entry.GetName());
        g_objChatMsgList.AddMsg(line, CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
    }
    m_vecEntry.erase(m_vecEntry.begin() + nIndex);
    PostChanged();
}

void CBoothView::OnItemSold(std::uint32_t idItem, bool bMine) {
    OnSold(idItem, BOOTHENTRY_ITEM, bMine);
}

void CBoothView::OnPhantlingSold(std::uint32_t idPhantling, bool bMine) {
    OnSold(idPhantling, BOOTHENTRY_PHANTLING, bMine);
}

// The order of checks decides which refusal is shown: a full bag is reported before a missing
// good, and both before a short purse. Phantlings skip the bag check.
void CBoothView::Buy(std::uint32_t id, std::uint32_t kind, int nKind, std::uint32_t dwPriceLow,
                     std::uint32_t dwPriceHigh) {
    IBoothHost* pHost = GetBoothHost();
    if (kind == BOOTHENTRY_ITEM && pHost != nullptr && pHost->GetBagItemAmount() >= kBagLimit) {
        Refuse(TEXT_BAG_FULL);
        return;
    }
    const BoothEntry* pEntry = Find(id, kind);
    if (pEntry == nullptr) {
        Refuse(TEXT_GOOD_GONE);
        return;
    }
    // Without a host the purse counts as empty, so a good with a price above 0 in the currency
    // checked is refused. With 500 money, a price of 500 passes and 501 does not.
    const std::uint64_t money = pHost != nullptr ? pHost->GetMoney() : 0;
    const std::uint64_t emoney = pHost != nullptr ? pHost->GetEmoney() : 0;
    if (kind == BOOTHENTRY_ITEM) {
        if (nKind == BOOTHKIND_ITEM && money < pEntry->price) {
            Refuse(TEXT_NO_MONEY);
            return;
        }
        if (nKind == BOOTHKIND_ITEM_SECOND && emoney < pEntry->price2) {
            Refuse(TEXT_NO_EMONEY);
            return;
        }
    } else if (nKind == BOOTHKIND_PHANTLING) {
        if (money < pEntry->price) {
            Refuse(TEXT_NO_MONEY);
            return;
        }
    } else if (emoney < pEntry->price2) {
        Refuse(TEXT_NO_EMONEY);
        return;
    }
    CMsgBooth msg;
    if (msg.Create(BOOTHACT_SOLD, m_idBooth, id, nKind, dwPriceLow, dwPriceHigh, 0, m_bLongTerm,
                   m_nNumber))
        msg.Send();
}

void CBoothView::BuyItem(std::uint32_t idItem, int nKind, std::uint32_t dwPriceLow,
                         std::uint32_t dwPriceHigh) {
    Buy(idItem, BOOTHENTRY_ITEM, nKind, dwPriceLow, dwPriceHigh);
}

void CBoothView::BuyPhantling(std::uint32_t idPhantling, int nKind, std::uint32_t dwPriceLow,
                              std::uint32_t dwPriceHigh) {
    Buy(idPhantling, BOOTHENTRY_PHANTLING, nKind, dwPriceLow, dwPriceHigh);
}
