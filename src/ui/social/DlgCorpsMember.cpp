#include "ui/social/DlgCorpsMember.h"

#include "feature/ChatMsgList.h"
#include "feature/SynData.h"
#include "role/Hero.h"

namespace {

constexpr std::size_t CORPS_NAME_MAX = 31;
constexpr std::uint32_t TEXT_CORPS_NOT_ONLINE = 200080;
constexpr std::uint32_t TEXT_CORPS_NOT_MEMBER = 200081;
constexpr std::uint32_t TEXT_CORPS_APPOINT_COST = 200483;
constexpr std::uint32_t TEXT_CORPS_EXTEND_COST = 200485;

void CorpsRedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// The officer rank's position record is there and the hero's second
// currency covers its cost; a red line when it does not.
bool CorpsCostCovered(std::uint32_t nRank, std::uint32_t idRefusal) {
    const SSynOfficerRecord* pRecord = g_objHero.GetSynData().FindOfficerRecord(nRank);
    if (pRecord == nullptr)
        return false;
    if (g_objHero.GetEmoney() < pRecord->dwCost) {
        CorpsRedLine(idRefusal);
        return false;
    }
    return true;
}

} // namespace

// A member name is cut where a double-byte character would not be split.
std::string CDlgCorpsMember::Cut(const char* pszName) {
    char szName[CORPS_NAME_MAX + 1] = {};
    synline::CopyBounded(szName, sizeof szName, pszName != nullptr ? pszName : "");
    return szName;
}

void CDlgCorpsMember::ResetState() {
    m_strAbdicate.clear();
    m_strConfer.clear();
    m_nConferPosition = 0;
    m_strDismiss.clear();
    m_nDismissPosition = 0;
    m_strExpel.clear();
    m_strAppoint.clear();
    m_nAppointRank = 0;
    m_strExtend.clear();
    m_nExtendRank = 0;
}

bool CDlgCorpsMember::DoAbdicate() {
    if (m_strAbdicate.empty())
        return true;
    if (!g_objHero.IsSynMember(m_strAbdicate.c_str())) {
        CorpsRedLine(TEXT_CORPS_NOT_MEMBER);
        return false;
    }
    if (!g_objHero.IsSynMemberOnline(m_strAbdicate.c_str())) {
        CorpsRedLine(TEXT_CORPS_NOT_ONLINE);
        return false;
    }
    g_objHero.AbdicateSyn(m_strAbdicate.c_str());
    return true;
}

void CDlgCorpsMember::DoConfer() {
    if (m_nConferPosition != 0 && !m_strConfer.empty())
        g_objHero.ConferSynPosition(m_nConferPosition, m_strConfer.c_str());
}

void CDlgCorpsMember::DoDismiss() {
    if (!m_strDismiss.empty())
        g_objHero.DismissSynPosition(m_nDismissPosition, m_strDismiss.c_str());
}

void CDlgCorpsMember::DoExpel() {
    if (!m_strExpel.empty())
        g_objHero.ExpelSynMember(m_strExpel.c_str());
}

void CDlgCorpsMember::DoResign() {
    g_objHero.ResignSynPosition();
}

void CDlgCorpsMember::DoAppointOfficer() {
    if (CorpsCostCovered(m_nAppointRank, TEXT_CORPS_APPOINT_COST))
        g_objHero.AppointSynHonorary(m_strAppoint.c_str(), m_nAppointRank);
}

void CDlgCorpsMember::DoExtendTerm() {
    if (CorpsCostCovered(m_nExtendRank, TEXT_CORPS_EXTEND_COST))
        g_objHero.ExtendSynHonorary(m_strExtend.c_str());
}
