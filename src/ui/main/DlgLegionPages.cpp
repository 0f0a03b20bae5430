/*
 * Keeps what a legion action needs until it is carried out: a member's name with a position or
 * rank, or a Phantling's id. The Keep methods fill these fields and the Do and Cancel methods
 * later act on them through g_objHero, so Keep has to come first. A typed legion name is checked
 * against allies, enemies and the hero's own legion before it is passed on, and a refusal appears
 * as a red chat line.
 */
#include "ui/main/DlgLegionPages.h"

#include "feature/ChatMsgList.h"
#include "feature/PhantlingTotem.h"
#include "feature/SynData.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

#include <cstring>
#include <strings.h>
#include <vector>

namespace {

constexpr std::uint32_t TEXT_APPOINT_COST = 200483;
constexpr std::uint32_t TEXT_EXTEND_COST = 200485;
constexpr std::uint32_t TEXT_LEGION_IS_ALLY = 200433;
constexpr std::uint32_t TEXT_LEGION_IS_ENEMY = 200434;
constexpr std::uint32_t TEXT_LEGION_IS_OWN = 200490;
constexpr int SHOW_NONE = 0;

void LegionRedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// The match is exact, case included.
bool LegionListed(const std::vector<SSynRelation>& set, const char* pszName) {
    for (const SSynRelation& r : set)
        if (std::strcmp(r.szName, pszName) == 0)
            return true;
    return false;
}

// The officer rank's cost, when the position list holds the rank and the
// hero's second currency covers it; a red line when it does not.
bool LegionCostCovered(std::uint32_t nRank, std::uint32_t idRefusal) {
    // A rank missing from the list refuses without a red line; only a lack of currency is
    // reported.
    const SSynOfficerRecord* pRecord = g_objHero.GetSynData().FindOfficerRecord(nRank);
    if (pRecord == nullptr)
        return false;
    if (g_objHero.GetEmoney() < pRecord->dwCost) {
        LegionRedLine(idRefusal);
        return false;
    }
    return true;
}

} // namespace

// A null name is kept as an empty one, which DoDismiss reads as nothing to dismiss.
void CDlgCorpsMember::KeepDismissal(const char* pszName, std::uint32_t nPosition) {
    m_strDismissal = pszName != nullptr ? pszName : "";
    m_nDismissal = nPosition;
}

void CDlgCorpsMember::KeepAppointment(const char* pszName, std::uint32_t nRank) {
    m_strAppoint = pszName != nullptr ? pszName : "";
    m_nAppointRank = nRank;
}

void CDlgCorpsMember::KeepExtension(const char* pszName, std::uint32_t nRank) {
    m_strExtend = pszName != nullptr ? pszName : "";
    m_nExtendRank = nRank;
}

void CDlgCorpsMember::ResetState() {
    KeepDismissal(nullptr, 0);
    KeepAppointment(nullptr, 0);
    KeepExtension(nullptr, 0);
}

void CDlgCorpsMember::DoDismiss() {
    if (!m_strDismissal.empty())
        g_objHero.DismissSynPosition(m_nDismissal, m_strDismissal.c_str());
}

// The cost is checked now and not when the appointment was kept, so currency spent in between
// counts.
void CDlgCorpsMember::DoAppointOfficer() {
    if (LegionCostCovered(m_nAppointRank, TEXT_APPOINT_COST))
        g_objHero.AppointSynHonorary(m_strAppoint.c_str(), m_nAppointRank);
}

void CDlgCorpsMember::DoExtendTerm() {
    if (LegionCostCovered(m_nExtendRank, TEXT_EXTEND_COST))
        g_objHero.ExtendSynHonorary(m_strExtend.c_str());
}

// True means the name was dealt with, which includes the three refusals.
bool CDlgCorpsDiplomacy::OnNameEntered(const char* pszName) {
    if (pszName == nullptr || pszName[0] == '\0')
        return false;
    const CSynData& syn = g_objHero.GetSynData();
    if (LegionListed(syn.GetAllies(), pszName)) {
        LegionRedLine(TEXT_LEGION_IS_ALLY);
        return true;
    }
    if (LegionListed(syn.GetEnemies(), pszName)) {
        LegionRedLine(TEXT_LEGION_IS_ENEMY);
        return true;
    }
    // Id 0 means the hero has no legion, and a null name must not reach strcasecmp. This
    // comparison ignores case.
    const std::uint32_t idOwn = g_objHero.GetSyndicateId();
    const char* pszOwn = idOwn != 0 ? g_objPlayerSet.GetSyndicateName(idOwn) : nullptr;
    if (pszOwn != nullptr && strcasecmp(pszOwn, pszName) == 0) {
        LegionRedLine(TEXT_LEGION_IS_OWN);
        return true;
    }
    g_objHero.AddEnemySynByName(pszName);
    return true;
}

void CDlgCorpsTotem::CancelRegister() {
    if (m_idPending == 0)
        return;
    g_objHero.GetPhantlingTotem().CancelRegister(m_idPending);
    m_idPending = 0;
}

// The id stays kept after the call, unlike in CDlgCorpsTotem.
void CDlgTotemRegister::CancelRegister() {
    if (m_idCancel != 0)
        g_objHero.GetPhantlingTotem().CancelRegister(m_idCancel);
}

void CDlgCorpsBillboard::Refresh(const char* pszText) {
    m_strText = pszText != nullptr ? pszText : "";
    CMyYvDialog::Refresh();
}

// A prompt of another kind stays open: closing KIND_FAMILY leaves a legion name prompt alone.
void CDlgNameInput::CloseIfKind(int nKind) {
    if (m_nKind == nKind)
        ShowDialog(SHOW_NONE);
}
