#pragma once
// The hero's team: the member records in order (leader first) and the one
// pending requester, the player who last applied to the hero's team or
// invited the hero. The hero owns one for its whole life and offers the team
// operations as its own methods; the list itself lives here.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

// One member of the hero's team as the team records describe it.
struct CTeamMember {
    char szName[32] = {}; // GBK, terminated
    std::uint32_t id = 0;
    std::uint32_t dwLook = 0;
    std::uint32_t dwProfession = 0;
    std::uint32_t dwLevel = 0;
    std::uint32_t dwMaxLife = 0;
    std::uint32_t dwLife = 0;
    // 1 while the member's role is in view; the hero's own record keeps 1.
    std::uint32_t bPresent = 0;
};

class CTeamData {
public:
    // A team never holds more; records past it are refused.
    static constexpr int MEMBER_LIMIT = 5;

    CTeamData() = default;
    CTeamData(const CTeamData&) = delete;
    CTeamData& operator=(const CTeamData&) = delete;

    int GetMemberAmount() const { return static_cast<int>(m_deqMember.size()); }
    // Index 0 is the leader; null past the end.
    CTeamMember* GetMemberByIndex(int nIndex);
    const CTeamMember* GetMemberByIndex(int nIndex) const;
    CTeamMember* GetMember(std::uint32_t id);
    bool IsMember(std::uint32_t id) const;
    // False for a null name.
    bool IsMemberName(const char* pszName) const;
    // The list is not empty and its first member has that id (never id 0).
    bool IsLeader(std::uint32_t id) const;
    // The index of that member; -1 when it is not in the team.
    int GetMemberIndex(std::uint32_t id) const;

    // The record of that id, a zeroed one appended when there is none; null
    // when the team is already full. Records keep their address until they
    // are removed.
    CTeamMember* AddMember(std::uint32_t id, bool* pbAdded = nullptr);
    // Removes the record of that id, searching from the last.
    void RemoveMember(std::uint32_t id);
    // Moves the record of that id to the front.
    void SetLeader(std::uint32_t id);
    void Clear() { m_deqMember.clear(); }
    void SetMemberLife(std::uint32_t id, std::uint32_t dwLife);
    void SetMemberMaxLife(std::uint32_t id, std::uint32_t dwMaxLife);
    void SetMemberLook(std::uint32_t id, std::uint32_t dwLook);
    // Every member but the hero is present while the player set holds its
    // role; the team sits below the player set, so the caller answers that.
    void UpdatePresence(std::uint32_t idHero, const std::function<bool(std::uint32_t)>& isInView);

    // The requester; the name is cut at a whole character to 31 bytes.
    void SetRequester(std::uint32_t id, const char* pszName);
    std::uint32_t GetRequesterId() const { return m_idRequester; }
    const char* GetRequesterName() const { return m_szRequester; }
    void ClearRequester();

private:
    std::deque<std::unique_ptr<CTeamMember>> m_deqMember;
    std::uint32_t m_idRequester = 0;
    char m_szRequester[32] = {};
};
