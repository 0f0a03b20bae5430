#pragma once
// Numbers drawn from digit pictures: the jumping damage and healing numbers
// that every role and fighter carries (CFloatingNum), and a fixed picture
// number string (CImgNumString). Both animate on timeGetTime, not on frames.
#include "gamemap/IGamemap.h"
#include "world/ZoomInImgString.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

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

// The hero's KO counter: it turns the count into the number text shown in
// its picture family, "CountB" normally and "CountT" while the hero counts
// KOs. This holds what the hero's count modes need of it: the families and
// the number shown.
class CKoCounter {
public:
    explicit CKoCounter(IGamemap* pMap) : m_pMap(pMap) {}
    virtual ~CKoCounter() = default;
    CKoCounter(const CKoCounter&) = delete;
    CKoCounter& operator=(const CKoCounter&) = delete;

    // Shows the count; returns it.
    int SetCount(int nCount);
    int GetCount() const { return m_nCount; }
    const char* GetNumber() const { return m_szNumber; }
    // The picture family and the second family string; null is taken as "".
    void SetFamily(const char* pszFamily, const char* pszFamily2);
    const char* GetFamily() const { return m_strFamily.c_str(); }
    const char* GetFamily2() const { return m_strFamily2.c_str(); }
    IGamemap* GetMap() const { return m_pMap; }

private:
    IGamemap* m_pMap;
    int m_nCount = 0;
    char m_szNumber[16] = {};
    std::string m_strFamily = "CountB";
    std::string m_strFamily2 = "CountB";
};
