#pragma once
// Short texts that rise above a role and vanish (the money a player picks up).
// The owner adds strings, calls Process once a frame and Show with the screen
// point above its head.
#include "gamemap/GamemapTypes.h" // POINT
#include "time/TimeSource.h"      // DWORD

#include <deque>
#include <memory>

struct SFloatingStr {
    static constexpr int TEXT_SIZE = 32;
    char szText[TEXT_SIZE] = {};
    int nHeight = 0; // rise at which the string goes
    int nRise = 0;   // pixels above the anchor
    int nSpeed = 0;  // pixels added per Process
    DWORD dwColor = 0;
};

class CFloatingStr {
public:
    CFloatingStr() = default;
    virtual ~CFloatingStr();
    CFloatingStr(const CFloatingStr&) = delete;
    CFloatingStr& operator=(const CFloatingStr&) = delete;

    // Adds a string one line below the strings already rising. A null text or
    // one of 32 bytes or more is ignored.
    void AddString(const char* pszText, int nHeight, DWORD dwColor, int nSpeed);
    // Raises every string; one that reached its height goes.
    void Process();
    // Draws the strings, oldest first, centred on pos.x and nRise above pos.y.
    void Show(const POINT& pos);
    void Clear();

    int GetCount() const { return static_cast<int>(m_deqStr.size()); }
    // Oldest first.
    const SFloatingStr& GetString(int nIndex) const { return *m_deqStr.at(nIndex); }

private:
    std::deque<std::unique_ptr<SFloatingStr>> m_deqStr;
};
