#pragma once
// Account and password typed without the window's character messages: the
// keyboard's scan-code state is polled once a frame (keyboard/Keyboard.h),
// newly pressed keys become characters through a fixed table, and the text
// being edited stays scrambled (CEncryptData), changed one position at a
// time. For the password, the stored values can be derived from the keys
// and a key made of the account name, so the typed password is never held
// as text.
#include "foundation/EncryptData.h"
#include "time/TimeSource.h"
#include "window/WinMsg.h"

#include <cstdint>

// Scan codes of the keyboard's standard data format that the editor reads.
constexpr int SCAN_ESCAPE = 1;
constexpr int SCAN_BACKSPACE = 14;
constexpr int SCAN_TAB = 15;
constexpr int SCAN_ENTER = 28;
constexpr int SCAN_LSHIFT = 42;
constexpr int SCAN_RSHIFT = 54;
constexpr int SCAN_CAPSLOCK = 58;
constexpr int SCAN_NUMPAD_DECIMAL = 83;
constexpr int SCAN_NUMPAD_ENTER = 156;
constexpr int SCAN_LEFT = 203;
constexpr int SCAN_RIGHT = 205;
constexpr int SCAN_DELETE = 211;

// Result of an editing step that refused a character for a full text.
constexpr int KEYBOARD_TEXT_FULL = 39321;
constexpr int KEYBOARD_MAX_LENGTH = 255;
constexpr unsigned KEYBOARD_REPEAT_MS = 200;
constexpr unsigned KEYBOARD_INPUT_PAUSE_MS = 30;
constexpr int KEYBOARD_KEY_SIZE = 16;

class CKeyboardInput {
public:
    CKeyboardInput() = default;
    ~CKeyboardInput();
    CKeyboardInput(const CKeyboardInput&) = delete;
    CKeyboardInput& operator=(const CKeyboardInput&) = delete;

    // Empties the texts, takes the keyboard for the window (no window: the
    // object reads nothing), sets the limit (at most 255) and clears the
    // repeat state; mapping is enabled.
    void Init(HWND hWnd, int nMaxLength);
    // Empties the texts and lets the keyboard go.
    void Release();
    // With a key text: mapping is on; a key text other than the held one
    // empties the edit text, is kept, and the result is false; otherwise the
    // edit text becomes a copy of the text. Null: mapping off, copy, true.
    bool SetText(const CEncryptData& text, const char* pszKeyText);
    // Sets the key text alone (the account whose key maps the password).
    void SetKeyText(const char* pszKeyText);
    // The edited text, copied into the caller's object.
    void GetText(CEncryptData& out) const { out.CopyFrom(m_text); }
    int GetLength() const { return m_text.GetLength(); }
    void SetMappingEnabled(bool b) { m_bMappingEnabled = b; }
    bool IsMappingEnabled() const { return m_bMappingEnabled; }

    // One editing step at the selection [start, end) (both in and out):
    // 0 nothing changed, 1 text or selection changed, KEYBOARD_TEXT_FULL a
    // character was refused for a full text.
    int Process(int& nStart, int& nEnd, int nFlag = 0);
    // The key's held bit as last polled; Tab only when it went down in that
    // poll. Codes from 256 up are never down.
    bool IsKeyDown(int nScanCode) const;

    // The table character of a key (upper or lower column), 0 for a key
    // outside the table.
    static char ScanToChar(int nScanCode, bool bUpper);
    static bool IsCharKey(int nScanCode);
    // The 16-byte key made of a key text: srand(sum of its bytes as signed
    // values), then the low bytes of the next 16 rand results.
    static void DeriveKey(const char* pszKeyText, unsigned char key[KEYBOARD_KEY_SIZE]);
    // The position (1..255) of the code among the key's ordered pairs; 0
    // when there is none.
    static int MapCode(const unsigned char key[KEYBOARD_KEY_SIZE], int nCode);

private:
    struct Gate {
        bool bOn = false;
        DWORD dwTime = 0;
    };
    int ReadKey();
    bool Held(int nScanCode) const;
    // Runs the gate: true when its key may act now (and notes the time).
    bool PassGate(Gate& gate);
    int MapKey(int nScanCode) const;
    void InsertAt(int nPos, char ch);
    void RemoveRange(int nFrom, int nTo);
    void ClearTexts();

    bool m_bDevice = false;
    unsigned char m_state[256] = {};
    unsigned char m_prev[256] = {};
    DWORD m_dwPause = 0;
    DWORD m_dwPauseStart = 0;
    int m_nMaxLength = 15;
    char m_szKeyText[256] = {};
    int m_nLastKey = 0;
    bool m_bLastNoted = false;
    DWORD m_dwLastNoted = 0;
    Gate m_gateBack, m_gateDelete, m_gateCursor;
    CEncryptData m_text;
    bool m_bMappingOn = false;
    bool m_bMappingEnabled = true;
    bool m_bUpper = false;
    unsigned char m_key[KEYBOARD_KEY_SIZE] = {};
};
