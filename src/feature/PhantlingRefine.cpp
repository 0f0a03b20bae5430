/*
 * Sends refine, fusion and growth requests and decides whether two Phantlings may be fused.
 * RequestRefine records the Phantling's values in a snapshot before sending, so they can later be
 * compared with the result that SetResult stores. The fusion check works on two Phantlings and, in
 * the record mode, on the minimums GetRecord reads from role data. Lookups by id go through the
 * finder the hero sets; until it is set, no Phantling is found, so requests and checks by id
 * return false.
 */
#include "feature/PhantlingRefine.h"

#include "feature/Phantling.h"
#include "network/msg/MsgPhantlingCare.h"
#include "roledata/RoleData.h"

namespace {

// The 1503 action of each request kind.
constexpr int REFINE_ACTION_BY_KIND[] = {7, 1, 20};

// The second of a mode-0 fusion may be of the universal family.
constexpr std::uint32_t UNIVERSAL_FAMILY = 10990;
// Second Phantlings with this flag are kept out of fusions.
constexpr std::uint32_t FLAG_NO_FUSION = 1U << 3;
// Mode 1 uses these fixed levels, while mode 0 takes its minimums from the fusion record.
constexpr std::uint32_t MODE1_MAIN_LEVEL = 70;
constexpr std::uint32_t MODE1_SECOND_LEVEL = 40;
// How often a main Phantling may have been reset: below ten stars, then from
// ten stars on.
constexpr std::int32_t RESETS_BELOW_TEN_STARS = 2;
constexpr std::int32_t RESETS_FROM_TEN_STARS = 4;

} // namespace

CPhantlingRefine::CPhantlingRefine() = default;

CPhantlingRefine::~CPhantlingRefine() = default;

bool CPhantlingRefine::RequestRefine(int nKind, std::uint32_t idPhantling, std::uint32_t dwValue) {
    const CPhantling* pPhantling = FindOwn(idPhantling);
    if (pPhantling == nullptr)
        return false;
    m_snapshot.idPhantling = idPhantling;
    m_snapshot.dwScoreBonusA = pPhantling->m_nScoreBonusA;
    m_snapshot.fLevel = static_cast<float>(pPhantling->GetLevelProgress());
    m_snapshot.dwScore = pPhantling->GetScore();
    // The kind indexes the action table below, so a value outside 0 to 2 must stop here.
    if (nKind < KIND_REFINE || nKind > KIND_GROWTH)
        return false;
    CMsgPhantlingRefine msg;
    if (!msg.Create(REFINE_ACTION_BY_KIND[nKind], idPhantling, dwValue))
        return false;
    msg.Send();
    return true;
}

bool CPhantlingRefine::GetRecord(const CPhantling& phantling, SFusionRecord& out) {
    const CRoleRecord* pType = phantling.GetTypeRecord();
    IRoleData* pEx = RoleDataExQuery();
    if (pType == nullptr || pEx == nullptr)
        return false;
    // The key is a pair: the fusion class from the type record and the Phantling's own quality.
    // Two Phantlings of one type can therefore have different minimums.
    const CRoleRecord* pRecord = pEx->NeedPair(
        ROLETABLE_PHANTLING_FUSION, pType->U32(PhantlingTypeLayout::FUSION_CLASS),
        static_cast<std::uint32_t>(phantling.m_nQuality), "fusion", "CPhantlingRefine");
    // The size is checked before the fields are read, and out is written only after that, so a
    // failure leaves it as it was.
    if (pRecord == nullptr || pRecord->Size() < FusionLayout::SIZE)
        return false;
    out.dwMainLevel = pRecord->U32(FusionLayout::MAIN_LEVEL);
    out.dwSecondLevel = pRecord->U32(FusionLayout::SECOND_LEVEL);
    out.dwSecondScore = pRecord->U32(FusionLayout::SECOND_SCORE);
    return true;
}

bool CPhantlingRefine::GetRecordById(std::uint32_t idPhantling, SFusionRecord& out) const {
    const CPhantling* pPhantling = FindOwn(idPhantling);
    return pPhantling != nullptr && GetRecord(*pPhantling, out);
}

// One lower attribute is enough, even if a is higher in all the others; equal attributes give
// false.
bool CPhantlingRefine::IsAnyInitAttrLower(const CPhantling& a, const CPhantling& b) {
    for (int n = 1; n <= 7; ++n)
        if (a.GetInitAttr(n) < b.GetInitAttr(n))
            return true;
    return false;
}

bool CPhantlingRefine::CanFuse(int nMode, const CPhantling* pMain, const CPhantling* pSecond,
                               std::uint32_t idExcluded) {
    // Ids are compared as well as pointers, so two objects standing for the same Phantling are
    // refused too.
    if (pMain == nullptr || pSecond == nullptr || pMain == pSecond ||
        pMain->m_id == pSecond->m_id || pSecond->m_id == idExcluded)
        return false;
    // The grave bars either Phantling, but the flag is tested on the second alone.
    if (pMain->IsInBattleGrave() || pSecond->IsInBattleGrave() ||
        (pSecond->GetFlags() & FLAG_NO_FUSION) != 0)
        return false;
    switch (nMode) {
    case FUSE_MODE_SAME_TYPE:
        // The second must beat the main in at least one initial attribute, otherwise the fusion is
        // refused.
        return pMain->GetLevel() >= MODE1_MAIN_LEVEL && pSecond->GetLevel() >= MODE1_SECOND_LEVEL &&
               pMain->GetType() == pSecond->GetType() && IsAnyInitAttrLower(*pMain, *pSecond);
    case FUSE_MODE_RECORD: {
        const std::int32_t nMaxResets =
            pMain->GetStars() < 10 ? RESETS_BELOW_TEN_STARS : RESETS_FROM_TEN_STARS;
        // The limit itself still passes: below ten stars 2 resets are accepted and 3 refused, from
        // ten stars on 4 are accepted and 5 refused.
        if (pMain->m_nResetValue > nMaxResets)
            return false;
        // Dropping the last digit of the type gives the family: 109903 becomes 10990, which goes
        // with a main of any family. Other seconds must share the main's family.
        const std::uint32_t dwFamily = pSecond->GetType() / 10;
        if (dwFamily != UNIVERSAL_FAMILY && dwFamily != pMain->GetType() / 10)
            return false;
        SFusionRecord record;
        // The record is the main's, and it sets the minimums for both. Reaching a minimum exactly
        // is enough.
        return GetRecord(*pMain, record) && pMain->GetLevel() >= record.dwMainLevel &&
               pSecond->GetScore() >= record.dwSecondScore &&
               pSecond->GetLevel() >= record.dwSecondLevel;
    }
    default:
        return false;
    }
}

bool CPhantlingRefine::CanFuseById(int nMode, std::uint32_t idMain, std::uint32_t idSecond,
                                   std::uint32_t idExcluded) const {
    // An id that finds no Phantling arrives as null, which CanFuse refuses.
    return CanFuse(nMode, FindOwn(idMain), FindOwn(idSecond), idExcluded);
}
