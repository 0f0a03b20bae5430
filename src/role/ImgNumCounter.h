#pragma once
// Numbers drawn from digit pictures: the jumping damage and healing numbers
// that every role and fighter carries (CFloatingNum), a fixed picture number
// string (CImgNumString), the count-down number that counts by itself
// (CImgNumCounter) and the hero's KO and hit counters (CKoCounter,
// CHitCounter). All animate on timeGetTime, not on frames.
#include "gamemap/IGamemap.h"
#include "role/ZoomInImgString.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// One jumping number.
struct SJumpNumber {
    std::uint8_t bFinished = 0; // set by the first Show after the animation ended
    int nNumber = 0;
    int nOffsetX = 0; // horizontal offset, drawn once at creation
    DWORD dwStartTime = 0;
    DWORD dwColor = 0; // only the low 24 bits are used; the animation gives the alpha
    int nDelay = 0;    // ms after dwStartTime before the number is first drawn
    int nType = 0;     // picture family and animation
    std::unique_ptr<CImgString> pImgString;
};

class CFloatingNum {
public:
    CFloatingNum() = default;
    virtual ~CFloatingNum() = default;
    CFloatingNum(const CFloatingNum&) = delete;
    CFloatingNum& operator=(const CFloatingNum&) = delete;

    // Appends a number shown on pMap (the role's game map, or the battle field
    // for fighters). nCount above 1 shows the value per hit and the hit count
    // (300 in 3 hits: "100X3"). nSpread above 0 shifts the number by a random
    // offset in -nSpread .. nSpread - 1. nType picks the pictures and the
    // animation: 2 smite, 3 green heal, 5 blue gain, 6 blue loss, others common
    // damage. Returns the picture string, or null when it cannot be allocated
    // (nothing is added then).
    CImgString* AddNumber(IGamemap* pMap, int nNumber, unsigned nCount, DWORD dwColor, int nDelay,
                          int nSpread, int nType);
    // Draws every number whose delay has passed, newest first, centred on
    // pos.x plus its offset.
    void Show(const POINT& pos);
    // Drops the numbers whose animation has ended.
    void Process();

    int GetCount() const { return static_cast<int>(m_deqNumber.size()); }
    // Oldest first.
    const std::deque<SJumpNumber>& GetNumbers() const { return m_deqNumber; }

private:
    void ShowSmite(SJumpNumber& num, const POINT& pos, int t);
    void ShowRise(SJumpNumber& num, const POINT& pos, int t);

    std::deque<SJumpNumber> m_deqNumber;
};

// A number string of "CountB" digit pictures, the first picture centred on the
// position (the count beside the "Ko" picture over a player).
class CImgNumString {
public:
    explicit CImgNumString(IGamemap* pMap);
    virtual ~CImgNumString() = default;
    CImgNumString(const CImgNumString&) = delete;
    CImgNumString& operator=(const CImgNumString&) = delete;

    void SetScale(int nPercent) { m_fScale = nPercent * 0.01f; }
    void SetPos(const POINT& pos) { m_ptPos = pos; }
    // Colour from the low 24 bits of rgb and the low byte of alpha.
    void SetColor(DWORD rgb, int alpha);
    void SetString(const char* pszText);
    void Show();

    const CImgString& GetImgString() const { return m_objImgString; }

private:
    float m_fScale = 1.0f;
    POINT m_ptPos{0, 0};
    DWORD m_dwColor = 0xffffffff;
    CImgString m_objImgString;
};

// A number that counts by itself: every interval a new two-digit picture
// number pops up at a fixed screen point, swells and fades. The owner that
// started it is the only one that may stop it.
class CImgNumCounter {
public:
    CImgNumCounter() = default;
    virtual ~CImgNumCounter();
    CImgNumCounter(const CImgNumCounter&) = delete;
    CImgNumCounter& operator=(const CImgNumCounter&) = delete;

    // Starts counting from nNumber (above 0, else a soft assertion and the
    // counter stays idle; 0 is returned then) by nStep every dwInterval ms.
    // Returns nOwner.
    int Start(IGamemap* pMap, int nNumber, int nStep, DWORD dwInterval, int nOwner);
    // Only the owner that started the counter stops it; all pictures go at once.
    void Stop(int nOwner);
    void SetPos(const POINT& pos) { m_ptPos = pos; }
    // Once a frame: draws the numbers and shows the next one when its time
    // has come. 1 when idle or just stopped by itself (the count passed
    // below 0), else 0.
    int Show();

    bool IsRunning() const { return m_dwStartTime != 0; }
    int GetCurrent() const { return m_nCurrent; }
    int GetOwner() const { return m_nOwner; }
    POINT GetPos() const { return m_ptPos; }
    // The pictures still alive, oldest first.
    int GetNumberAmount() const { return static_cast<int>(m_vecNumber.size()); }
    const CImgString* GetNumber(int nIndex) const;

private:
    struct SNumber {
        std::unique_ptr<CImgString> pImg;
        DWORD dwBorn = 0;
    };

    int m_nStart = 0;
    int m_nCurrent = 0;
    int m_nStep = 0;
    DWORD m_dwStartTime = 0;
    DWORD m_dwInterval = 0;
    DWORD m_dwColor = 0xffffffff;
    POINT m_ptPos{0, 0};
    int m_nScale = 50;
    std::vector<SNumber> m_vecNumber;
    IGamemap* m_pMap = nullptr;
    int m_nOwner = 0;
};

// The process-wide count-down number of the hero (owner 1 while the hero is
// in a special region).
extern CImgNumCounter g_objImgNumCounter;

// How long a KO or hit count stays the shown one before the next waiting
// count takes its place.
constexpr DWORD KOCOUNTER_SHOW_MS = 1000;
// Counts above this many waiting are dropped (oldest first).
constexpr std::size_t KOCOUNTER_PENDING_MAX = 256;
// The sound of a KO milestone (20, 50 and every hundred).
constexpr const char* KOCOUNTER_MILESTONE_SOUND = "sound/KOflash.wav";

// A counter that shows one count at a time: a count that comes while another
// is shown waits, and once the shown count has stood KOCOUNTER_SHOW_MS the
// waiting counts follow one by one.
class CQueuedCounter {
public:
    CQueuedCounter() = default;
    virtual ~CQueuedCounter() = default;
    CQueuedCounter(const CQueuedCounter&) = delete;
    CQueuedCounter& operator=(const CQueuedCounter&) = delete;

    // Shows the count, or queues it while another is shown; returns the
    // number of waiting counts (0 when it was shown).
    virtual int SetCount(int n);
    // Shows a count text; a counter calls MarkShown once it has.
    virtual void ShowNumber(const char* pszText) = 0;
    // Each frame: once the shown count has stood its time, the next waiting
    // count is shown.
    void Process();

    bool IsShowing() const { return m_bShowing != 0; }
    int GetPendingAmount() const { return static_cast<int>(m_dequePending.size()); }

protected:
    void MarkShown();

private:
    std::deque<int> m_dequePending;
    DWORD m_dwShowTime = 0;
    int m_bShowing = 0;
};

// The hero's KO counter: turns counts into pictures on 3D effects and marks
// milestones with a sound and a zooming number.
class CKoCounter : public CQueuedCounter {
public:
    // pMap: where the milestone number zooms; null for the default game map.
    explicit CKoCounter(IGamemap* pMap);
    ~CKoCounter() override;

    int SetCount(int n) override;
    // Shows a count text (under 16 characters; null ignored).
    void ShowNumber(const char* pszText) override;
    // The hit digits: one picture per decimal digit of the text.
    void SetHits(const char* pszText);
    // The milestone sound and the zooming number.
    void PlayMilestone(const char* pszText);

    // The picture family ("CountB", "CountT" while the hero counts KOs), for
    // the counter and its zooming number; null is taken as "".
    void SetFamily(const char* pszFamily);
    // The counter's family and the zooming number's family apart.
    void SetFamily(const char* pszFamily, const char* pszFamily2);
    const char* GetFamily() const { return m_strFamily; }
    const char* GetFamily2() const { return m_objZoom.GetFamily(); }
    // The count last given to SetCount (shown or waiting).
    int GetCount() const { return m_nCount; }
    // The map the counter was made for; null: the default game map.
    IGamemap* GetMap() const { return m_pMap; }
    const char* GetNumber() const { return m_szNumber; }
    const char* GetHits() const { return m_szHits; }
    IMy3DEffect* GetFamilyEffect() const { return m_pFamilyEffect; }
    IMy3DEffect* GetDigitEffect() const { return m_pDigitEffect; }
    IMy3DEffect* GetHitsEffect() const { return m_pHitsEffect; }
    const CZoomInImgString& GetZoom() const { return m_objZoom; }

private:
    IGamemap* m_pMap = nullptr;
    int m_nCount = 0;
    CVornString m_strFamily;
    char m_szNumber[16] = {};
    IMy3DEffect* m_pFamilyEffect = nullptr;
    IMy3DEffect* m_pDigitEffect = nullptr;
    IMy3DEffect* m_pHitsEffect = nullptr;
    CZoomInImgString m_objZoom;
    char m_szHits[16] = {};
    DWORD m_dwHitsTime = 0;
};

// The hero's hit counter: the "CountKZ" picture and the last digit.
class CHitCounter : public CQueuedCounter {
public:
    CHitCounter();
    ~CHitCounter() override;

    void ShowNumber(const char* pszText) override;

    const char* GetNumber() const { return m_szNumber; }
    IMy3DEffect* GetTitleEffect() const { return m_pTitleEffect; }
    IMy3DEffect* GetDigitEffect() const { return m_pDigitEffect; }

private:
    char m_szNumber[16] = {};
    IMy3DEffect* m_pTitleEffect = nullptr;
    IMy3DEffect* m_pDigitEffect = nullptr;
};
