#pragma once
// The hero's player-versus-player challenges: an incoming challenge is kept
// (its mode, the inviter and the inviter's name) for the question the main
// dialog shows; the hero challenges, accepts, refuses and asks to watch a
// battle with the battle invitation record (type 1158).
#include <cstdint>

class CPlayer;

using OBJID = std::uint32_t;

// The value a watch request carries.
constexpr int BATTLEINVITE_WATCH_VALUE = 8;

class CHeroBattle {
public:
    CHeroBattle() = default;
    virtual ~CHeroBattle() = default;
    CHeroBattle(const CHeroBattle&) = delete;
    CHeroBattle& operator=(const CHeroBattle&) = delete;

    // Keeps the role (it must be in view) as the inviter and asks the player;
    // 0 (a soft-assertion line, nothing kept) when the role is not in view.
    int SetInviter(OBJID id);
    // An incoming challenge; 0 and nothing changes when the role is not in
    // view.
    int OnInvite(int nMode, OBJID id);
    void Challenge(int nMode, CPlayer* pTarget);
    void Accept(int nMode, OBJID idInviter);
    int Refuse(int nMode, OBJID idInviter);
    // Not the hero, nor a role with a team member's name: asks to watch its
    // battle and returns true.
    bool Watch(CPlayer* pRole);

    OBJID GetInviter() const { return m_idInviter; }
    const char* GetInviterName() const { return m_szInviterName; }
    int GetInviteMode() const { return m_nInviteMode; }
    int GetChallengeMode() const { return m_nChallengeMode; }
    void SetChallengeMode(int nMode) { m_nChallengeMode = nMode; }
    // Kept for the windows by the hero-flag record.
    std::uint32_t GetHeroFlag() const { return m_dwHeroFlag; }
    std::uint8_t GetHeroFlagByte() const { return m_ucHeroFlag; }
    void SetHeroFlag(std::uint32_t dw, std::uint8_t uc) {
        m_dwHeroFlag = dw;
        m_ucHeroFlag = uc;
    }

private:
    static bool Send(int nKind, int nValue, OBJID idOther);

    OBJID m_idInviter = 0;
    char m_szInviterName[32] = {};
    int m_nInviteMode = 0;
    int m_nChallengeMode = 0;
    std::uint32_t m_dwHeroFlag = 0;
    std::uint8_t m_ucHeroFlag = 0;
};
