// The hero's combat power: one number from its level, equipment, best
// Phantlings, nobility, Phantling appointments and legion bonus, computed
// from the hero mirror on every call. Only the last total (to announce
// changes), the three best Phantlings and the items' extra-info values from
// the server are kept. Also the equipment accessors it reads.
#include "feature/HeroFeatures.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgFightPower.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// Scores each item with small functions that take null as 0, and sums the scores over the
// equipment positions and the sub-slots. CalcBattlePower adds these sums to the level, bonus and
// Phantling parts and posts the difference from the last total. The Fill methods use the same
// score functions, slot by slot. UpdateTopPets has to run before the Phantling part can follow a
// change, because the readers only use the ids it stored. An extra-info value that is not there
// yet counts as 0 while the server is asked for it.
constexpr int POWER_POSITION_AMOUNT = 11;
// The last slot number is accepted but holds nothing.
constexpr int EQUIPMENT_POSITION_UNSTORED = 11;
constexpr int POWER_SUBSLOT_AMOUNT = 4;
// Single look-ups and the full refresh of extra-info values ask the server at
// most once in this many milliseconds.
constexpr DWORD EXTINFO_QUERY_GAP = 1000;
// The slot codes of the detailed window, in its order; code 4 stands for the
// active weapon position, code n x 100 for sub-slot n - 1.
constexpr int LIST_POSITIONS[] = {8, 4, 3, 6, 1, 2, 7};
constexpr int LIST_SUBSLOTS[] = {100, 200, 300, 400};

// The sub-slots a treasure takes by its flags: flags 0 and 3 their own,
// flags 1 and 2 each the first free one of the pair (sub-slot 1 first), a
// flag of a full pair is not taken up.
unsigned TreasureSubSlots(const CHero& hero, const CItem& treasure) {
    // In the mask built from these flags, bit n stands for sub-slot n.
    int flags[ITEM_STATE_FLAG_AMOUNT] = {};
    treasure.GetStateFlags(flags);
    unsigned uMask = 0;
    if (flags[0] != 0)
        uMask |= 1u;
    for (int f = 1; f <= 2; ++f) {
        if (flags[f] == 0)
            continue;
        for (int nSub = 1; nSub <= 2; ++nSub) {
            // The mask is tested as well as the hero, because a sub-slot taken a moment ago by
            // flag 1 still looks empty there. With both flags set and both sub-slots free, the
            // mask gets bits 1 and 2, which is 6. With sub-slot 1 held by another item, flag 1
            // takes sub-slot 2 and flag 2 gets nothing.
            if ((uMask & (1u << nSub)) == 0 && hero.GetSubSlotItem(nSub) == nullptr) {
                uMask |= 1u << nSub;
                break;
            }
        }
    }
    if (flags[3] != 0)
        uMask |= 1u << 3;
    return uMask;
}

// The last digit of the type decides: type 410003 scores 8, type 410000 scores 0. Types from
// 1000000 up, and those from 700000 to 800000 inclusive, score 0 whatever their last digit.
int QualityScore(const CItem* p) {
    if (p == nullptr)
        return 0;
    const std::uint32_t t = p->GetType();
    if (t / 100000 >= 10 || (t >= 700000 && t <= 800000))
        return 0;
    switch (t % 10) {
    case 1:
        return 3;
    case 2:
        return 5;
    case 3:
        return 8;
    case 4:
        return 15;
    default:
        return 0;
    }
}

int AdditionScore(const CItem* p) {
    return p ? p->GetPlusLevel() : 0;
}

// An open socket without a gem counts as well as a filled one; only ITEM_GEM_NONE is left out.
int SocketScore(const CItem* p) {
    if (p == nullptr)
        return 0;
    int n = 0;
    for (std::uint8_t g : p->m_ucGem)
        if (g != ITEM_GEM_NONE)
            ++n;
    return n;
}

// Counts the gems whose code divides by 3, such as 3 and 6. The two socket markers are ruled out
// first, so that their codes are not taken for gems.
int GemGradeScore(const CItem* p) {
    if (p == nullptr)
        return 0;
    int n = 0;
    for (std::uint8_t g : p->m_ucGem)
        if (g != ITEM_GEM_NONE && g != ITEM_GEM_OPEN && g % 3 == 0)
            ++n;
    return n;
}

int GemValue(std::uint8_t g) {
    switch (g) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 5;
    default:
        return 0;
    }
}

// Gem codes 3 and 2 give 5 + 3 = 8. Codes other than 1 to 3 add nothing here, and GemCount passes
// over the same ones.
int GemScore(const CItem* p) {
    if (p == nullptr)
        return 0;
    return GemValue(p->m_ucGem[0]) + GemValue(p->m_ucGem[1]);
}

int GemCount(const CItem* p) {
    if (p == nullptr)
        return 0;
    int n = 0;
    for (std::uint8_t g : p->m_ucGem)
        if (g >= 1 && g <= 3)
            ++n;
    return n;
}

// 1 when a better type (type + 10) is unknown or needs a higher level.
int UpToDateScore(const CItem* p, std::uint32_t nHeroLevel) {
    if (p == nullptr)
        return 0;
    IRoleData* pEx = RoleDataExQuery();
    // The type is widened to 64 bits before 10 is added, so the sum cannot wrap round to a small
    // type number. If the role data is not there, the better type counts as unknown and the score
    // is 1.
    const CRoleRecord* pNext = pEx ? pEx->GetRecord(ROLETABLE_ITEM_TYPE_INFO,
                                                    static_cast<std::uint64_t>(p->GetType()) + 10)
                                   : nullptr;
    if (pNext == nullptr)
        return 1;
    return pNext->U8(ITEMTYPE_REQ_LEVEL) > nHeroLevel ? 1 : 0;
}

// Turns an item that is not worn into null, which the score functions take as 0, so the sums need
// no check of their own.
const CItem* Worn(const CItem* p) {
    return p && p->IsWorn() ? p : nullptr;
}

// Plain 32-bit addition, wrapping as the sum of the components does.
int Add32(int a, int b) {
    // The addition is done unsigned because overflow of a signed int is undefined behaviour in
    // C++.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The value of a Phantling for the ranking: a score in hundredths made a
// single-precision number, two less while it is out of battle.
float PhantlingValue(const CPhantling& phantling) {
    // A score of 1234 becomes 12.34, and 10.34 while the Phantling is in the battle grave. The
    // result can fall below zero, so the callers have to deal with negative values.
    float v = static_cast<float>(static_cast<float>(phantling.GetScore()) * 0.01f);
    if (phantling.IsInBattleGrave())
        v = v - 2.0f;
    return v;
}

} // namespace

// ---------------------------------------------------------------------------
// Equipment, bag and Phantlings.

bool CHero::IsTopGradeItem(const CItem* pItem) const {
    // False for a null item, true when the next better type is not known.
    return UpToDateScore(pItem, GetLevel()) != 0;
}

// Positions count from 1 and the array from 0. The item stays owned by the slot, so the pointer is
// good only until the slot is set again.
CItem* CHero::GetEquipment(int nPosition) const {
    if (nPosition < 1 || nPosition > POWER_POSITION_AMOUNT) {
        LogMsg(BRISEL_LOG_STAR
               "ASSERT(nPosition >= 1 && nPosition <= 11) in %d line of %s" BRISEL_LOG_STAR,
               __LINE__, "3DRole/Hero");
        return nullptr;
    }
    return m_apEquipment[nPosition - 1].get();
}

// Takes the item over in every case: one given for position 11 or for a position out of range is
// destroyed on return, though its extra info is still asked for. Null empties the slot. The id is
// read first because the item may have been moved away by the time of the query.
void CHero::SetEquipment(int nPosition, std::unique_ptr<CItem> pItem) {
    const OBJID idItem = pItem ? pItem->GetID() : 0;
    if (nPosition < 1 || nPosition > POWER_POSITION_AMOUNT) {
        LogMsg(
            BRISEL_LOG_STAR
            "ASSERT(nPosition-1>=0 && nPosition-1<_MAX_EQUIPMENT) in %d line of %s" BRISEL_LOG_STAR,
            __LINE__, "3DRole/Hero");
    } else if (nPosition != EQUIPMENT_POSITION_UNSTORED) {
        const int nType = pItem ? static_cast<int>(pItem->GetType()) : 0;
        const bool bWeapon =
            nPosition == ITEM_POSITION_WEAPON || nPosition == ITEM_POSITION_WEAPON2;
        // The look changes at once only for the weapon in the active position; one put in the
        // other position is stored without touching it. This must come before the item is moved
        // into its slot.
        if (bWeapon && pItem && nPosition == m_nActiveWeaponPos) {
            SetRWeapon(nType);
            PostCmdToMainWnd(UICMD_EQUIP_CHANGED, 0);
        }
        if (bWeapon && !pItem) {
            SetRWeapon(0);
            m_usWeaponLook = 0;
        } else if (bWeapon && pItem->m_dwSpecial[2] != 0xFFFFFFFFu) {
            // All bits set means that the item carries no look of its own, and the previous value
            // stays. Otherwise the low 16 bits are kept.
            m_usWeaponLook = static_cast<std::uint16_t>(pItem->m_dwSpecial[2]);
        }
        if (nPosition == ITEM_POSITION_HELMET)
            SetArmet(nType);
        else if (nPosition == ITEM_POSITION_ARMOR) {
            // The rebirth look goes on over the new armour.
            SetArmor(nType);
            SetRebirth(GetRebirth());
        } else if (nPosition == ITEM_POSITION_DRESS)
            SetDress(nType);
        if (nPosition == ITEM_POSITION_SUIT && pItem) {
            // A worn treasure stands in the sub-slots its flags name; a newer
            // record of one already worn takes its place.
            TakeSubSlotItem(idItem);
            // The mask is worked out after the old record has been taken out. Done earlier, the
            // sub-slots held by that record would look occupied, and flags 1 and 2 could find no
            // room.
            if (const unsigned uMask = TreasureSubSlots(*this, *pItem); uMask != 0) {
                SetSubSlotItems(uMask, std::move(pItem));
            } else {
                LogMsg("equipment: treasure %u names no sub-slot", static_cast<unsigned>(idItem));
                m_apEquipment[nPosition - 1] = std::move(pItem);
                RebuildGrantedMagic();
            }
        } else {
            // The item that was in the slot is destroyed here, so pointers to it end with this
            // line.
            m_apEquipment[nPosition - 1] = std::move(pItem);
            RebuildGrantedMagic();
        }
    }
    // Whatever the slot did with it, the item's extended figures are asked.
    if (idItem != 0)
        QueryItemExtInfo(idItem, nullptr);
}

// Out of range gives null without a log line, unlike GetEquipment. Several sub-slots may return
// the same item.
CItem* CHero::GetSubSlotItem(int nSubSlot) const {
    if (nSubSlot < 0 || nSubSlot >= POWER_SUBSLOT_AMOUNT)
        return nullptr;
    return m_apTreasure[nSubSlot];
}

// When the active position names neither weapon slot, both count as inactive and neither adds to
// the power.
bool CHero::IsInactiveWeaponPosition(int nPosition) const {
    return (nPosition == ITEM_POSITION_WEAPON || nPosition == ITEM_POSITION_WEAPON2) &&
           nPosition != m_nActiveWeaponPos;
}

CItem* CHero::GetWeapon() const {
    // This check also guards the array index below, which uses the active position without any
    // other range test.
    if (m_nActiveWeaponPos != ITEM_POSITION_WEAPON && m_nActiveWeaponPos != ITEM_POSITION_WEAPON2)
        return nullptr;
    return m_apEquipment[m_nActiveWeaponPos - 1].get();
}

CItem* CHero::GetItemByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetItemAmount())
        return nullptr;
    return m_dequeBag[static_cast<std::size_t>(nIndex)].get();
}

// Keeps one Phantling per id: an older one with the same id is destroyed and the new one goes to
// the end of the list, not to the old place. Pointers to the older one are invalid afterwards.
void CHero::AddPhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (!pPhantling)
        return;
    DelPhantling(pPhantling->GetID(), true);
    m_vecPhantling.push_back(std::move(pPhantling));
}

// The first marked Phantling wins. With none marked, the search runs from the back for state 10:
// states 10, 3, 10 give the third one.
CPhantling* CHero::GetMarkedPhantling() const {
    for (const std::unique_ptr<CPhantling>& p : m_vecPhantling)
        if (p->m_bMarked)
            return p.get();
    for (auto it = m_vecPhantling.rbegin(); it != m_vecPhantling.rend(); ++it)
        if ((*it)->GetState() == 10)
            return it->get();
    return nullptr;
}

void CHero::ClearPhantlingMarks() {
    for (const std::unique_ptr<CPhantling>& p : m_vecPhantling) {
        p->m_bMarked = 0;
        p->m_bFainted = 0;
    }
}

// Id 0 stands for no Phantling and is answered with null before the list is searched.
CPhantling* CHero::GetPhantling(OBJID id) const {
    if (id == 0)
        return nullptr;
    for (const std::unique_ptr<CPhantling>& p : m_vecPhantling)
        if (p->GetID() == id)
            return p.get();
    return nullptr;
}

CPhantling* CHero::GetPhantlingByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetPhantlingAmount())
        return nullptr;
    return m_vecPhantling[static_cast<std::size_t>(nIndex)].get();
}

void CHero::ClearPhantlings() {
    m_vecPhantling.clear();
}

// Hands the Phantling to the caller when bDelete is false. With bDelete it is destroyed and the
// answer is null, the same as when the id was not found.
std::unique_ptr<CPhantling> CHero::DelPhantling(OBJID id, bool bDelete) {
    for (auto it = m_vecPhantling.rbegin(); it != m_vecPhantling.rend(); ++it) {
        if ((*it)->GetID() != id)
            continue;
        // Moved out before the erase, which would otherwise destroy the object along with its list
        // entry.
        std::unique_ptr<CPhantling> pPhantling = std::move(*it);
        // The base of a reverse iterator points one element further on, so the iterator is
        // advanced first to hit the same element. The loop must not go on after the erase, and
        // both paths below return.
        m_vecPhantling.erase(std::next(it).base());
        if (bDelete)
            return nullptr;
        return pPhantling;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The components.

int CHero::GetLevelPower() {
    return static_cast<int>(GetLevel());
}

// Only the equipment positions count here; the sub-slots add no quality score.
int CHero::GetEquipQualityPower() {
    int n = 0;
    for (int pos = 1; pos <= POWER_POSITION_AMOUNT; ++pos)
        if (!IsInactiveWeaponPosition(pos))
            n += QualityScore(Worn(m_apEquipment[pos - 1].get()));
    return n;
}

int CHero::GetEquipAdditionPower() {
    int n = 0;
    for (int pos = 1; pos <= POWER_POSITION_AMOUNT; ++pos)
        if (!IsInactiveWeaponPosition(pos))
            n += AdditionScore(Worn(m_apEquipment[pos - 1].get()));
    // An item that fills several sub-slots counts once.
    for (int j = 0; j < POWER_SUBSLOT_AMOUNT; ++j) {
        const CItem* p = m_apTreasure[j];
        if (p == nullptr || !p->IsWorn())
            continue;
        bool bSeen = false;
        // Looks back through the earlier sub-slots for the same item id. With one +5 item in
        // sub-slots 1 and 2, the second finds the first and the sum gets 5, not 10.
        for (int k = 0; k < j && !bSeen; ++k)
            bSeen = m_apTreasure[k] && m_apTreasure[k]->GetID() == p->GetID();
        if (!bSeen)
            n += AdditionScore(p);
    }
    return n;
}

namespace {
// The sum of a score over the counted positions and all four sub-slots.
template <class Hero, class Score>
int SumWithSubSlots(const Hero& hero, const std::unique_ptr<CItem> (&equip)[11],
                    CItem* const (&sub)[4], Score score) {
    int n = 0;
    for (int pos = 1; pos <= POWER_POSITION_AMOUNT; ++pos)
        if (!hero.IsInactiveWeaponPosition(pos))
            n += score(Worn(equip[pos - 1].get()));
    // There is no look back for repeats here, so an item standing in two sub-slots adds its score
    // twice, unlike in GetEquipAdditionPower.
    for (const CItem* p : sub)
        n += score(Worn(p));
    return n;
}
} // namespace

int CHero::GetEquipSocketPower() {
    return SumWithSubSlots(*this, m_apEquipment, m_apTreasure, SocketScore);
}

int CHero::GetEquipGemGradePower() {
    return SumWithSubSlots(*this, m_apEquipment, m_apTreasure, GemGradeScore);
}

int CHero::GetEquipGemPower() {
    return SumWithSubSlots(*this, m_apEquipment, m_apTreasure, GemScore);
}

int CHero::GetEquipUpToDatePower() {
    int n = 0;
    for (int pos = 1; pos <= POWER_POSITION_AMOUNT; ++pos)
        if (!IsInactiveWeaponPosition(pos))
            n += UpToDateScore(Worn(m_apEquipment[pos - 1].get()), GetLevel());
    return n;
}

// Depends on values that arrive later, so the result can rise between two calls although no item
// has changed.
int CHero::GetEquipRankPower() {
    auto rank = [this](const CItem* p) {
        if (p == nullptr)
            return 0;
        std::uint32_t v = 0;
        // A value not yet known scores 0, and the miss may send a request. The gap between
        // requests is shared, so a pass over several unknown items sends at most one within a
        // second and later passes ask for the rest.
        if (QueryItemExtInfo(p->GetID(), &v) == 0)
            return 0;
        if (v >= 1 && v <= 5)
            return 5;
        if (v >= 6 && v <= 100)
            return 4;
        // Reached with a value of 0 or above 100, where the item's own rating decides: value 250
        // with rating 1200 gives 2.
        if (p->m_dwRating >= 5000)
            return 3;
        if (p->m_dwRating >= 1000)
            return 2;
        if (p->m_dwRating >= 200)
            return 1;
        return 0;
    };
    int n = 0;
    // The inactive weapon counts here too.
    for (const std::unique_ptr<CItem>& p : m_apEquipment)
        n += rank(Worn(p.get()));
    for (const CItem* p : m_apTreasure)
        n += rank(Worn(p));
    return n;
}

int CHero::GetNobilityPower() {
    const int nRank = m_pFeatures->objNobility.GetHeroInfo().nRank;
    // Rank 1 gives 2 and rank 6 gives 12; ranks outside 1 to 6 give nothing.
    return nRank >= 1 && nRank <= 6 ? nRank * 2 : 0;
}

int CHero::GetPhantlingPower() {
    float x[3] = {0, 0, 0};
    const int n = GetTopPetScores(&x[0], &x[1], &x[2]);
    if (n <= 0)
        return 0;
    // Each sum drops its fraction before the next score is added.
    long double r = static_cast<int>(x[0]);
    for (int i = 1; i < n && i < 3; ++i)
        r = static_cast<int>(r + static_cast<long double>(x[i]));
    return static_cast<int>(r);
}

int CHero::GetAppointBonus(int nPosition) {
    return m_pFeatures->objPhantlingAppoint.GetHolderGrant(nPosition);
}

int CHero::GetAppointPower() {
    return Add32(Add32(GetAppointBonus(8), GetAppointBonus(7)), GetAppointBonus(6));
}

int CHero::GetEquipPower() {
    int n = GetEquipGemPower();
    n = Add32(n, GetEquipSocketPower());
    n = Add32(n, GetEquipGemGradePower());
    n = Add32(n, GetEquipAdditionPower());
    n = Add32(n, GetEquipUpToDatePower());
    return Add32(n, GetEquipQualityPower());
}

int CHero::GetOtherPower() {
    int n = GetAppointPower();
    n = Add32(n, GetSynPowerBonus());
    n = Add32(n, GetNobilityPower());
    // The seven reserved components are 0.
    return Add32(n, GetEquipRankPower());
}

int CHero::CalcBattlePower() {
    int nTotal = GetLevelPower();
    nTotal = Add32(nTotal, GetEquipPower());
    nTotal = Add32(nTotal, GetOtherPower());
    nTotal = Add32(nTotal, GetPhantlingPower());
    // The first total is only recorded, because 0 means that there is none to compare with. The
    // message carries old minus new, so a rise from 120 to 130 is posted as -10. It has to be
    // worked out before the stored total is replaced.
    if (m_nBattlePower != 0 && m_nBattlePower != nTotal)
        PostCmdToMainWnd(UICMD_BATTLE_POWER_EFFECT, Add32(m_nBattlePower, -nTotal));
    m_nBattlePower = nTotal;
    return nTotal;
}

// Counts every item in the slots, worn or not, and the inactive weapon too, so the result can be
// higher than GetEquipGemPower. The pointer for the number of gems may be null.
int CHero::CountEquipGemPower(int* pnCount) {
    int nCount = 0;
    int nPower = 0;
    for (const std::unique_ptr<CItem>& p : m_apEquipment) {
        nPower += GemScore(p.get());
        nCount += GemCount(p.get());
    }
    for (const CItem* p : m_apTreasure) {
        nPower += GemScore(p);
        nCount += GemCount(p);
    }
    if (pnCount != nullptr)
        *pnCount = nCount;
    return nPower;
}

// ---------------------------------------------------------------------------
// The three best Phantlings.

void CHero::UpdateTopPets() {
    struct SCandidate {
        float v;
        OBJID id;
    };
    std::vector<SCandidate> vec;
    for (const std::unique_ptr<CPhantling>& p : m_vecPhantling) {
        const float v = PhantlingValue(*p);
        // A Phantling worth 0 or less is no candidate: a score of 150 in the battle grave is 1.5 -
        // 2 = -0.5 and drops out.
        if (v > 0)
            vec.push_back({v, p->GetID()});
    }
    // Without a candidate the stored ids stay as they are.
    if (vec.empty())
        return;
    const std::size_t n = vec.size();
    // Sorts only as far as needed: after each round the best of the remaining candidates stands at
    // place i, and the order behind the third place does not matter.
    for (std::size_t i = 0; i < 3 && i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (vec[j].v > vec[i].v)
                std::swap(vec[i], vec[j]);
    for (std::size_t i = 0; i < 3; ++i)
        m_idTopPet[i] = i < n ? vec[i].id : 0;
}

// Returns how many of the three ids are set. Each out pointer may be null.
int CHero::GetTopPets(OBJID* pA, OBJID* pB, OBJID* pC) const {
    OBJID* out[3] = {pA, pB, pC};
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        if (out[i] != nullptr)
            *out[i] = m_idTopPet[i];
        if (m_idTopPet[i] != 0)
            ++n;
    }
    return n;
}

// The values are worked out anew from the stored ids, so a change of score or a stay in the battle
// grave shows without a new ranking. An id whose Phantling has left the list still counts in the
// result, with the value 0.
int CHero::GetTopPetScores(float* pA, float* pB, float* pC) const {
    float* out[3] = {pA, pB, pC};
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        float v = 0;
        if (m_idTopPet[i] != 0) {
            ++n;
            if (const CPhantling* p = GetPhantling(m_idTopPet[i]))
                v = PhantlingValue(*p);
            // A ranked Phantling can sink below zero once it is in the battle grave; it then adds
            // nothing instead of lowering the power.
            if (v < 0)
                v = 0;
        }
        if (out[i] != nullptr)
            *out[i] = v;
    }
    return n;
}

// ---------------------------------------------------------------------------
// Extra-info values from the server.

int CHero::QueryItemExtInfo(OBJID idItem, std::uint32_t* pValue) {
    // Returns 1 and fills pValue when the value is known. Otherwise it returns 0 and leaves pValue
    // untouched. A known value is answered from the map without asking the server again.
    if (idItem == 0)
        return 0;
    auto it = m_mapItemExtInfo.find(idItem);
    if (it != m_mapItemExtInfo.end()) {
        if (pValue != nullptr)
            *pValue = it->second;
        return 1;
    }
    const DWORD now = timeGetTime();
    // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFF00 to
    // 0x00000300 it is 1024, which is past the gap. A miss inside the gap is not remembered, so
    // the caller has to ask again later.
    if (now - m_dwItemExtQueryTime >= EXTINFO_QUERY_GAP) {
        CMsgFightPower msg;
        if (msg.Create(FIGHTPOWER_ITEM_EXTINFO, idItem, 0))
            msg.Send();
        // Set even when the message could not be built, so a failure is not tried again on each
        // call.
        m_dwItemExtQueryTime = now;
    }
    return 0;
}

// Asks for items whose value is already known too, which QueryItemExtInfo does not do. It keeps a
// time of its own, so single look-ups do not hold it back.
void CHero::RequestItemRanks() {
    const DWORD now = timeGetTime();
    if (now - m_dwItemRankRefreshTime < EXTINFO_QUERY_GAP)
        return;
    auto ask = [](const CItem* p) {
        CMsgFightPower msg;
        if (p != nullptr && msg.Create(FIGHTPOWER_ITEM_EXTINFO, p->GetID(), 0))
            msg.Send();
    };
    for (const std::unique_ptr<CItem>& p : m_dequeBag)
        if (p && p->IsEquipment())
            ask(p.get());
    for (const std::unique_ptr<CItem>& p : m_apEquipment)
        ask(p.get());
    m_dwItemRankRefreshTime = now;
}

// ---------------------------------------------------------------------------
// Per-slot lists of the detailed window.

namespace {

// The key is the slot's place in the list: the real position for equipment, the code 100 to 400
// for a sub-slot.
struct SListSlot {
    int nKey;
    bool bSubSlot;
    const CItem* pItem;
};

} // namespace

// Calls fn for each filled slot, with no test whether the item is worn. The item pointer is never
// null there, so the callbacks use it without a check.
template <class Fn> static void WalkListSlots(const CHero& hero, bool bSubSlots, Fn fn) {
    for (int code : LIST_POSITIONS) {
        const int pos = code == ITEM_POSITION_WEAPON ? hero.GetActiveWeaponPos() : code;
        // Tested here because GetEquipment would log an assertion for an active weapon position
        // out of range.
        if (pos < 1 || pos > POWER_POSITION_AMOUNT)
            continue;
        if (const CItem* p = hero.GetEquipment(pos))
            fn(SListSlot{pos, false, p});
    }
    if (!bSubSlots)
        return;
    // Code 300 leads to sub-slot 300 / 100 - 1 = 2.
    for (int code : LIST_SUBSLOTS)
        if (const CItem* p = hero.GetSubSlotItem(code / 100 - 1))
            fn(SListSlot{code, true, p});
}

namespace {
int Id(const CItem* p) {
    return static_cast<int>(p->GetID());
}
int Flag(const SListSlot& s) {
    return s.bSubSlot ? 1 : 0;
}

// The lists whose one score stands as both values of a slot; with
// `bScoredOnly` a slot scoring 0 or less stays out.
void FillTwinScoreList(const CHero& hero, CHero::ScoreList& list, int (*pfnScore)(const CItem*),
                       bool bScoredOnly) {
    list.clear();
    WalkListSlots(hero, true, [&](const SListSlot& s) {
        const int n = pfnScore(s.pItem);
        if (!bScoredOnly || n > 0)
            list[s.nKey] = {Flag(s), Id(s.pItem), n, n};
    });
}
} // namespace

// The sub-slots are left out, as in GetEquipQualityPower. Types ending in 0 are skipped, but a row
// can still score 0, for example with a last digit of 7.
void CHero::FillQualityList(ScoreList& list) {
    list.clear();
    WalkListSlots(*this, false, [&](const SListSlot& s) {
        if (s.pItem->GetType() % 10 != 0)
            list[s.nKey] = {Id(s.pItem), QualityScore(s.pItem)};
    });
}

// Lists items without any addition as well. One that fills two sub-slots gets a row for each,
// though the sum counts it once.
void CHero::FillAdditionList(ScoreList& list) {
    list.clear();
    WalkListSlots(*this, true, [&](const SListSlot& s) {
        list[s.nKey] = {Flag(s), Id(s.pItem), AdditionScore(s.pItem)};
    });
}

// Items without sockets stay in the list with 0, whereas FillGemGradeList drops the slots that
// score nothing.
void CHero::FillSocketList(ScoreList& list) {
    FillTwinScoreList(*this, list, &SocketScore, false);
}

void CHero::FillGemGradeList(ScoreList& list) {
    FillTwinScoreList(*this, list, &GemGradeScore, true);
}

// The last two values differ here: gem codes 1 and 3 are listed as 2 gems worth 6.
void CHero::FillGemList(ScoreList& list) {
    list.clear();
    WalkListSlots(*this, true, [&](const SListSlot& s) {
        const int g = GemScore(s.pItem);
        if (g > 0)
            list[s.nKey] = {Flag(s), Id(s.pItem), GemCount(s.pItem), g};
    });
}

// Only items that earn the point are listed, so the score in each row is 1.
void CHero::FillUpToDateList(ScoreList& list) {
    list.clear();
    const std::uint32_t nLevel = GetLevel();
    WalkListSlots(*this, false, [&](const SListSlot& s) {
        if (UpToDateScore(s.pItem, nLevel) == 1)
            list[s.nKey] = {Id(s.pItem), 1};
    });
}
