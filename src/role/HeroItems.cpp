// The hero's item lists as the item records change them, and the names the
// name records ask it to watch for.
#include "feature/Item.h"
#include "foundation/GlobalFunc.h"
#include "foundation/ListBound.h"
#include "role/Hero.h"

#include <algorithm>
#include <cstring>

int g_nPing = 0;

namespace {

using ItemList = std::vector<std::shared_ptr<CItem>>;

CItem* FindIn(const ItemList& list, OBJID id) {
    for (const std::shared_ptr<CItem>& p : list)
        if (p && p->GetID() == id)
            return p.get();
    return nullptr;
}

std::shared_ptr<CItem> TakeFrom(ItemList& list, OBJID id) {
    auto it = std::find_if(list.begin(), list.end(),
                           [id](const std::shared_ptr<CItem>& p) { return p && p->GetID() == id; });
    if (it == list.end())
        return nullptr;
    std::shared_ptr<CItem> pItem = std::move(*it);
    list.erase(it);
    return pItem;
}

} // namespace

CItem* CHero::FindBagItem(OBJID id) const {
    return FindIn(m_vecBag, id);
}

std::shared_ptr<CItem> CHero::TakeBagItem(OBJID id) {
    return TakeFrom(m_vecBag, id);
}

CItem* CHero::FindItem2(OBJID id) const {
    return FindIn(m_vecItem2, id);
}

void CHero::AddItem2(std::shared_ptr<CItem> pItem) {
    if (pItem && ListHasRoom(m_vecItem2.size(), "second item list"))
        m_vecItem2.push_back(std::move(pItem));
}

std::shared_ptr<CItem> CHero::TakeItem2(OBJID id) {
    return TakeFrom(m_vecItem2, id);
}

CItem* CHero::GetItem2ByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetItem2Amount())
        return nullptr;
    return m_vecItem2[static_cast<std::size_t>(nIndex)].get();
}

CItem* CHero::FindItem(OBJID id) const {
    if (CItem* p = FindBagItem(id))
        return p;
    if (CItem* p = FindItem2(id))
        return p;
    for (const std::shared_ptr<CItem>& p : m_pEquip)
        if (p && p->GetID() == id)
            return p.get();
    for (const std::shared_ptr<CItem>& p : m_pSubSlot)
        if (p && p->GetID() == id)
            return p.get();
    return nullptr;
}

std::shared_ptr<CItem> CHero::TakeEquipment(int nPosition) {
    if (nPosition < 1 || nPosition > static_cast<int>(std::size(m_pEquip)))
        return nullptr;
    std::shared_ptr<CItem> pItem = std::move(m_pEquip[nPosition - 1]);
    m_pEquip[nPosition - 1].reset();
    RebuildGrantedMagic();
    return pItem;
}

std::shared_ptr<CItem> CHero::TakeSubSlotItem(OBJID id) {
    std::shared_ptr<CItem> pItem;
    for (std::shared_ptr<CItem>& p : m_pSubSlot) {
        if (p && p->GetID() == id) {
            pItem = std::move(p);
            p.reset();
        }
    }
    if (pItem)
        RebuildGrantedMagic();
    return pItem;
}

void CHero::SetWatchName(int nIndex, const char* pszName) {
    if (nIndex < 0 || nIndex >= static_cast<int>(std::size(m_szWatchName)))
        return;
    char* pDest = m_szWatchName[nIndex];
    std::memset(pDest, 0, sizeof m_szWatchName[nIndex]);
    if (pszName)
        CopyDbcsText(pDest, pszName, static_cast<int>(sizeof m_szWatchName[nIndex]) - 1);
}

const char* CHero::GetWatchName(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(std::size(m_szWatchName)))
        return "";
    return m_szWatchName[nIndex];
}
