#pragma once
// The hero's family data for the family windows: the information block, the
// members, the allied and enemy families, the member detail block and the
// pending invitation, application and alliance names. The family messages
// fill it; the family name cache is the hero's own and outlives a reset.
//
// One belongs to the hero for its whole life; user-interface thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SFamilyMember {
    char szName[32] = {};
    std::uint32_t dwValue = 0;
    std::uint16_t usPosition = 0;
    std::uint8_t ucOnline = 0;
};

struct SFamilyRecord {
    std::uint32_t idFamily = 0;
    char szName[32] = {};
};

struct SFamilyInfo {
    std::uint32_t idFamily = 0;
    char szName[32] = {};
    char szLeader[32] = {};
    std::uint32_t dwMemberCount = 0;
    // The server's fifth value: with six members or more a leader recruits
    // only while it stays below 5.
    std::uint32_t dwValue5 = 0;
    std::uint64_t u64Funds = 0;
    std::uint8_t ucValue7 = 0;    // picks the texts 200361 and 200366 on
    std::uint32_t dwPosition = 0; // the hero's own position code
    std::uint32_t dwValue9 = 0;
    std::uint8_t ucValue10 = 0; // picks the texts 200360 and 200371 on
    std::uint32_t dwValue11[3] = {};
    std::uint32_t dwValue14 = 0;
};

class CFamilyData {
public:
    static constexpr std::size_t kTextSize = 256;
    static constexpr std::size_t kDetailSize = 52;

    // Everything back to empty (the hero's reset and the leave replies).
    void Reset() { *this = CFamilyData(); }

    // All 14 fields of "%u %s %s %u %u %I64u %u %u %u %u %u %u %u %u", or
    // nothing changes.
    bool SetInfo(const char* pszLine);
    const SFamilyInfo& GetInfo() const { return m_info; }
    void SetFunds(std::uint32_t dwLow, std::uint32_t dwHigh) {
        m_info.u64Funds = static_cast<std::uint64_t>(dwHigh) << 32 | dwLow;
    }

    void ClearMembers() { m_setMember.clear(); }
    // An empty name adds nothing.
    void AddMember(const char* pszName, std::uint32_t dwValue, std::uint32_t nPosition,
                   std::uint32_t nOnline);
    bool UpdateMember(const char* pszName, std::uint32_t dwValue, std::uint32_t nPosition,
                      std::uint32_t nOnline);
    void DelMember(const char* pszName);
    // Online members first, each group in list order.
    void SortMembers();
    int GetMemberAmount() const { return static_cast<int>(m_setMember.size()); }
    const SFamilyMember* GetMember(int nIndex) const;
    // The first member of exactly that name; null when none.
    const SFamilyMember* GetMemberByName(const char* pszName) const;

    void ClearAllies() { m_setAlly.clear(); }
    void ClearEnemies() { m_setEnemy.clear(); }
    // A zero id or an empty name adds nothing.
    void AddAlly(std::uint32_t id, const char* pszName) { Add(m_setAlly, id, pszName); }
    void AddEnemy(std::uint32_t id, const char* pszName) { Add(m_setEnemy, id, pszName); }
    void DelAlly(const char* pszName) { Del(m_setAlly, pszName); }
    void DelEnemy(const char* pszName) { Del(m_setEnemy, pszName); }
    const std::vector<SFamilyRecord>& GetAllies() const { return m_setAlly; }
    const std::vector<SFamilyRecord>& GetEnemies() const { return m_setEnemy; }
    bool IsAlly(std::uint32_t id) const { return Has(m_setAlly, id); }
    bool IsEnemy(std::uint32_t id) const { return Has(m_setEnemy, id); }
    bool IsAllyName(const char* pszName) const { return HasName(m_setAlly, pszName); }
    bool IsEnemyName(const char* pszName) const { return HasName(m_setEnemy, pszName); }
    // The name of the record at the index; null past the list.
    const char* GetAllyName(int nIndex) const { return NameAt(m_setAlly, nIndex); }
    const char* GetEnemyName(int nIndex) const { return NameAt(m_setEnemy, nIndex); }
    // 1 allied, else 2 enemy, else 0.
    int GetRelation(std::uint32_t id) const { return IsAlly(id) ? 1 : IsEnemy(id) ? 2 : 0; }

    // The family id whose name was last asked of the server.
    std::uint32_t GetNameAsked() const { return m_idNameAsked; }
    void SetNameAsked(std::uint32_t id) { m_idNameAsked = id; }

    void SetDetail(const unsigned char (&block)[kDetailSize]);
    const unsigned char* GetDetail() const { return m_detail; }
    // The two words of an invitation or alliance request, each cut to 31
    // bytes without splitting a double-byte character.
    void SetInvite(const char* pszFirst, const char* pszSecond);
    const char* GetInviteName(int n) const { return m_szInvite[n & 1]; }
    void SetAllyRequest(const char* pszFirst, const char* pszSecond);
    const char* GetAllyRequestName(int n) const { return m_szAllyRequest[n & 1]; }
    void SetApplicant(const char* pszName);
    const char* GetApplicant() const { return m_szApplicant; }
    void SetNotice(const char* pszText);
    const char* GetNotice() const { return m_szNotice; }

private:
    static void Add(std::vector<SFamilyRecord>& set, std::uint32_t id, const char* pszName);
    static void Del(std::vector<SFamilyRecord>& set, const char* pszName);
    static bool Has(const std::vector<SFamilyRecord>& set, std::uint32_t id);
    static bool HasName(const std::vector<SFamilyRecord>& set, const char* pszName);
    static const char* NameAt(const std::vector<SFamilyRecord>& set, int nIndex);

    SFamilyInfo m_info;
    std::vector<SFamilyMember> m_setMember;
    std::vector<SFamilyRecord> m_setAlly;
    std::vector<SFamilyRecord> m_setEnemy;
    unsigned char m_detail[kDetailSize] = {};
    char m_szInvite[2][32] = {};
    char m_szAllyRequest[2][32] = {};
    char m_szApplicant[kTextSize] = {};
    char m_szNotice[kTextSize] = {};
    std::uint32_t m_idNameAsked = 0;
};
