#pragma once
// The hero's family as the family windows ask it: the family names by id,
// the hero's place in the family and the family requests, each one family
// record. CHero holds it as a part (role/Hero.h).
#include "role/HeroPart.h"

#include <cstdint>
#include <map>
#include <string>

class CHeroFamily : public CHeroPart<CHeroFamily> {
public:
    // Family names by family id (the name records). A zero id or no name
    // stores nothing.
    void SetFamilyName(std::uint32_t idFamily, const char* pszName);
    // The cached name (empty when the server named none); null for id 0 or
    // one not cached yet, which is asked of the server once while it stays
    // the last asked, so a window redrawing every frame asks once.
    const char* GetFamilyName(std::uint32_t idFamily);
    // The hero leads his family: his name is the leader's, byte for byte.
    bool IsFamilyLeader();
    // The data-set text of a family position (100, 10, 11); text 0 else.
    static const char* GetFamilyRankText(std::uint32_t nPosition);
    // 1 allied, 2 enemy, 0 neither.
    int GetFamilyRelation(std::uint32_t idFamily);
    // Family requests (HeroFamilyRequests.cpp): a zero role or family id
    // sends nothing and shows nothing.
    void QueryFamilyMembers();
    void QueryFamilyMemberDetail(const char* pszName);
    void InviteToFamily(std::uint32_t idRole);
    void ApplyJoinFamily(std::uint32_t idRole);
    void RequestFamilyAlly(std::uint32_t idFamilyLeader);
    void AnswerFamilyAlly(const char* pszName, int nAccept);
    void LeaveFamily();
    void QueryFamilyNotice();
    // An empty text is sent too (it clears the announcement).
    void PublishFamilyNotice(const char* pszText);
    // The record carries 32 bits: an amount of zero, negative or beyond
    // 0xFFFFFFFF sends nothing; true when sent.
    bool DonateFamilyMoney(std::uint32_t dwLow, std::uint32_t dwHigh);
    // Family requests the windows' answers send (HeroFamilyRequests.cpp). A
    // missing or empty name sends nothing.
    void AnswerFamilyInvite(const char* pszName, int nAccept);
    void AnswerFamilyApply(const char* pszName, int nAccept);
    void AbdicateFamily(const char* pszName);
    void ExpelFamilyMember(const char* pszName);
    void AddEnemyFamilyByName(const char* pszName);
    void DelEnemyFamilyByName(const char* pszName);
    void DelAllyFamilyByName(const char* pszName);

protected:
    std::map<std::uint32_t, std::string> m_mapFamilyName;
};

// The one hero's family (g_objHero), for a window that asks only this.
CHeroFamily& HeroFamily();
