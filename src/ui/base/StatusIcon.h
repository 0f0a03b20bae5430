#pragma once
// The pictures of the status icon bar: one per running timed item or buff,
// the flower icons and the coach icons. The bar owns them, draws them, asks
// them for their tips and expiry, and releases them.
#include "time/TimeSource.h" // DWORD

#include <cstdint>
#include <string>

// What the icons read of the hero; the shell installs the game's answers,
// tests their own. Without one nothing runs and no icon lives.
class IStatusIconHost {
public:
    // Seconds left on the hero's timer for the item type; -1 when the timed
    // item table holds no entry for it.
    virtual std::int64_t GetTimedItemSeconds(int /*nStatus*/) { return -1; }
    virtual int GetGender() { return 0; }
    // The flower record's two groups of four counters.
    virtual void GetFlowerCounters(int a[4], int b[4]) {
        for (int i = 0; i < 4; ++i)
            a[i] = b[i] = 0;
    }
    virtual int GetCoachPoints() { return 0; }
    virtual int GetCoachValue() { return 0; }
    virtual int GetHeroLevel() { return 0; }
    virtual std::uint32_t GetHeroId() { return 0; }
    virtual std::uint32_t GetSyndicateRank() { return 0; }
    // The server time of day.
    virtual void GetServerTime(int& hour, int& minute) { hour = minute = -1; }
    virtual void AddCard(int /*nType*/) {}
    // The flower arrival: the flower-rain marker and the flower kind (0 to 3)
    // of the last flower, the hero's screen effect name, the sound played
    // through the role data and the role effect put on the hero.
    virtual int GetFlowerRainMarker() { return 0; }
    virtual int GetFlowerKind() { return -1; }
    virtual void SetFlowerEffect(const char* /*pszName*/) {}
    virtual void PlayRoleSound(const char* /*pszFile*/) {}
    virtual void AddHeroEffect(const char* /*pszName*/) {}
    // The coach marking pass over the roles in view: their count, one role
    // (false for a missing entry), and the mark with its "Coach_foot" effect
    // (nFoot: 1 put it on unless it runs, -1 take it off, 0 leave it).
    struct SCoachRole {
        std::uint32_t id = 0;
        std::uint32_t dwStatus0 = 0;
        int nLevel = 0;
        bool bSynMember = false;
    };
    virtual int GetRoleCount() { return 0; }
    virtual bool GetRole(int /*nIndex*/, SCoachRole& /*role*/) { return false; }
    virtual void SetCoachMark(int /*nIndex*/, std::uint8_t /*byMark*/, int /*nFoot*/) {}

protected:
    ~IStatusIconHost() = default;
};
IStatusIconHost* InstallStatusIconHost(IStatusIconHost* pHost);

class CStatusIcon {
public:
    virtual ~CStatusIcon() = default;
    virtual void Show(int x, int y) = 0;
    virtual const char* GetTip(std::string& text) = 0;
    virtual void Process() {}
    virtual void OnLButtonDown() {}
    virtual void OnRButtonDown() {}
    virtual void OnMouseHover() {}
    virtual void Release() { delete this; }
    virtual bool IsExpired() = 0;
    virtual int GetType() = 0;

    int m_nWidth = 0;
    int m_nHeight = 0;
};

class CGirlFlowerIcon : public CStatusIcon {
public:
    CGirlFlowerIcon();
    void Show(int x, int y) override;
    const char* GetTip(std::string& text) override;
    void OnLButtonDown() override {}
    bool IsExpired() override { return false; }
    int GetType() override { return 2; }
    // The flowers that arrived for a girl hero: the rain and flower screen
    // effects of the flower kind, the sound and the role effect.
    void PlayFlowerArrival();
};
// UI command that starts the hero's screen effect at the screen's centre.
constexpr int UICMD_CENTRE_EFFECT = 4045;

class CBuffStatusIcon : public CStatusIcon {
public:
    explicit CBuffStatusIcon(int nStatus);
    void Show(int x, int y) override;
    const char* GetTip(std::string& text) override;
    void OnRButtonDown() override;
    bool IsExpired() override;
    int GetType() override { return 3; }

    int m_nStatus;
};

class CCoachChanceIcon : public CStatusIcon {
public:
    CCoachChanceIcon();
    void BeginBlink();
    void SkipBlink();
    void Show(int x, int y) override;
    const char* GetTip(std::string& text) override;
    void Process() override;
    void OnLButtonDown() override;
    bool IsExpired() override;
    int GetType() override { return 6; }
    // Whether the picture animates at `now`; "none" (0xFFFFFFFF) never does.
    bool IsAnimating(DWORD now) const;

    DWORD m_dwBlinkStart = 0xFFFFFFFF;
    DWORD m_dwHintTick = 0xFFFFFFFF;
    bool m_bAnnounced = false;
    bool m_bMarking = false;
    DWORD m_dwScanTick = 0;
};

class CFacCoachChanceIcon : public CStatusIcon {
public:
    CFacCoachChanceIcon();
    void Show(int x, int y) override;
    const char* GetTip(std::string& text) override;
    void Process() override;
    void OnLButtonDown() override;
    bool IsExpired() override;
    int GetType() override { return 7; }

    bool m_bRequested = false;
    bool m_bMarking = false;
    DWORD m_dwScanTick = 0;
};

CStatusIcon* CreateGirlFlowerIcon();
CStatusIcon* CreateBuffStatusIcon(int nStatus);
CStatusIcon* CreateCoachChanceIcon();
CStatusIcon* CreateFacCoachChanceIcon();

// The coach marking pass of the coach icons: at most once per period since
// `dwScanTick` (the first call only stores the time); kind 7 marks only
// members of the hero's legion.
void CoachMarkingPass(DWORD& dwScanTick, DWORD dwPeriod, bool bMarking, bool bSynOnly);

// Whether the coach marking takes a player of that level: 20 or more levels
// below the hero.
inline bool IsCoachMarkLevel(int nHeroLevel, int nRoleLevel) {
    return nHeroLevel - 20 >= nRoleLevel;
}
