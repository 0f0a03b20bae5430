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
    // The boy flower: the flower-pending flag and the tick of the last flower
    // received (0 none); the girl flower's ranking request.
    virtual bool IsFlowerPending() { return false; }
    virtual DWORD GetLastFlowerTick() { return 0; }
    virtual void QueryFlowerRank() {}
    // The hero's nobility record as the title icon's tip reads it, and the
    // throttled request for a fresh one.
    struct SNobilityTip {
        std::uint64_t u64Donation = 0;
        int nPlace = 0; // the ranking place, 0-based
        std::string strRankTitle;
    };
    virtual SNobilityTip GetNobilityTip() { return {}; }
    virtual void QueryNobility() {}
    // The guide's coach experience share: its start tick, minutes count and
    // level share; the hero's experience within the level and the
    // experience a level needs (0 when unknown).
    virtual DWORD GetCoachExpStart() { return 0; }
    virtual void SetCoachExpStart(DWORD /*dwTick*/) {}
    virtual int GetGuideMinutes() { return 0; }
    virtual double GetGuideLevelShare() { return 0; }
    virtual std::int64_t GetHeroExp() { return 0; }
    virtual std::int64_t GetLevelUpExp(int /*nLevel*/) { return 0; }
    // The bar's own reads: the guide flag, the hero's flower value, the
    // nobility rank picture (empty: none) and the midnight steps after the
    // coach request (the VIP hint card, the coach value of roles in view).
    virtual bool IsGuideSet() { return false; }
    virtual int GetFlowerValue() { return 0; }
    virtual std::string GetHeroRankIcon() { return {}; }
    virtual void OnCoachMidnight() {}
    // The blessing: its state (0 to 3), its end (seconds since 1970) and
    // whether the hero is blessed.
    virtual int GetBlessState() { return 0; }
    virtual void SetBlessState(int /*nState*/) {}
    virtual std::int64_t GetBlessExpiry() { return 0; }
    virtual bool IsBlessed() { return false; }
    virtual int GetRoleCount() { return 0; }
    virtual bool GetRole(int /*nIndex*/, SCoachRole& /*role*/) { return false; }
    virtual void SetCoachMark(int /*nIndex*/, std::uint8_t /*byMark*/, int /*nFoot*/) {}
    // Whether a coach search marks the players in view now (the bar tells
    // it every frame and when it drops its picks).
    virtual void SetCoachSearch(bool /*bOn*/) {}

protected:
    ~IStatusIconHost() = default;
};
IStatusIconHost* InstallStatusIconHost(IStatusIconHost* pHost);
// The installed host, or one that answers none.
IStatusIconHost* StatusIconHost();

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

class CBoyFlowerIcon : public CStatusIcon {
public:
    CBoyFlowerIcon();
    void Show(int x, int y) override;
    const char* GetTip(std::string& text) override;
    void OnLButtonDown() override;
    bool IsExpired() override;
    int GetType() override { return 1; }
};

class CGirlFlowerIcon : public CStatusIcon {
public:
    CGirlFlowerIcon();
    void Show(int x, int y) override;
    const char* GetTip(std::string& text) override;
    void OnLButtonDown() override;
    bool IsExpired() override { return false; }
    int GetType() override { return 2; }
    // The flowers that arrived for a girl hero: the rain and flower screen
    // effects of the flower kind, the sound and the role effect.
    void PlayFlowerArrival();
};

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

class CTitleContributeIcon : public CStatusIcon {
public:
    CTitleContributeIcon();
    void Show(int x, int y) override;
    const char* GetTip(std::string& text) override;
    void OnLButtonDown() override;
    void OnMouseHover() override;
    bool IsExpired() override { return false; }
    int GetType() override { return 5; }

    DWORD m_dwFirstShow = 0;
    std::string m_strPicture = "TitleContribute_TitleBtn";
};

class CCoachExpGraspIcon : public CStatusIcon {
public:
    CCoachExpGraspIcon();
    void Show(int x, int y) override;
    const char* GetTip(std::string& text) override;
    void Process() override;
    void OnLButtonDown() override;
    bool IsExpired() override;
    int GetType() override { return 8; }
    void SetPos(int x, int y) {
        m_nPosX = x;
        m_nPosY = y;
    }
    void GetPos(int& x, int& y) const {
        x = m_nPosX;
        y = m_nPosY;
    }
    // The coach hint window opened over the icon (UI 1748): with a non-zero
    // flag the icon arms its closing hint, which fires once between 5 and 6 s
    // from now; zero disarms it.
    void SetOpen(int nFlag);
    int GetOpen() const { return m_bHintArmed ? 1 : 0; }
    // The tip's minutes.
    int GetMinutesLeft() const;
    // What the tip and the coach hint show: the minutes left, the experience
    // the guide's level share is worth, and that share.
    void GetGraspInfo(int& nMinutes, std::int64_t& nExp, double& dShare);

    DWORD m_dwStart = 0;
    bool m_bHintArmed = true;
    bool m_bHintDue = false;
    int m_nPosX = 0;
    int m_nPosY = 0;
};

// The experience a level share is worth from level nLevel with nExp gained
// within it; fnNeed gives the experience a level needs. 0 when the share is
// not positive.
template <class NeedFn>
std::int64_t LevelShareExp(int nLevel, std::int64_t nExp, double dShare, NeedFn fnNeed);

CStatusIcon* CreateBoyFlowerIcon();
CStatusIcon* CreateTitleContributeIcon();
CStatusIcon* CreateCoachExpGraspIcon();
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

template <class NeedFn>
std::int64_t LevelShareExp(int nLevel, std::int64_t nExp, double dShare, NeedFn fnNeed) {
    if (!(dShare > 0))
        return 0;
    if (nLevel >= 255)
        nExp = 0;
    const double dNeed = static_cast<double>(fnNeed(nLevel));
    // A level that needs nothing counts as full: the share starts above it.
    const double f = dNeed > 0 ? static_cast<double>(nExp) / dNeed : 1.0;
    if (f + dShare <= 1)
        return static_cast<std::int64_t>(dNeed * dShare);
    std::int64_t nSum = static_cast<std::int64_t>(dNeed * (1 - f));
    dShare -= 1 - f;
    ++nLevel;
    // A share is at most a few levels; the bound keeps a wild value finite.
    for (int i = 0; dShare - 1 > 0 && i < 1000; ++i) {
        nSum += fnNeed(nLevel);
        ++nLevel;
        dShare -= 1;
    }
    return nSum + static_cast<std::int64_t>(static_cast<double>(fnNeed(nLevel)) * dShare);
}
