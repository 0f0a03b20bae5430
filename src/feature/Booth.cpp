/*
 * Runs the hero's own booth: goods move from the hero into booth entries while they are on sale,
 * and go back through the host when they are withdrawn or the booth closes. Adding and removing
 * take two calls: with bSend set a method only sends the request, and with bSend 0 it applies the
 * change to the list. A sale copies what it needs into a sale record before the entry is
 * destroyed. Windows learn of changes through posted commands, and without a host no goods can be
 * listed.
 */
#include "feature/Booth.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/gametext/DataSetText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgBooth.h"
#include "network/msg/MsgTalk.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Not owned here. It is null until SetBoothHost is called, and null is treated as having no hero.
IBoothHost* g_pBoothHost = nullptr;

constexpr int BOOTHKIND_ITEM_REMOVE = 1;
constexpr std::size_t kCryMaxBytes = 64;
constexpr std::uint32_t kCryReceiverText = 100026;
constexpr std::uint32_t kCryColour = 0xffffff;
constexpr std::uint16_t kCryChannel = 2104;
constexpr std::uint32_t kTextSoldMoney = 250185;
constexpr std::uint32_t kTextSoldEmoney = 250187;
constexpr std::uint32_t kColourOther = 0xac4a38;
constexpr std::uint32_t kColourPhantling = 0xffffff;
constexpr int kBoothMapFlag = 0x10;

// Widened before the shift, since shifting a 32-bit value by 32 is undefined. Low 5 and high 1
// give 4294967301.
std::uint64_t Join(std::uint32_t dwLow, std::uint32_t dwHigh) {
    return static_cast<std::uint64_t>(dwHigh) << 32 | dwLow;
}

// Lists an object the host hands over, at its price in the first or the
// second currency; a full booth, or an object the host keeps, lists nothing.
template <class Take>
void ListTaken(std::vector<BoothEntry>& entries, std::uint32_t nKind, std::uint32_t dwPriceLow,
               std::uint32_t dwPriceHigh, int bEmoney, Take take) {
    // Tested before take runs, so a full booth leaves the object with the host instead of taking
    // it and having nowhere to put it.
    if (!ListHasRoom(entries.size(), "booth"))
        return;
    BoothEntry entry;
    (bEmoney ? entry.price2 : entry.price) = Join(dwPriceLow, dwPriceHigh);
    entry.kind = nKind;
    if (take(entry))
        entries.push_back(std::move(entry));
}

// True for an item sold in either currency; the other sale kinds are handled as Phantlings.
bool IsItemSaleKind(int nKind) {
    return nKind == BOOTHKIND_ITEM || nKind == BOOTHKIND_ITEM_SECOND;
}

// Copies at most size - 1 bytes, never half a double-byte character.
void CopyName(char* pszDest, std::size_t nSize, const char* pszSrc) {
    std::size_t n = 0;
    const std::size_t nLen = pszSrc != nullptr ? std::strlen(pszSrc) : 0;
    while (n < nLen) {
        // A lead byte and its trail byte count as one step. With a size of 8 and 6 bytes accepted,
        // a double-byte character would need 8 of the 7 usable bytes, so it is left out whole. A
        // lead byte that ends the text counts as a single byte.
        const std::size_t step = IsDBCSLeadByte(pszSrc[n]) && n + 1 < nLen ? 2 : 1;
        if (n + step > nSize - 1)
            break;
        n += step;
    }
    // Skipping the empty copy keeps a null source away from memcpy; a null name becomes an empty
    // string.
    if (n > 0)
        std::memcpy(pszDest, pszSrc, n);
    pszDest[n] = '\0';
}

} // namespace

// The last decimal digit of the type picks the colour: a type ending in 3 gives 0xe804fd, while
// one ending in 0 or in 5 to 9 gives dwOther.
std::uint32_t BoothItemColour(std::uint32_t idType, std::uint32_t dwOther) {
    switch (idType % 10) {
    case 1:
        return 0x5e87ca;
    case 2:
        return 0x00ff00;
    case 3:
        return 0xe804fd;
    case 4:
        return 0xebe57f;
    default:
        return dwOther;
    }
}

void SetBoothHost(IBoothHost* pHost) {
    g_pBoothHost = pHost;
}

IBoothHost* GetBoothHost() {
    return g_pBoothHost;
}

BoothEntry::BoothEntry() = default;
BoothEntry::~BoothEntry() = default;
BoothEntry::BoothEntry(BoothEntry&&) noexcept = default;
BoothEntry& BoothEntry::operator=(BoothEntry&&) noexcept = default;

// An entry whose object has been moved away answers 0.
std::uint32_t BoothEntry::GetId() const {
    if (pItem)
        return pItem->GetID();
    return pPhantling ? pPhantling->GetID() : 0;
}

const char* BoothEntry::GetName() const {
    if (pItem)
        return pItem->m_szName;
    return pPhantling ? pPhantling->GetShownName() : "";
}

CBooth::CBooth() = default;

CBooth::~CBooth() = default;

// The flag alone is not enough: the current map must allow booths too, so the booth reads as
// closed on another kind of map even before Close is called.
bool CBooth::IsOpen() const {
    IGamemap* pMap = QueryDefaultGamemap();
    return m_bOpen != 0 && pMap != nullptr && (pMap->GetMapType() & kBoothMapFlag) != 0;
}

const BoothEntry* CBooth::GetEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetEntryAmount())
        return nullptr;
    return &m_vecEntry[static_cast<std::size_t>(nIndex)];
}

// Null means that there is no such entry; an entry that holds no object gives "" instead.
const char* CBooth::GetEntryName(int nIndex) const {
    const BoothEntry* pEntry = GetEntry(nIndex);
    return pEntry != nullptr ? pEntry->GetName() : nullptr;
}

std::uint32_t CBooth::GetEntryColor(int nIndex) const {
    const BoothEntry* pEntry = GetEntry(nIndex);
    if (pEntry == nullptr)
        return kColourOther;
    if (pEntry->kind == BOOTHENTRY_PHANTLING)
        return kColourPhantling;
    return pEntry->pItem ? BoothItemColour(pEntry->pItem->GetType(), kColourOther) : kColourOther;
}

// Kind and id must both match, because an item and a Phantling may carry the same id. Returns -1
// when nothing matches.
int CBooth::FindEntry(std::uint32_t id, std::uint32_t kind) const {
    for (std::size_t i = 0; i < m_vecEntry.size(); ++i)
        if (m_vecEntry[i].kind == kind && m_vecEntry[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}

// The index must be valid. An object still in the entry is destroyed with it, and later entries
// move down by one, so indexes and references taken before are stale.
void CBooth::RemoveEntry(std::size_t nIndex) {
    m_vecEntry.erase(m_vecEntry.begin() + static_cast<std::ptrdiff_t>(nIndex));
}

// Each object moves to the hero before the entry goes, so it never has two
// owners; without a hero (or on a reset) it is deleted with the entry.
void CBooth::HandBackAll(bool bDelete) {
    // The whole list is taken out first, so the booth is already empty while the host receives the
    // goods.
    std::vector<BoothEntry> entries = std::move(m_vecEntry);
    m_vecEntry.clear();
    if (bDelete || g_pBoothHost == nullptr)
        return;
    for (BoothEntry& entry : entries)
        HandBack(entry);
}

// Empties the entry but leaves it in the list; DelEntry erases it afterwards, and HandBackAll
// drops its whole local list.
void CBooth::HandBack(BoothEntry& entry) {
    if (entry.pItem) {
        if (g_pBoothHost != nullptr)
            g_pBoothHost->ReturnItem(std::move(entry.pItem));
    } else if (entry.pPhantling) {
        // Read before the move, which can leave the pointer null.
        const std::uint32_t id = entry.pPhantling->GetID();
        if (g_pBoothHost != nullptr)
            g_pBoothHost->ReturnPhantling(std::move(entry.pPhantling));
        PostCmdToMainWnd(UICMD_PHANTLING_HOST_UPDATE, static_cast<int>(id));
    }
}

// nListCmd names the hero's list that changed as well; 0 means none did, as after a sale, when the
// good does not come back.
void CBooth::PostOwnBoothChanged(int nListCmd) {
    PostCmdToMainWnd(UICMD_OWN_BOOTH_CHANGED, static_cast<int>(m_nNumber));
    if (nListCmd != 0)
        PostCmdToMainWnd(nListCmd, 0);
    PostCmdToMainWnd(UICMD_BOOTH_SETTLE_REFRESH, 0);
}

void CBooth::SendRequest(int nAction, std::uint32_t idGoods, int nKind, std::uint32_t dwPriceLow,
                         std::uint32_t dwPriceHigh, std::uint32_t nNumber) const {
    CMsgBooth msg;
    // A close request carries booth id 0, whatever booth was last in use.
    if (msg.Create(nAction, nAction == BOOTHACT_CLOSED ? 0 : m_idBooth, idGoods, nKind, dwPriceLow,
                   dwPriceHigh, 0, 0, nNumber))
        msg.Send();
}

// Works in two steps. With bSend the wanted booth is noted, marked closed and asked for; the call
// with bSend 0 then opens it, provided the host can go to the role. True comes back even when the
// booth stays closed, so callers must ask IsOpen.
bool CBooth::Open(std::uint32_t idBooth, std::uint32_t nNumber, int bSend) {
    // Goods left from an earlier booth go back to the hero first, so they are not carried into the
    // new one.
    HandBackAll(false);
    if (bSend) {
        m_nNumber = nNumber;
        m_idBooth = idBooth;
        m_bOpen = 0;
        SendRequest(BOOTHACT_OPEN, 0, 0, 0, 0, 0);
        return true;
    }
    // The role the request asked for, not the one the answer names; an
    // answer we never asked for (the general action's) names its own. A role
    // that left the view leaves the booth closed.
    const std::uint32_t idRole = m_idBooth != 0 ? m_idBooth : idBooth;
    if (g_pBoothHost == nullptr || !g_pBoothHost->GoToBoothRole(idRole)) {
        LogMsg("booth: role %u not in view, booth stays closed", static_cast<unsigned>(idRole));
        PostCmdToMainWnd(UICMD_BOOTH_STALL_END, 0);
        return true;
    }
    // Later requests use the id given in this call, even if the host was sent to the role asked
    // for earlier.
    m_idBooth = idBooth;
    m_nNumber = nNumber;
    m_bOpen = 1;
    m_dwOpenTime = timeGetTime();
    return true;
}

void CBooth::Close() {
    // Asked before m_bOpen is cleared below, after which IsOpen would answer false.
    if (IsOpen())
        PostCmdToMainWnd(UICMD_BOOTH_SETTLE_LOAD, 0);
    HandBackAll(false);
    m_idBooth = 0;
    m_bOpen = 0;
    m_strCry.clear();
    if (g_pBoothHost != nullptr)
        g_pBoothHost->SetHeroBoothCry("");
    // m_nNumber is not cleared with the id, so the command can still name the booth that closed.
    PostCmdToMainWnd(UICMD_OWN_BOOTH_CHANGED, static_cast<int>(m_nNumber));
    PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
    // Sent even when the booth was not open.
    SendRequest(BOOTHACT_CLOSED, 0, 0, 0, 0, 0);
    m_bTimed = 0;
}

// Unlike Close, this deletes the listed goods instead of returning them, and posts no commands of
// its own to the windows. The sale records survive both.
void CBooth::Reset() {
    HandBackAll(true);
    m_idBooth = 0;
    m_bOpen = 0;
    m_strCry.clear();
    if (g_pBoothHost != nullptr)
        g_pBoothHost->SetHeroBoothCry("");
    SendRequest(BOOTHACT_CLOSED, 0, 0, 0, 0, 0);
    m_bTimed = 0;
}

void CBooth::AddItem(std::uint32_t idItem, std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh,
                     int bSend, int bEmoney) {
    CItem* pItem = g_pBoothHost != nullptr ? g_pBoothHost->FindBagItem(idItem) : nullptr;
    if (bSend) {
        // A restricted item is never offered, quietly: the bag shows why.
        if (pItem == nullptr || (pItem->m_ucRestrict & 4) != 0)
            return;
        // The item stays in the bag for now; it moves into the booth only in the call with bSend
        // 0.
        SendRequest(BOOTHACT_ADDED, idItem, bEmoney ? BOOTHKIND_ITEM_SECOND : BOOTHKIND_ITEM,
                    dwPriceLow, dwPriceHigh, 0);
        return;
    }
    // A non-null pItem proves that the host is set, which is why the lambda uses it without a
    // test.
    if (pItem != nullptr)
        ListTaken(m_vecEntry, BOOTHENTRY_ITEM, dwPriceLow, dwPriceHigh, bEmoney,
                  [idItem](BoothEntry& entry) {
                      entry.pItem = g_pBoothHost->TakeBagItem(idItem);
                      return entry.pItem != nullptr;
                  });
    // Posted even when nothing was listed, so the windows refresh in either case.
    PostOwnBoothChanged(UICMD_ITEMS_CHANGED);
}

// Follows the same two steps as AddItem, but has no restriction to test before asking.
void CBooth::AddPhantling(std::uint32_t idPhantling, std::uint32_t dwPriceLow,
                          std::uint32_t dwPriceHigh, int bSend, int bEmoney) {
    CPhantling* pPhantling =
        g_pBoothHost != nullptr ? g_pBoothHost->FindOwnPhantling(idPhantling) : nullptr;
    if (bSend) {
        if (pPhantling == nullptr)
            return;
        SendRequest(BOOTHACT_ADDED, idPhantling,
                    bEmoney ? BOOTHKIND_PHANTLING_SECOND : BOOTHKIND_PHANTLING, dwPriceLow,
                    dwPriceHigh, 0);
        return;
    }
    if (pPhantling != nullptr)
        ListTaken(m_vecEntry, BOOTHENTRY_PHANTLING, dwPriceLow, dwPriceHigh, bEmoney,
                  [idPhantling](BoothEntry& entry) {
                      entry.pPhantling = g_pBoothHost->TakeOwnPhantling(idPhantling);
                      return entry.pPhantling != nullptr;
                  });
    // The row clears the line-up slot; the Phantling is already here.
    PostCmdToMainWnd(UICMD_PHANTLING_REMOVED, static_cast<int>(idPhantling));
    PostOwnBoothChanged(UICMD_PHANTLING_LIST_CHANGED);
}

bool CBooth::DelItem(std::uint32_t idItem, int bSend) {
    return DelEntry(idItem, BOOTHENTRY_ITEM, BOOTHKIND_ITEM_REMOVE, bSend, UICMD_ITEMS_CHANGED);
}

bool CBooth::DelPhantling(std::uint32_t idPhantling, int bSend) {
    return DelEntry(idPhantling, BOOTHENTRY_PHANTLING, BOOTHKIND_PHANTLING_REMOVE, bSend,
                    UICMD_PHANTLING_LIST_CHANGED);
}

bool CBooth::DelEntry(std::uint32_t id, int nEntryKind, int nRemoveKind, int bSend, int nListCmd) {
    if (bSend) {
        // Sent without looking the id up. The entry stays listed until the call with bSend 0 takes
        // it out.
        SendRequest(BOOTHACT_REMOVED, id, nRemoveKind, 0, 0, m_nNumber);
        return true;
    }
    const int nIndex = FindEntry(id, nEntryKind);
    if (nIndex < 0)
        return false;
    // The object must leave the entry before RemoveEntry, which would otherwise delete it. Without
    // a host it stays in the entry and is deleted there.
    HandBack(m_vecEntry[static_cast<std::size_t>(nIndex)]);
    RemoveEntry(static_cast<std::size_t>(nIndex));
    PostOwnBoothChanged(nListCmd);
    return true;
}

void CBooth::OnItemSold(std::uint32_t idItem, int nKind, std::uint32_t dwPriceLow,
                        std::uint32_t dwPriceHigh) {
    OnSold(idItem, BOOTHENTRY_ITEM, nKind, dwPriceLow, dwPriceHigh);
}

void CBooth::OnPhantlingSold(std::uint32_t idPhantling, int nKind, std::uint32_t dwPriceLow,
                             std::uint32_t dwPriceHigh) {
    OnSold(idPhantling, BOOTHENTRY_PHANTLING, nKind, dwPriceLow, dwPriceHigh);
}

void CBooth::OnSold(std::uint32_t id, int nEntryKind, int nKind, std::uint32_t dwPriceLow,
                    std::uint32_t dwPriceHigh) {
    const int nIndex = FindEntry(id, nEntryKind);
    if (nIndex < 0)
        return;
    // A reference into the list, so the sale record and the chat line must both be made before
    // RemoveEntry destroys the entry.
    const BoothEntry& entry = m_vecEntry[static_cast<std::size_t>(nIndex)];
    const void* pGood = entry.pItem ? static_cast<const void*>(entry.pItem.get())
                                    : static_cast<const void*>(entry.pPhantling.get());
    // The record takes the price passed in, while the chat line below shows the price stored in
    // the entry.
    AddSaleRecord(pGood, id, nKind, dwPriceLow, dwPriceHigh);
    char line[CHAT_MSG_FORMAT_SIZE];
    SafeFormatN(line, sizeof line, DataSetText(entry.IsEmoney() ? kTextSoldEmoney : kTextSoldMoney),
                entry.GetName(), entry.GetPrice());
    g_objChatMsgList.AddMsg(line, CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
    // The sold good is deleted here and not handed back, since it no longer belongs to the hero.
    RemoveEntry(static_cast<std::size_t>(nIndex));
    PostOwnBoothChanged(0);
}

// pObject must point to a CItem for the item sale kinds and to a CPhantling for the others,
// because nKind alone decides the cast. The pointer returned is good only until the next record is
// added or the records are cleared.
const BoothSaleRecord* CBooth::AddSaleRecord(const void* pObject, std::uint32_t id, int nKind,
                                             std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh) {
    if (pObject == nullptr || id == 0 || !ListHasRoom(m_vecSale.size(), "booth sale"))
        return nullptr;
    BoothSaleRecord rec;
    const bool bItem = IsItemSaleKind(nKind);
    rec.bItem = bItem ? 1 : 0;
    // 1 for a sale in the first currency and 0 for the second; GetSaleTotal sorts by this.
    rec.bMoney = nKind == BOOTHKIND_ITEM || nKind == BOOTHKIND_PHANTLING ? 1 : 0;
    rec.price = Join(dwPriceLow, dwPriceHigh);
    const char* pszName = nullptr;
    if (bItem) {
        const auto* pItem = static_cast<const CItem*>(pObject);
        rec.idType = pItem->GetType();
        pszName = pItem->m_szName;
    } else {
        pszName = static_cast<const CPhantling*>(pObject)->GetShownName();
    }
    // The name is copied because the good itself is gone once the sale is done.
    CopyName(rec.szName, sizeof rec.szName, pszName);
    m_vecSale.push_back(rec);
    return &m_vecSale.back();
}

const BoothSaleRecord* CBooth::GetSaleRecord(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetSaleRecordAmount())
        return nullptr;
    return &m_vecSale[static_cast<std::size_t>(nIndex)];
}

std::uint32_t CBooth::GetSaleRecordColor(int nIndex) const {
    const BoothSaleRecord* pRec = GetSaleRecord(nIndex);
    if (pRec == nullptr)
        return kColourOther;
    return pRec->bItem != 0 ? BoothItemColour(pRec->idType, kColourOther) : kColourPhantling;
}

// Adds up one currency at a time. With sales of 100 and 50 in the first and 5 in the second, true
// gives 150 and false gives 5.
std::uint64_t CBooth::GetSaleTotal(bool bMoney) const {
    std::uint64_t total = 0;
    for (const BoothSaleRecord& rec : m_vecSale)
        if ((rec.bMoney != 0) == bMoney)
            total += rec.price;
    return total;
}

// The opening time goes too, although the booth itself stays open.
void CBooth::ClearSaleRecords() {
    m_vecSale.clear();
    m_dwOpenTime = 0;
}

// Replaces any earlier grant: the hours count from this call and are not added to what was left.
void CBooth::SetTimer(int nHours) {
    m_nTimerHours = nHours;
    m_dwTimerStart = timeGetTime();
    m_bTimed = 1;
}

int CBooth::GetRemainingMinutes() const {
    // Negative once the rented time is over; counted in 64 bits so a long
    // grant never overflows.
    const std::int64_t granted = static_cast<std::int64_t>(m_nTimerHours) * 60;
    // Milliseconds become whole minutes, rounded down: with 2 hours granted and 90 seconds gone,
    // 120 - 1 leaves 119.
    const std::int64_t elapsed = (timeGetTime() - m_dwTimerStart) / 60000;
    return static_cast<int>(std::clamp<std::int64_t>(granted - elapsed, std::int64_t{INT32_MIN},
                                                     std::int64_t{INT32_MAX}));
}

void CBooth::SetCryText(const char* pszText, const char* pszSpeaker) {
    // The cry input takes no more; a longer text is not a cry.
    if (pszText == nullptr || std::strlen(pszText) > kCryMaxBytes)
        return;
    // Reached with 64 bytes at most; a refused text leaves the former cry in place.
    m_strCry = pszText;
    CMsgTalk msg;
    if (msg.Create(pszSpeaker, DataSetText(kCryReceiverText), m_strCry.c_str(), nullptr, kCryColour,
                   kCryChannel, 0, 0))
        msg.Send();
    // The cry is shown on the hero whether or not the talk message could be built and sent.
    if (g_pBoothHost != nullptr)
        g_pBoothHost->SetHeroBoothCry(m_strCry.c_str());
}
