// The hero's item lists as the item records change them, and the names the
// name records ask it to watch for.
#include "feature/Item.h"
#include "foundation/GlobalFunc.h"
#include "foundation/ListBound.h"
#include "role/Hero.h"

#include <algorithm>
#include <climits>
#include <cstring>

// Holds the hero's items in owning lists (the bag, a second list, the worn equipment and the
// sub-slot treasures) and finds them by id, type or index. A record coming in is first matched by
// id: a held item is updated in place and the new object dropped, otherwise the list takes
// ownership. The Take methods hand that ownership to the caller, while the finders lend a pointer
// that lasts as long as the item stays held. Methods that change worn items finish with
// RebuildGrantedMagic. A small table of watched names is kept here too.
int g_nPing = 0;

namespace {

using ItemList = std::deque<std::unique_ptr<CItem>>;

// Equipment positions count from 1, so position 11 is index 10 of the array.
constexpr int POSITION_AMOUNT = 11;
constexpr int SUBSLOT_AMOUNT = 4;
// Consumables: the only items the bag stacks by merging.
constexpr std::uint32_t MINING_TOOL_KIND = 562;

CItem* FindIn(const ItemList& list, OBJID id) {
    for (const std::unique_ptr<CItem>& p : list)
        if (p && p->GetID() == id)
            return p.get();
    return nullptr;
}

// The pointer is moved out before the erase, because erasing an element that still owned the item
// would destroy it. An unknown id gives null and leaves the list as it was.
std::unique_ptr<CItem> TakeFrom(ItemList& list, OBJID id) {
    auto it = std::find_if(list.begin(), list.end(),
                           [id](const std::unique_ptr<CItem>& p) { return p && p->GetID() == id; });
    if (it == list.end())
        return nullptr;
    std::unique_ptr<CItem> pItem = std::move(*it);
    list.erase(it);
    return pItem;
}

// A newer record of an item the list holds: the held object takes the
// values that change while the item exists.
void TakeRecordValues(CItem& held, const CItem& fresh) {
    // The held object stays at its address, so pointers lent out earlier remain good. The extra
    // value and the status are not copied here; AddBagItem does that itself.
    held.m_usDurability = fresh.m_usDurability;
    held.m_usMaxDurability = fresh.m_usMaxDurability;
    held.m_nAmount = fresh.m_nAmount;
    held.m_ucGem[0] = fresh.m_ucGem[0];
    held.m_ucGem[1] = fresh.m_ucGem[1];
    held.m_dwStoredExp = fresh.m_dwStoredExp;
    held.m_strDesc = fresh.m_strDesc;
}

// An amount of zero or less stands for a single item, so sums and merge checks count it as 1.
int StackAmount(const CItem& item) {
    return item.m_nAmount > 0 ? item.m_nAmount : 1;
}

} // namespace

CItem* CHero::FindBagItem(OBJID id) const {
    return FindIn(m_dequeBag, id);
}

std::unique_ptr<CItem> CHero::TakeBagItem(OBJID id) {
    return TakeFrom(m_dequeBag, id);
}

// True means that the bag took a new entry. Null, an update of a held item and a full bag all give
// false, and the passed object is then destroyed with the parameter.
bool CHero::AddBagItem(std::unique_ptr<CItem> pItem) {
    if (!pItem)
        return false;
    // A record of a held item takes no place, so a full bag still takes it.
    if (CItem* pHeld = FindBagItem(pItem->GetID())) {
        TakeRecordValues(*pHeld, *pItem);
        pHeld->m_nExtra = pItem->m_nExtra;
        pHeld->m_ucStatus = pItem->m_ucStatus;
        return false;
    }
    // The server never fills a bag past its 40 places; a record that would
    // is not taken.
    if (!ListHasRoom(m_dequeBag.size(), BAG_ITEM_LIMIT, "bag"))
        return false;
    if (pItem->GetPosition() == ITEM_POSITION_CONSUMABLE && pItem->m_nAmount < pItem->m_ucCount) {
        // The fullest stack would overflow first; the smallest one that still
        // takes the whole new stack is asked for.
        const CItem* pTarget = nullptr;
        // With a limit of 10 and a new stack of 3, held stacks of 8, 5 and 2 compare as follows: 8
        // is skipped because 11 exceeds 10, 5 fits, and 2 replaces it as the smaller.
        for (const std::unique_ptr<CItem>& p : m_dequeBag) {
            if (p->GetType() != pItem->GetType() ||
                p->m_ucCount < StackAmount(*p) + StackAmount(*pItem))
                continue;
            if (pTarget == nullptr || StackAmount(*p) < StackAmount(*pTarget))
                pTarget = p.get();
        }
        // MergeItems only sends the request. The amounts here stay unchanged and the new stack
        // still gets its own entry below.
        if (pTarget != nullptr)
            MergeItems(pItem->GetID(), pTarget->GetID());
    }
    // The move empties pItem, so every use of it has to come before this.
    m_dequeBag.push_back(std::move(pItem));
    return true;
}

CItem* CHero::GetItemByType(std::uint32_t idType) const {
    for (const std::unique_ptr<CItem>& p : m_dequeBag)
        if (p->GetType() == idType)
            return p.get();
    return nullptr;
}

// The bag is searched before the worn items. The second list is left out; FindItem covers that one
// too.
CItem* CHero::GetItem(OBJID id, bool bBagOnly) const {
    if (CItem* p = FindBagItem(id))
        return p;
    return bBagOnly ? nullptr : GetEquipmentById(id);
}

// Looks through the equipment first, then the sub-slots. Id 0 names no item and is refused at
// once.
CItem* CHero::GetEquipmentById(OBJID id) const {
    if (id == 0)
        return nullptr;
    for (const std::unique_ptr<CItem>& p : m_apEquipment)
        if (p && p->GetID() == id)
            return p.get();
    for (CItem* p : m_apTreasure)
        if (p && p->GetID() == id)
            return p;
    return nullptr;
}

// Matches the item's id, not its type. A wanted count of 0 gives false, not true.
bool CHero::HasItemAmount(OBJID id, int nCount) const {
    if (id == 0 || nCount == 0)
        return false;
    long long nSum = 0;
    for (const std::unique_ptr<CItem>& p : m_dequeBag)
        if (p->GetID() == id)
            nSum += StackAmount(*p);
    return nSum >= nCount;
}

// Adds up the bag's stacks in 64 bits and caps the result at INT_MAX. Stacks of 5, 0 and 2 give 8,
// since the 0 counts as one.
int CHero::GetItemTypeAmount(std::uint32_t idType) const {
    if (idType == 0)
        return 0;
    long long nSum = 0;
    for (const std::unique_ptr<CItem>& p : m_dequeBag)
        if (p->GetType() == idType)
            nSum += StackAmount(*p);
    return static_cast<int>(std::min<long long>(nSum, INT_MAX));
}

// One empty slot is enough for false. An item whose position is the consumable one passes without
// the special type test.
bool CHero::IsAllSpecialEquipped() const {
    for (const std::unique_ptr<CItem>& p : m_apEquipment)
        if (!p || (p->GetPosition() != ITEM_POSITION_CONSUMABLE && !IsSpecialType(p->GetType())))
            return false;
    return true;
}

// The kind is the type without its last three digits, cut to three digits: 562001 gives 562 and
// passes. Without a weapon the type is 0, which fails.
bool CHero::IsMiningToolWorn() const {
    const CItem* pWeapon = GetWeapon();
    const std::uint32_t idType = pWeapon ? pWeapon->GetType() : 0;
    return idType != 0 && idType / 1000 % 1000 == MINING_TOOL_KIND;
}

CItem* CHero::FindItem2(OBJID id) const {
    return FindIn(m_dequeBag2, id);
}

// Works like AddBagItem, but asks for no merging, and a held item keeps its extra value and
// status.
bool CHero::AddItem2(std::unique_ptr<CItem> pItem) {
    if (!pItem)
        return false;
    if (CItem* pHeld = FindItem2(pItem->GetID())) {
        TakeRecordValues(*pHeld, *pItem);
        return false;
    }
    if (!ListHasRoom(m_dequeBag2.size(), "second item list"))
        return false;
    m_dequeBag2.push_back(std::move(pItem));
    return true;
}

std::unique_ptr<CItem> CHero::TakeItem2(OBJID id) {
    return TakeFrom(m_dequeBag2, id);
}

CItem* CHero::GetItem2ByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetItem2Amount())
        return nullptr;
    return m_dequeBag2[static_cast<std::size_t>(nIndex)].get();
}

CItem* CHero::FindItem(OBJID id) const {
    if (CItem* p = FindBagItem(id))
        return p;
    if (CItem* p = FindItem2(id))
        return p;
    return GetEquipmentById(id);
}

// An empty slot gives null as a position out of range does, but the rebuild still runs for it.
std::unique_ptr<CItem> CHero::TakeEquipment(int nPosition) {
    if (nPosition < 1 || nPosition > POSITION_AMOUNT)
        return nullptr;
    std::unique_ptr<CItem> pItem = std::move(m_apEquipment[nPosition - 1]);
    RebuildGrantedMagic();
    return pItem;
}

// Bit i of the mask stands for sub-slot i, so a mask of 5 puts one item in sub-slots 0 and 2. The
// slots hold plain pointers and m_vecTreasureOwner owns the objects. A null item empties the
// masked slots.
void CHero::SetSubSlotItems(unsigned uMask, std::unique_ptr<CItem> pItem) {
    CItem* pNew = pItem.get();
    for (int i = 0; i < SUBSLOT_AMOUNT; ++i)
        if (uMask & (1u << i))
            m_apTreasure[i] = pNew;
    // Each treasure has one owner entry however many slots show it; a second entry would delete it
    // twice.
    if (pItem && std::none_of(m_vecTreasureOwner.begin(), m_vecTreasureOwner.end(),
                              [pNew](const std::unique_ptr<CItem>& p) { return p.get() == pNew; }))
        m_vecTreasureOwner.push_back(std::move(pItem));
    // A treasure no sub-slot shows any more is let go.
    std::erase_if(m_vecTreasureOwner, [this](const std::unique_ptr<CItem>& p) {
        // This has to follow the slot changes above. A treasure replaced in one slot but still
        // shown in another survives, while an item given with none of the four bits set is
        // destroyed here.
        return std::find(std::begin(m_apTreasure), std::end(m_apTreasure), p.get()) ==
               std::end(m_apTreasure);
    });
    RebuildGrantedMagic();
}

// The range is checked before the shift, since shifting by a negative count is undefined. An item
// given for a bad index is destroyed.
void CHero::SetSubSlotItem(int nSubSlot, std::unique_ptr<CItem> pItem) {
    if (nSubSlot >= 0 && nSubSlot < SUBSLOT_AMOUNT)
        SetSubSlotItems(1u << nSubSlot, std::move(pItem));
}

std::unique_ptr<CItem> CHero::TakeSubSlotItem(OBJID id) {
    auto it = std::find_if(m_vecTreasureOwner.begin(), m_vecTreasureOwner.end(),
                           [id](const std::unique_ptr<CItem>& p) { return p->GetID() == id; });
    if (it == m_vecTreasureOwner.end())
        return nullptr;
    std::unique_ptr<CItem> pItem = std::move(*it);
    m_vecTreasureOwner.erase(it);
    // The treasure may fill several sub-slots, so all of them are searched; one left set would
    // point at an object the caller may destroy.
    for (CItem*& p : m_apTreasure)
        if (p == pItem.get())
            p = nullptr;
    RebuildGrantedMagic();
    return pItem;
}

// Empties the bag, the equipment and the sub-slots, but not the second list, which ClearBag2
// empties separately.
void CHero::ClearItems() {
    m_dequeBag.clear();
    for (std::unique_ptr<CItem>& p : m_apEquipment)
        p.reset();
    for (CItem*& p : m_apTreasure)
        p = nullptr;
    m_vecTreasureOwner.clear();
    m_usWeaponLook = 0;
    RebuildGrantedMagic();
}

void CHero::ClearBag2() {
    m_dequeBag2.clear();
}

void CHero::SetWatchName(int nIndex, const char* pszName) {
    if (nIndex < 0 || nIndex >= static_cast<int>(std::size(m_szWatchName)))
        return;
    char* pDest = m_szWatchName[nIndex];
    std::memset(pDest, 0, sizeof m_szWatchName[nIndex]);
    // The copy is limited to one byte less than the entry, leaving the last zero byte as the
    // terminator. A null name just leaves the entry blank.
    if (pszName)
        CopyDbcsText(pDest, pszName, static_cast<int>(sizeof m_szWatchName[nIndex]) - 1);
}

// An index out of range gives an empty string, so callers need no null check. The pointer leads
// into the table, and a later SetWatchName on that index changes the text under it.
const char* CHero::GetWatchName(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(std::size(m_szWatchName)))
        return "";
    return m_szWatchName[nIndex];
}
