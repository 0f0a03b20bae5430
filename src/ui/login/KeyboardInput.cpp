/*
 * Edits a scrambled text from the polled keyboard state, one step for each call of Process. A step
 * renews the mapping key if mapping is on, polls through ReadKey, settles the letter case and then
 * deletes, moves the cursor or inserts one character. m_state and m_prev hold the last two polls,
 * and a key counts as newly pressed when it is held in the first and not in the second. Init has
 * to run with a window before any key is read. With mapping on, the text holds positions computed
 * by MapCode in place of characters.
 */
#include "ui/login/KeyboardInput.h"

#include "crt/CrtRand.h"
#include "keyboard/Keyboard.h"

#include <cstring>
#include <string.h>
#include <utility>

namespace {

// upper is what the key gives when exactly one of Shift and Caps Lock is active. Digits carry the
// same character twice, so the case leaves them alone, while key 12 changes from minus to
// underscore.
struct ScanRow {
    int code;
    char upper;
    char lower;
};

// The keys that type: digits (both rows), letters, minus, dot.
constexpr ScanRow kScanTable[] = {
    {2, '1', '1'},  {3, '2', '2'},  {4, '3', '3'},  {5, '4', '4'},  {6, '5', '5'},  {7, '6', '6'},
    {8, '7', '7'},  {9, '8', '8'},  {10, '9', '9'}, {11, '0', '0'}, {79, '1', '1'}, {80, '2', '2'},
    {81, '3', '3'}, {75, '4', '4'}, {76, '5', '5'}, {77, '6', '6'}, {71, '7', '7'}, {72, '8', '8'},
    {73, '9', '9'}, {82, '0', '0'}, {30, 'A', 'a'}, {48, 'B', 'b'}, {46, 'C', 'c'}, {32, 'D', 'd'},
    {18, 'E', 'e'}, {33, 'F', 'f'}, {34, 'G', 'g'}, {35, 'H', 'h'}, {23, 'I', 'i'}, {36, 'J', 'j'},
    {37, 'K', 'k'}, {38, 'L', 'l'}, {50, 'M', 'm'}, {49, 'N', 'n'}, {24, 'O', 'o'}, {25, 'P', 'p'},
    {16, 'Q', 'q'}, {19, 'R', 'r'}, {31, 'S', 's'}, {20, 'T', 't'}, {22, 'U', 'u'}, {47, 'V', 'v'},
    {17, 'W', 'w'}, {45, 'X', 'x'}, {21, 'Y', 'y'}, {44, 'Z', 'z'}, {12, '_', '-'}, {52, '.', '.'},
    {83, '.', '.'}, {74, '-', '-'},
};
static_assert(sizeof kScanTable / sizeof kScanTable[0] == 50);

} // namespace

CKeyboardInput::~CKeyboardInput() {
    Release();
}

void CKeyboardInput::ClearTexts() {
    m_text.SetString("");
    explicit_bzero(m_szKeyText, sizeof m_szKeyText);
}

void CKeyboardInput::Init(HWND hWnd, int nMaxLength) {
    ClearTexts();
    // The exclusive device of the original needs the frame window; without
    // one the object stays silent.
    m_bDevice = hWnd != nullptr;
    // A new device reads the keys as they are, not what was typed before.
    if (m_bDevice)
        plat::keyboard::DropPending();
    // With both polls empty, a key that the first poll reports as held counts as newly pressed.
    std::memset(m_state, 0, sizeof m_state);
    std::memset(m_prev, 0, sizeof m_prev);
    // Only the upper end is clamped: 300 becomes 255. With a limit of 0 or less Process answers
    // each typed character with KEYBOARD_TEXT_FULL.
    m_nMaxLength = nMaxLength > KEYBOARD_MAX_LENGTH ? KEYBOARD_MAX_LENGTH : nMaxLength;
    m_nLastKey = 0;
    m_bLastNoted = false;
    m_gateBack = m_gateDelete = m_gateCursor = Gate{};
    // The elapsed time in ReadKey is unsigned and cannot be below zero, so a zero pause lets the
    // first poll through whatever m_dwPauseStart holds.
    m_dwPause = 0;
    m_bMappingEnabled = true;
    m_bUpper = false;
    explicit_bzero(m_key, sizeof m_key);
}

void CKeyboardInput::Release() {
    ClearTexts();
    // The device let go: what was typed since its last poll is nobody's,
    // and nothing waits for it any more.
    if (m_bDevice)
        plat::keyboard::DropPending();
    m_bDevice = false;
    std::memset(m_state, 0, sizeof m_state);
    std::memset(m_prev, 0, sizeof m_prev);
    explicit_bzero(m_key, sizeof m_key);
}

bool CKeyboardInput::SetText(const CEncryptData& text, const char* pszKeyText) {
    if (pszKeyText == nullptr) {
        m_bMappingOn = false;
        m_text.CopyFrom(text);
        return true;
    }
    m_bMappingOn = true;
    // Stored values depend on the key text, so a text typed under another one would have no
    // meaning and is dropped. The comparison covers the 255 bytes that can be held; strncpy fills
    // the rest of the buffer with zeros, so nothing of a longer earlier key text remains.
    if (std::strncmp(pszKeyText, m_szKeyText, sizeof m_szKeyText - 1) != 0) {
        m_text.SetString("");
        std::strncpy(m_szKeyText, pszKeyText, sizeof m_szKeyText - 1);
        m_szKeyText[sizeof m_szKeyText - 1] = '\0';
        return false;
    }
    m_text.CopyFrom(text);
    return true;
}

// Leaves m_bMappingOn and the edited text as they are. Mapping starts only with a SetText call
// that passes a key text; the next Process call then derives the key from what is stored here.
void CKeyboardInput::SetKeyText(const char* pszKeyText) {
    explicit_bzero(m_szKeyText, sizeof m_szKeyText);
    if (pszKeyText != nullptr)
        std::strncpy(m_szKeyText, pszKeyText, sizeof m_szKeyText - 1);
}

// No row holds a zero character, so zero can stand for "not in the table", and IsCharKey relies on
// that.
char CKeyboardInput::ScanToChar(int nScanCode, bool bUpper) {
    for (const ScanRow& row : kScanTable)
        if (row.code == nScanCode)
            return bUpper ? row.upper : row.lower;
    return '\0';
}

bool CKeyboardInput::IsCharKey(int nScanCode) {
    return ScanToChar(nScanCode, false) != '\0';
}

// The text "ab" sums to 97 + 98 = 195, which becomes the seed. The cast to signed char gives the
// same sum on platforms where plain char is unsigned. Null and empty texts both seed with 0. The
// 16 draws must follow the seeding directly, since each depends on the generator's state.
void CKeyboardInput::DeriveKey(const char* pszKeyText, unsigned char key[KEYBOARD_KEY_SIZE]) {
    int nSum = 0;
    for (const char* p = pszKeyText; p != nullptr && *p != '\0'; ++p)
        nSum += static_cast<signed char>(*p);
    CrtSrand(static_cast<std::uint32_t>(nSum));
    for (int i = 0; i < KEYBOARD_KEY_SIZE; ++i)
        key[i] = static_cast<unsigned char>(CrtRand() & 0xFF);
}

int CKeyboardInput::MapCode(const unsigned char key[KEYBOARD_KEY_SIZE], int nCode) {
    // Pairs 1..255 {j, j xor key[j mod 16]}, ordered by their second member,
    // largest first, by exactly this exchange procedure: ties depend on it,
    // and the server expects the positions it gives.
    int first[256];
    int second[256];
    // If all sixteen key bytes were 1, code 30 would get the second member 31. The values 32 to
    // 255 are larger and stand ahead of it, 224 in number, so the result would be position 225.
    for (int j = 1; j <= 255; ++j) {
        first[j] = j;
        second[j] = j ^ key[j % KEYBOARD_KEY_SIZE];
    }
    for (int k = 1; k <= 255; ++k)
        for (int m = k; m <= 255; ++m)
            if (second[k] < second[m]) {
                std::swap(first[k], first[m]);
                std::swap(second[k], second[m]);
            }
    // The exchanges only reorder the codes 1 to 255, so each of them is found at some position.
    // Positions start at 1, which leaves 0 free for a code outside that range; Process inserts
    // nothing for 0.
    for (int k = 1; k <= 255; ++k)
        if (first[k] == nCode)
            return k;
    return 0;
}

int CKeyboardInput::MapKey(int nScanCode) const {
    if (!m_bMappingEnabled)
        return static_cast<unsigned char>(ScanToChar(nScanCode, m_bUpper));
    // The upper case is carried by adding 128 to the scan code: key 30 maps as 30 in lower case
    // and as 158 in upper case. The codes in the table are all below 128, so the two ranges do not
    // meet.
    const int nCode = m_bUpper && nScanCode < 128 ? nScanCode + 128 : nScanCode;
    return MapCode(m_key, nCode);
}

bool CKeyboardInput::Held(int nScanCode) const {
    return nScanCode >= 0 && nScanCode < 256 && (m_state[nScanCode] & plat::keyboard::KEY_HELD);
}

bool CKeyboardInput::IsKeyDown(int nScanCode) const {
    if (nScanCode < 0 || nScanCode >= 256)
        return false;
    if (nScanCode == SCAN_TAB)
        return Held(SCAN_TAB) && !(m_prev[SCAN_TAB] & plat::keyboard::KEY_HELD);
    return Held(nScanCode);
}

int CKeyboardInput::ReadKey() {
    // During the pause nothing is polled, so Held keeps answering from the last poll. The unsigned
    // difference stays right when the millisecond counter wraps.
    if (timeGetTime() - m_dwPauseStart < m_dwPause)
        return 0;
    if (!m_bDevice)
        return 0;
    // The old state must be saved before the new poll overwrites it, or no key could be seen going
    // down.
    std::memcpy(m_prev, m_state, sizeof m_state);
    std::memset(m_state, 0, sizeof m_state);
    plat::keyboard::GetState(m_state, sizeof m_state);
    for (int code = 0; code < 256; ++code)
        if (Held(code) && !(m_prev[code] & plat::keyboard::KEY_HELD) && IsCharKey(code))
            return code;
    // The exclusive reader keeps Caps Lock from the system, so it is
    // toggled here.
    if (Held(SCAN_CAPSLOCK) && !(m_prev[SCAN_CAPSLOCK] & plat::keyboard::KEY_HELD))
        plat::keyboard::SetCapsLock(!plat::keyboard::IsCapsLockOn());
    return 0;
}

// The first pass is immediate, later ones come at least 200 ms apart while bOn stays set. Process
// clears bOn when the key is released, so a fresh press acts at once.
bool CKeyboardInput::PassGate(Gate& gate) {
    const DWORD now = timeGetTime();
    if (gate.bOn && now - gate.dwTime < KEYBOARD_REPEAT_MS)
        return false;
    gate.bOn = true;
    gate.dwTime = now;
    return true;
}

void CKeyboardInput::InsertAt(int nPos, char ch) {
    const int n = m_text.GetLength();
    // Runs from the end towards nPos so that each character is read before its place is
    // overwritten. Inserting c into "abd" at 2 moves d to 3, writes c at 2 and sets the length to
    // 4. The caller has already checked the position and the room.
    for (int p = n; p > nPos; --p)
        m_text.SetAt(p, m_text.GetAt(p - 1));
    m_text.SetAt(nPos, ch);
    m_text.SetLength(n + 1);
}

void CKeyboardInput::RemoveRange(int nFrom, int nTo) {
    const int n = m_text.GetLength();
    if (nFrom < 0)
        nFrom = 0;
    if (nTo > n)
        nTo = n;
    if (nFrom >= nTo)
        return;
    // Runs forwards, since the characters move down. Removing [1, 3) from "abcde" puts d at 1 and
    // e at 2, and the length becomes 3: "ade".
    for (int p = nFrom; p + (nTo - nFrom) < n; ++p)
        m_text.SetAt(p, m_text.GetAt(p + (nTo - nFrom)));
    m_text.SetLength(n - (nTo - nFrom));
}

int CKeyboardInput::Process(int& nStart, int& nEnd, int nFlag) {
    // The key is derived anew in each step, so a key text changed by SetKeyText takes effect
    // without a further call.
    if (m_bMappingOn)
        DeriveKey(m_szKeyText, m_key);
    const int c = ReadKey();
    // From the state just polled: a Shift that went down in the same frame
    // as the letter counts for it.
    m_bUpper = (Held(SCAN_LSHIFT) || Held(SCAN_RSHIFT)) != plat::keyboard::IsCapsLockOn();
    const DWORD now = timeGetTime();

    // A key that comes again before its release was seen is taken only
    // after the repeat time.
    if (c != 0 && c == m_nLastKey && nFlag == 0) {
        // The first such press only starts the clock and is dropped. A nonzero nFlag skips this
        // test altogether.
        if (!m_bLastNoted) {
            m_bLastNoted = true;
            m_dwLastNoted = now;
            return 0;
        }
        if (now - m_dwLastNoted <= KEYBOARD_REPEAT_MS)
            return 0;
    }
    m_bLastNoted = false;
    if (c != 0)
        m_nLastKey = c;

    // The deletions below need the smaller end first: a selection given as (5, 2) is handled, and
    // handed back, as (2, 5).
    if (nEnd < nStart)
        std::swap(nStart, nEnd);

    const bool bBack = Held(SCAN_BACKSPACE);
    const bool bDelete = Held(SCAN_DELETE) || Held(SCAN_NUMPAD_DECIMAL);
    const bool bLeft = Held(SCAN_LEFT);
    const bool bRight = Held(SCAN_RIGHT);
    if (!bBack)
        m_gateBack.bOn = false;
    if (!bDelete)
        m_gateDelete.bOn = false;
    if (!bLeft && !bRight)
        m_gateCursor.bOn = false;

    if (nStart == nEnd || bLeft || bRight) {
        if (bBack && nStart > 0) {
            if (!PassGate(m_gateBack))
                return 0;
            RemoveRange(nStart - 1, nStart);
            --nStart;
            --nEnd;
            return 1;
        }
        // At the end of the text there is nothing to delete, so the step goes on. The numpad
        // decimal key is in the table too and types its dot there.
        if (bDelete && nStart != m_text.GetLength()) {
            if (!PassGate(m_gateDelete))
                return 0;
            RemoveRange(nStart, nStart + 1);
            return 1;
        }
        if (bLeft || bRight) {
            if (!PassGate(m_gateCursor))
                return 0;
            if (bLeft)
                --nStart;
            else
                ++nEnd;
            // Without Shift both ends meet at the new place, with Shift only one end moves and the
            // selection grows. From (3, 3) the left key gives (2, 2), or (2, 3) with Shift.
            if (!Held(SCAN_LSHIFT) && !Held(SCAN_RSHIFT)) {
                if (bLeft)
                    nEnd = nStart;
                else
                    nStart = nEnd;
            }
            return 1;
        }
    } else if (c != 0 || bBack || bDelete) {
        // Both gates start counting here, so a Backspace or Delete key that is still held waits
        // 200 ms before it takes a further character beyond the selection.
        m_gateBack = Gate{true, now};
        m_gateDelete = Gate{true, now};
        RemoveRange(nStart, nEnd);
        nEnd = nStart;
        // A typed character replaces the selection: the step goes on and inserts it at nStart.
        if (c == 0)
            return 1;
    }

    if (m_nLastKey != 0 && !Held(m_nLastKey))
        m_nLastKey = 0;
    if (c == 0)
        return 0;
    if (m_text.GetLength() >= m_nMaxLength)
        return KEYBOARD_TEXT_FULL;
    const int nValue =
        m_bMappingOn ? MapKey(c) : static_cast<unsigned char>(ScanToChar(c, m_bUpper));
    // A cursor move past either end can leave nStart outside the text, so the position is checked
    // before InsertAt writes.
    if (nValue == 0 || nStart < 0 || nStart > m_text.GetLength())
        return 1;
    InsertAt(nStart, static_cast<char>(nValue));
    m_dwPauseStart = now;
    m_dwPause = KEYBOARD_INPUT_PAUSE_MS;
    ++nStart;
    nEnd = nStart;
    return 1;
}
