#pragma once
// The hero's legion data that the legion windows read: the members, the
// allied and enemy legions, pending requests and invitations, the queried
// member's card, the texts the server sends and the legion values of the
// summary record. The legion messages fill it.
//
// One belongs to the hero for its whole life; user-interface thread only.
#include "foundation/VornString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The legion name the player or the server named to become an enemy (the
// name prompt, the answer naming a clicked player's legion), and the legion
// whose alliance or enmity the player asked to end; the questions' answers
// read them.
extern CVornString g_strSynTargetName;
extern CVornString g_strSynDeleteName;

// Lines of text from the server: whitespace-separated words read by a
// conversion list ('d' signed, 'u' unsigned, 'L' signed 64-bit, 's' a word).
// A word is cut to its field without splitting a double-byte character.
namespace synline {
struct SField {
    char cKind;
    void* pOut;
    std::size_t nSize; // 's': the field's bytes with the terminator
};
// The number of fields read from the start (reading stops at the first word
// missing or not a number where one is wanted).
int Scan(const char* pszLine, const SField* pFields, int nFields);
// Copies text into a field of `size` bytes, cut without splitting a
// double-byte character, always terminated.
void CopyBounded(char* out, std::size_t size, const char* pszText);
} // namespace synline

struct SSynMember {
    char szName[32] = {};
    std::uint32_t nPosition = 0;
    int nLevel = 0;
    int nOnline = 0;
    char szNumber[16] = {};
    std::uint32_t dwValue = 0;
    std::uint32_t dwMarker = 0;
    std::uint32_t id = 0;
    int nStatus = 0; // set by the server's member-status action
};

struct SSynRelation {
    std::uint32_t id = 0;
    char szName[32] = {};
    std::uint32_t dwValue = 0;
};

// The legion last asked for by name.
struct SSynInfo {
    static constexpr std::uint32_t RELATION_ALLY = 1;
    char szName[32] = {};
    char szLeader[32] = {};
    std::uint32_t dwMembers = 0;
    std::uint32_t dwPrestige = 0;
    std::uint32_t dwLevel = 0;
    std::uint32_t dwRelation = 0; // 1 allied, anything else hostile
};

// An officer position the legion offers (the position list): the rank, its
// cost in the second currency and two values the member page does not read.
struct SSynOfficerRecord {
    std::uint32_t nRank = 0;
    std::uint32_t dwCost = 0;
    std::uint32_t dwValue3 = 0;
    std::uint32_t dwValue4 = 0;
};

// The member card the hero asked for by name. A name whose first byte is 1
// stands for none.
struct SSynMemberCard {
    std::uint32_t idPlayer = 0;
    int nLook = 0;
    int nBless = 0;
    int nProfession = 0;
    int nLevel = 0;
    int nRank = 0;
    int nTreatment = 0;
    std::int64_t i64Pk = 0;
    std::uint32_t dwContribution[4] = {};
    std::uint32_t dwArrival = 0; // YYYYMMDDHH
    char szName[32] = {};
    char szAideSuperior[32] = {};
    char szSubLeaderSuperior[32] = {};
    char szSpouse[32] = {};
    char szFamily[32] = {};
};

class CSynData {
public:
    static constexpr std::size_t kTextSize = 256;
    static constexpr std::size_t kOrderSize = 300;
    static constexpr std::uint32_t kNameMax = 31;

    // Back to the state of a new connection.
    void Reset();

    // ---- Members. ----
    void ClearMembers() { m_setMember.clear(); }
    // "%s %u %d %d %u %u %u %u": name, position, level, online flag, number,
    // value, marker, id. Fewer than seven fields add nothing; a name longer
    // than 31 bytes is stored as "overflow".
    bool AddMember(const char* pszLine);
    // "%s %u %d %d %u %u" rewrites the first member of that name.
    bool UpdateMember(const char* pszLine);
    // The first word names the member to remove.
    bool DelMemberByName(const char* pszLine);
    int GetMemberAmount() const { return static_cast<int>(m_setMember.size()); }
    const SSynMember* GetMember(int nIndex) const;
    SSynMember* FindMemberById(std::uint32_t id);

    // ---- Allied and enemy legions ("%u %s %u": id, name, value). ----
    void ClearAllies() { m_setAlly.clear(); }
    void ClearEnemies() { m_setEnemy.clear(); }
    bool AddAlly(const char* pszLine) { return AddRelation(m_setAlly, pszLine); }
    bool AddEnemy(const char* pszLine) { return AddRelation(m_setEnemy, pszLine); }
    void DelAlly(std::uint32_t id) { DelRelation(m_setAlly, id); }
    void DelEnemy(std::uint32_t id) { DelRelation(m_setEnemy, id); }
    const std::vector<SSynRelation>& GetAllies() const { return m_setAlly; }
    const std::vector<SSynRelation>& GetEnemies() const { return m_setEnemy; }
    bool IsAllySyndicate(std::uint32_t id) const { return FindRelation(m_setAlly, id); }
    bool IsEnemySyndicate(std::uint32_t id) const { return FindRelation(m_setEnemy, id); }
    // By exact name.
    bool IsAllySynName(const char* pszName) const { return FindRelation(m_setAlly, pszName); }
    bool IsEnemySynName(const char* pszName) const { return FindRelation(m_setEnemy, pszName); }

    // ---- The legion asked for by name ("%s %s %u %u %u %u": name, leader,
    // size, prestige, level, relation); all six fields or nothing changes. ----
    bool SetSynInfo(const char* pszLine);
    const SSynInfo& GetSynInfo() const { return m_info; }

    // ---- Another legion's leader asks for an alliance ("%s %s"): the
    // second word is the applicant the answer names. ----
    bool SetAllyRequest(const char* pszLine);
    const char* GetSynApplyName() const { return m_szAllyApplicant; }
    const char* GetSynApplyName2() const { return m_szAllyFirst; }

    // ---- Officer positions ("%u %u %u %u": rank, cost, two values). ----
    void ClearOfficerRecords() { m_setOfficer.clear(); }
    // All four fields, or nothing is added.
    bool AddOfficerRecord(const char* pszLine);
    int GetOfficerRecordAmount() const { return static_cast<int>(m_setOfficer.size()); }
    // The first record of that rank, or null.
    const SSynOfficerRecord* FindOfficerRecord(std::uint32_t nRank) const;

    // ---- Requests and invitations. ----
    void SetRequestRole(std::uint32_t id) { m_idRequestRole = id; }
    std::uint32_t GetRequestRole() const { return m_idRequestRole; }
    void SetInviteSyn(std::uint32_t id) { m_idInviteSyn = id; }
    std::uint32_t GetInviteSyn() const { return m_idInviteSyn; }
    void SetInviteNames(std::uint32_t idRole, const char* pszName, const char* pszName2);
    std::uint32_t GetInviteRole() const { return m_idInviteRole; }
    const char* GetInviteName() const { return m_szInviteName; }
    const char* GetInviteName2() const { return m_szInviteName2; }
    // The position request by name (codes 610, 611, 510, 511).
    void SetRequest(const char* pszName, int nCode);
    const char* GetRequestName() const { return m_szRequestName; }
    int GetRequestCode() const { return m_nRequestCode; }

    // ---- The member card. ----
    // Starts a query: the card is cleared and keeps the name.
    void BeginMemberQuery(const char* pszName);
    // All 18 fields of "%d %d %d %d %d %d %I64d %u %u %u %u %u %s %s %s %s %s %u",
    // or nothing changes.
    bool SetMemberCard(const char* pszLine);
    const SSynMemberCard& GetMemberCard() const { return m_card; }
    const char* GetQueryName() const { return m_szQueryName; }

    // ---- Texts and values. ----
    void SetResultText(const char* psz) { synline::CopyBounded(m_szResult, kTextSize, psz); }
    const char* GetResultText() const { return m_szResult; }
    void SetMilitaryOrder(const char* psz) { synline::CopyBounded(m_szOrder, kOrderSize, psz); }
    const char* GetMilitaryOrder() const { return m_szOrder; }
    void SetWord(int n) { m_nWord = n; }
    int GetWord() const { return m_nWord; }
    void SetList62Header(std::uint32_t n) { m_dwList62Header = n; }
    std::uint32_t GetList62Header() const { return m_dwList62Header; }
    // The summary's values: contribution, B, C and D, then the five values.
    void SetSummaryValues(const std::uint32_t (&four)[4], const std::uint32_t (&five)[5]);
    std::uint32_t GetSummaryValue(int n) const;
    std::uint32_t GetSlotValue(int n) const;
    void SetWideValue(std::uint64_t u) { m_u64Wide = u; }
    std::uint64_t GetWideValue() const { return m_u64Wide; }

private:
    static bool AddRelation(std::vector<SSynRelation>& set, const char* pszLine);
    static void DelRelation(std::vector<SSynRelation>& set, std::uint32_t id);
    static bool FindRelation(const std::vector<SSynRelation>& set, std::uint32_t id);
    static bool FindRelation(const std::vector<SSynRelation>& set, const char* pszName);

    std::vector<SSynMember> m_setMember;
    std::vector<SSynRelation> m_setAlly;
    std::vector<SSynRelation> m_setEnemy;
    std::vector<SSynOfficerRecord> m_setOfficer;
    std::uint32_t m_idRequestRole = 0;
    std::uint32_t m_idInviteSyn = 0;
    std::uint32_t m_idInviteRole = 0;
    char m_szInviteName[32] = {};
    char m_szInviteName2[32] = {};
    char m_szRequestName[32] = {};
    int m_nRequestCode = 0;
    SSynMemberCard m_card;
    char m_szQueryName[32] = {};
    char m_szResult[kTextSize] = {};
    SSynInfo m_info;
    char m_szAllyApplicant[32] = {};
    char m_szAllyFirst[32] = {};
    char m_szOrder[kOrderSize] = {};
    int m_nWord = 0;
    std::uint32_t m_dwList62Header = 0;
    std::uint32_t m_dwSummary[4] = {};
    std::uint32_t m_dwSlot[5] = {};
    std::uint64_t m_u64Wide = 0;
};
