#pragma once
// The hero's legion: the billboard it keeps, its answers to the legion's
// questions and the member window's requests, each one legion action record.
// CHero holds it as a part (role/Hero.h).
#include "foundation/VornString.h"
#include "role/HeroPart.h"

#include <cstdint>

class CHeroLegion : public CHeroPart<CHeroLegion> {
public:
    // ---- Legion billboard: "NULL" after construction and reset. ----
    const char* GetSynBillboard() const { return m_strSynBillboard; }
    // Null is taken as "".
    void SetSynBillboard(const char* pszText) { m_strSynBillboard = pszText ? pszText : ""; }
    std::uint8_t IsSynBillboardLoaded() const { return m_bBillboardLoaded; }
    void SetSynBillboardLoaded(std::uint8_t b) { m_bBillboardLoaded = b; }

    // ---- Legion answers and member requests (HeroLegionRequests.cpp). ----
    // Gives the amount to the hero's legion when the hero's money covers it;
    // a refusal is told in red and nothing is sent.
    void ApplyToSyndicate(std::uint32_t dwAmount);
    // The answers to the pending application and invitation.
    void AcceptSynApply();
    void AcceptSynInvite();
    void RefuseSynApply();
    void RefuseSynInvite();
    // The answer to the pending position request, by its code; other codes
    // send nothing.
    void AcceptSynRequest();
    void RefuseSynRequest();
    // Member requests by name: an empty name sends nothing.
    void AbdicateSyn(const char* pszName);
    void ConferSynPosition(int nPosition, const char* pszName);
    void DismissSynPosition(int nPosition, const char* pszName);
    void ExpelSynMember(const char* pszName);
    void ResignSynPosition();
    // The honorary officer positions: the appointment to a rank and the
    // extension of a term, by name.
    void AppointSynHonorary(const char* pszName, std::uint32_t nRank);
    void ExtendSynHonorary(const char* pszName);
    // The diplomacy page's requests: a legion named an enemy, the allied
    // and enemy lists.
    void AddEnemySynByName(const char* pszName);
    void QueryAllySyns();
    void QueryEnemySyns();
    // The hero's legion member records by name.
    bool IsSynMember(const char* pszName);
    bool IsSynMemberOnline(const char* pszName);
    // The legion window's requests: a member page from its first member,
    // the officer seats, one legion's details by name, the hero's legion's
    // information, an application to the legion of a player, an invitation
    // of a player (each application and invitation told in red).
    void QuerySynMembers(std::uint32_t dwFirst);
    void QuerySynOfficers();
    void QuerySynInfo(const char* pszName);
    void QuerySynBaseInfo();
    void ApplyJoinSyn(std::uint32_t idRole);
    void InviteToSyn(std::uint32_t idRole);
    // Diplomacy: an alliance asked of a legion's leader (told in red), a
    // legion declared an enemy by id, the end of an alliance or enmity.
    void RequestAlliance(std::uint32_t idRole);
    void DeclareEnemy(std::uint32_t idSyn);
    void RequestEndAlliance(const char* pszName);
    void RequestEndEnmity(const char* pszName);
    // The answer to another legion's alliance request, naming its applicant.
    void AnswerAllyApply(const char* pszName, bool bAccept);
    // The leader's order to every member.
    void SendSynOrder(const char* pszText);
    // A page of a contribution ranking (kinds 0 to 4; others send nothing).
    void QuerySynContributionRank(int nKind, int nPage);
    // The rose ranking of a colour (0 red, 1 white, 2 pink).
    void QuerySynContribution(int nKind);
    // A page of the hero's Phantlings registered with the totems.
    void QuerySynTotemDetail(int nPage);
    // A member's card: the card starts empty and keeps the name asked for.
    void QuerySynMemberDetail(const char* pszName);

protected:
    // ---- The legion billboard. ----
    CVornString m_strSynBillboard;
    std::uint8_t m_bBillboardLoaded = 0;
};
