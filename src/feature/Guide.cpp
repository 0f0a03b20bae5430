/*
 * Keeps the coach values and the greeting values by role, puts up the hint card once for each time
 * it is made pending, and sends the coach bucket. The level in g_nGuideLevel is defined here and
 * shared; it fills the card text and selects the bonus shown in it.
 */
#include "feature/Guide.h"

#include "feature/CardManager.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgCoach.h"

int g_nGuideLevel = 0;

namespace {
constexpr int COACHACT_BUCKET = 10;
constexpr std::uint32_t BUCKET_STEP = 120;
constexpr std::uint32_t BUCKET_MAX = 600;
} // namespace

CGuide::CGuide() = default;

CGuide::~CGuide() = default;

void CGuide::Reset() {
    m_nValue = 0;
    m_dwCoachValue = 0;
    m_dwRewardValue = 0;
    m_dwBucketValue = 0;
    m_dwBucketTime = 0;
    m_idPair[0] = m_idPair[1] = 0;
    m_dwPairValue = 0;
    m_fValue[0] = m_fValue[1] = 0.0F;
    m_usPairValue[0] = m_usPairValue[1] = 0;
    m_mapRoleValue.clear();
}

void CGuide::ShowHintCard(CCardManager& cards) {
    if (!m_bHintPending)
        return;
    // Cleared before the text is looked up, so a card type without text is not tried again on the
    // next call.
    m_bHintPending = false;
    // The card type's own text; a type without one shows no card.
    const char* pszFormat = GetCardText(GUIDE_HINT_CARD_TEXT);
    if (pszFormat == nullptr || *pszFormat == '\0')
        return;
    char szText[256] = {};
    SafeFormat(szText, pszFormat, g_nGuideLevel, GetGuideBonus(g_nGuideLevel));
    cards.AddTextCard(GUIDE_HINT_CARD_TEXT, szText);
}

std::uint16_t CGuide::GetValue(std::uint32_t idRole) const {
    // Looked up with find, so asking for an unknown role adds no entry to the map.
    auto it = m_mapRoleValue.find(idRole);
    return it == m_mapRoleValue.end() ? 0 : it->second;
}

std::uint32_t CGuide::BucketOf(std::uint32_t dwValue) {
    // This test also bounds the loop below, which has no end condition of its own. 0 gives 120,
    // 121 gives 240, 600 gives 600 and 601 gives 0.
    if (dwValue > BUCKET_MAX)
        return 0;
    for (std::uint32_t dwBucket = BUCKET_STEP;; dwBucket += BUCKET_STEP)
        if (dwBucket >= dwValue)
            return dwBucket;
}

void CGuide::SendBucket() const {
    CMsgCoach msg;
    if (msg.Create(COACHACT_BUCKET, 0, BucketOf(m_dwBucketValue)))
        msg.Send();
}

int CGuide::GetGuideBonus(int nLevel) {
    if (nLevel >= 1 && nLevel <= 3)
        return 100;
    if (nLevel == 4 || nLevel == 5)
        return 200;
    if (nLevel == 6)
        return 300;
    return 0;
}
