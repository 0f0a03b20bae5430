#pragma once
// The screen notice of talk channel 2011: one red line block drawn in the
// left middle of the screen for half a minute after the server sends it.
// One belongs to the hero for its whole life.
#include "feature/ChatText.h"

#include <cstdint>
#include <string>

constexpr std::uint32_t SCREENNOTICE_TEXT_PREFIX = 100015;
constexpr std::uint32_t SCREENNOTICE_SHOW_MS = 30000;
constexpr std::uint32_t SCREENNOTICE_COLOR = 0xff0000;
constexpr int SCREENNOTICE_X = 100;

class CScreenNotice {
public:
    CScreenNotice();
    ~CScreenNotice();
    CScreenNotice(const CScreenNotice&) = delete;
    CScreenNotice& operator=(const CScreenNotice&) = delete;

    // The server's words follow the notice's own heading; they are shown as
    // they came, never read as a format. Null or empty clears the notice.
    void SetText(const char* pszText);
    const char* GetText() const { return m_strText.c_str(); }
    const TextPieceList& GetPieces() const { return m_pieces; }

    // Draws the notice while it is fresh (30 s after its text came).
    void Show() const;

private:
    std::string m_strText;
    TextPieceList m_pieces;
    int m_nY = 0;
    std::uint32_t m_dwTime = 0;
};
