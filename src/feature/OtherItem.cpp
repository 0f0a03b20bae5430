/*
 * Keeps what the client was shown of other players' items and Phantlings. A lookup compares the
 * stored time with the time asked about: a current entry is returned as it is, while an older or
 * absent one is replaced by a copy of the hero's own thing or by a bare entry that a server query
 * goes out for. Whenever an item is stored, its id is entered in the raw record cache as well.
 * Returned pointers are borrowed and must not be used once the entry is replaced or cleared.
 */
#include "feature/OtherItem.h"

#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAuction.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int QUERYOTHER_KIND_ITEM = 2;
constexpr int QUERYOTHER_KIND_PHANTLING = 3;

// What an item record told of the item, onto a new item of its id and type.
void CopyRecordValues(const CItem& from, CItem& to) {
    to.m_bValid = from.m_bValid;
    to.m_usDurability = from.m_usDurability;
    to.m_usMaxDurability = from.m_usMaxDurability;
    to.m_nAmount = from.m_nAmount;
    std::copy(std::begin(from.m_ucGem), std::end(from.m_ucGem), std::begin(to.m_ucGem));
    to.m_dwStoredExp = from.m_dwStoredExp;
    to.m_nExtra = from.m_nExtra;
    to.m_ucStatus = from.m_ucStatus;
    to.m_dwAddition = from.m_dwAddition;
    to.LoadAddition();
    to.m_ucTypeByte = from.m_ucTypeByte;
    std::copy(std::begin(from.m_usSlotEntry), std::end(from.m_usSlotEntry),
              std::begin(to.m_usSlotEntry));
    to.m_strTypeText = from.m_strTypeText;
    to.m_strNote = from.m_strNote;
    to.m_strText1 = from.m_strText1;
    to.m_strDesc = from.m_strDesc;
}

} // namespace

const std::vector<std::uint8_t>* CRecordCache::FindRecord(std::uint32_t id) const {
    auto it = m_mapRecord.find(id);
    return it == m_mapRecord.end() ? nullptr : &it->second;
}

std::vector<std::uint8_t>& CRecordCache::GetRecord(std::uint32_t id) {
    // The count test comes first so that asking for a held id never empties a full cache. A new id
    // can, which ends every reference handed out before.
    if (m_mapRecord.count(id) == 0 && !ListHasRoom(m_mapRecord.size(), "record cache"))
        m_mapRecord.clear();
    return m_mapRecord[id];
}

void CRecordCache::Clear() {
    m_mapRecord.clear();
}

void COtherItem::AnnounceDrop(std::uint32_t id) {
    SendMainDlgCmdPair(UICMD_ITEM_TIP_SHOW, TIPRECORD_ITEM_DROPPED, id);
}

void COtherItem::AddItem(std::shared_ptr<CItem> pItem, std::uint32_t dwTime) {
    if (!pItem)
        return;
    const std::uint32_t id = pItem->GetID();
    // With equal times the offered item wins: an entry stored at 50 refuses 49 but gives way to
    // 50.
    if (m_items.Find(id) != nullptr) {
        // A newer entry stays; an older one is announced before it goes.
        if (m_items.GetTime(id) > dwTime)
            return;
        AnnounceDrop(id);
    }
    m_items.Put(id, std::move(pItem), dwTime);
    GetRecord(id);
}

void COtherItem::Clear() {
    // GetIds returns a separate list, so the loop does not walk the store while the dialog is
    // being told.
    for (const std::uint32_t id : m_items.GetIds())
        AnnounceDrop(id);
    CRecordCache::Clear();
    m_items.Clear();
}

CItem* COtherItem::GetItem(std::uint32_t id, std::uint32_t dwTime, const CItem* pOwn) {
    if (id == 0)
        return nullptr;
    if (CItem* pKept = m_items.Find(id)) {
        if (m_items.GetTime(id) >= dwTime)
            return pKept;
        // Older than the information asked about: announced, then replaced.
        AnnounceDrop(id);
    }
    auto pItem = std::make_shared<CItem>();
    // The type comes from the hero's own item, so Create needs one. If Create fails, the item gets
    // just its id and the server is asked.
    if (pOwn != nullptr && pItem->Create(id, pOwn->GetType())) {
        CopyRecordValues(*pOwn, *pItem);
    } else {
        pItem->m_id = id;
        CMsgQueryOther msg;
        if (!msg.Create(QUERYOTHER_KIND_ITEM, id) || !msg.Send())
            LogMsg("other items: the query of item %u did not go out", id);
    }
    GetRecord(id);
    return m_items.Put(id, std::move(pItem), dwTime);
}

COtherPet::COtherPet() : m_pets("other Phantlings") {}
COtherPet::~COtherPet() = default;

CPhantling* COtherPet::GetPhantling(std::uint32_t id, std::uint32_t dwTime,
                                    const CPhantling* pOwn) {
    if (id == 0)
        return nullptr;
    if (CPhantling* pKept = m_pets.FindCurrent(id, dwTime))
        return pKept;
    auto pPet = std::make_unique<CPhantling>();
    if (pOwn != nullptr) {
        pPet->CopyFrom(*pOwn);
    } else {
        CMsgQueryOther msg;
        if (!msg.Create(QUERYOTHER_KIND_PHANTLING, id) || !msg.Send())
            LogMsg("other Phantlings: the query of Phantling %u did not go out", id);
    }
    // Set after CopyFrom, which overwrites m_id with the source's; the bare entry needs it too.
    pPet->m_id = id;
    return m_pets.Put(id, std::move(pPet), dwTime);
}

CPhantling* COtherPet::FindPhantling(std::uint32_t id) const {
    return m_pets.Find(id);
}

bool COtherPet::AddPhantling(std::unique_ptr<CPhantling> pPet, std::uint32_t dwTime) {
    if (!pPet)
        return false;
    // Read before the move, since the order in which arguments are evaluated is not fixed and pPet
    // could already be empty.
    const std::uint32_t id = pPet->m_id;
    return m_pets.Offer(id, std::move(pPet), dwTime);
}

void COtherPet::Clear() {
    m_pets.Clear();
}
