#pragma once
// The hero's training ground. While the hero is in training it does not walk.
// It also keeps the role it shows from the ground: the look of another player
// the hero asked for (training-role record, type 2087).
#include <cstdint>
#include <memory>

class CPlayer;

class CTrainingGround {
public:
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

private:
    std::uint8_t m_bInTraining = 0;
    RolePtr m_pRole{nullptr, nullptr};
    std::uint32_t m_idRole = 0;
    // When the last role request went out; the first may go at once.
    std::uint32_t m_dwRoleQueryTime = 0;
    std::uint8_t m_bRoleQueried = 0;
};
