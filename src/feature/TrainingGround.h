#pragma once
// The hero's training ground. While the hero is in training it does not walk.
// It also keeps the role it shows from the ground: the look of another player
// the hero asked for (training-role record, type 2087).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPlayer;

// A player on the training ground, from the member list.
struct STrainingMember {
    std::uint32_t id = 0;
    std::string strName;
    std::uint32_t dwPower = 0; // combat power
    std::uint32_t dwLook = 0;
};

class CTrainingGround {
public:
    // The settlement block: kind, id, species skill id, level before,
    // experience before, level after, experience after, time.
    using SettleBlock = std::array<std::uint32_t, 8>;

    // The shown role is made and deleted by the role code above this layer;
    // its maker hands the deleter along.
    using RoleDeleter = void (*)(CPlayer*);
    using RolePtr = std::unique_ptr<CPlayer, RoleDeleter>;

    CTrainingGround();
    ~CTrainingGround();
    CTrainingGround(const CTrainingGround&) = delete;
    CTrainingGround& operator=(const CTrainingGround&) = delete;

    bool IsInTraining() const { return m_bInTraining != 0; }
    // Out of training and without a shown role: the state of a new
    // connection.
    void Reset();

    // Asks the server for the role's look, at most once in 2000 ms; a request
    // too soon after the last posts UI command 5009 instead. Id 0: nothing.
    void QueryRole(std::uint32_t idRole);
    // The server's answer: result 0 with the role keeps it in place of the
    // previous one and posts UI command 5007 with its id; results 1 and 2
    // refuse (UI command 5008).
    void OnRoleReply(int nResult, RolePtr pRole, std::uint32_t idRole);
    CPlayer* GetRole() const { return m_pRole.get(); }
    std::uint32_t GetRoleId() const { return m_idRole; }
    void DeleteRole();

    // ---- The server's answers about the training spot. ----
    // Result 1 enters the spot (UI command 5003 with the value); any other
    // result leaves it, and -1 also forgets the training NPC (UI command
    // 5006). The id already trained is ignored.
    void OnEnter(std::uint32_t idTraining, std::uint32_t dwValue, int nResult);
    // Five numbers (level and experience before, after, time) with the
    // species skill id; the block takes the current kind and id, the
    // training ends (UI command 5004).
    void OnSettle(const std::uint32_t (&dwNumbers)[5], std::uint32_t dwValue);
    const SettleBlock& GetSettle() const { return m_settle; }
    std::uint32_t GetTrainingId() const { return m_idTraining; }
    std::uint32_t GetTrainingKind() const { return m_dwKind; }
    std::uint32_t GetTrainingValue() const { return m_dwValue; }
    std::uint32_t GetTrainingNpc() const { return m_idNpc; }
    void SetTrainingNpc(std::uint32_t idNpc) { m_idNpc = idNpc; }
    // The training the hero walks to the NPC for; Process asks for it.
    void SetWantedPos(std::uint32_t idWanted, std::uint32_t dwValue) {
        m_idWanted = idWanted;
        m_dwWantedValue = dwValue;
    }
    std::uint32_t GetWantedId() const { return m_idWanted; }
    std::uint32_t GetWantedValue() const { return m_dwWantedValue; }

    // The hero reached the training NPC: asks for the wanted training,
    // leaving the running one first; nothing when that one is wanted again.
    void Process();
    // Whether the hero already stood in a spot when the last training
    // request went out.
    bool WasInSpot() const { return m_bWasInSpot != 0; }

    // ---- The member list. ----
    // Asks the server for one page of the ground's players.
    void QueryMembers(int nPage);
    // To an area of the ground (nArea not 0) or to a member; the ground the
    // hero is in is left first.
    void Teleport(std::uint32_t idMember, int nArea);
    // The hero gives the ground up (Quit) or only leaves it (Leave).
    void Quit();
    void Leave();
    void ClearMembers() { m_vecMember.clear(); }
    void AddMember(std::uint32_t id, const char* pszName, std::uint32_t dwLook,
                   std::uint32_t dwPower);
    int GetMemberAmount() const { return static_cast<int>(m_vecMember.size()); }
    // Null past the list.
    const STrainingMember* GetMember(int nIndex) const;
    // The total of players the server counts (UI command 5002).
    void SetValue(std::uint32_t dwTotal);
    std::uint32_t GetValue() const { return m_dwMemberTotal; }

private:
    std::uint8_t m_bInTraining = 0; // the hero stands in a training spot
    std::uint8_t m_bWasInSpot = 0;
    RolePtr m_pRole{nullptr, nullptr};
    std::uint32_t m_idRole = 0;
    // When the last role request went out; the first may go at once.
    std::uint32_t m_dwRoleQueryTime = 0;
    std::uint8_t m_bRoleQueried = 0;

    std::uint32_t m_idTraining = 0;
    std::uint32_t m_dwKind = 0; // 0 none, 1 species training, 2 skill training
    std::uint32_t m_dwValue = 0;
    std::uint32_t m_idNpc = 0;
    std::uint32_t m_idWanted = 0;
    std::uint32_t m_dwWantedValue = 0;
    SettleBlock m_settle{};
    std::vector<STrainingMember> m_vecMember;
    std::uint32_t m_dwMemberTotal = 0;
};
