#pragma once
// Free functions that the whole program shares: the UI command bus to the
// main dialog, number and escape conversions of texts, the wrapped text block,
// copying double-byte text, creating folders, writing a registry value and the
// chat word filter.
#include "time/TimeSource.h" // DWORD
#include "window/WinMsg.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// The main dialog's window, stored by the main dialog when it exists (null
// before). Worker threads read it to post UI commands.
extern std::atomic<HWND> g_hMainDlgWnd;

// The UI command bus: WM_MAINCMD with the command id as wParam and the 32-bit
// argument as lParam, to the main dialog's window. Both forms return 0 and do
// nothing while no main window is stored. Post may be called from any thread
// and returns nonzero when the command was queued; Send returns the
// dispatcher's result (from a worker thread it waits until the user-interface
// thread has handled the command).
int PostCmdToMainWnd(int nCmd, int nParam);
int SendCmdToMainWnd(int nCmd, int nParam);
// The same bus as the windows call it.
int PostMainDlgCmd(int nCmd, int nParam);
int SendMainDlgCmd(int nCmd, int nParam);

// low + the standard generator's next value modulo (high - low + 1); a range
// that is empty (high below low) gives low without drawing.
int RandomBetween(int nLow, int nHigh);

// The local time as "%Y/%m/%d %H:%M:%S" in a process-wide 40-byte buffer that
// the next call overwrites.
const char* GetTimeText();

// In place: a text of 4 or more characters gets a comma before every group of
// three characters counted from the right; the result is cut to `size` bytes
// with VornStrCopy.
void InsertThousandsCommas(char* pszText, int size);

// In place, in a buffer of `size` bytes. Mode 0: the escapes \t, \n and \b
// become a tab, a line feed and a backspace; mode 1: the first '~' becomes a
// blank; mode 2: thousands separators for a number text (one comma for 4 to 6
// characters, two for 7 or more; a text that would not fit the buffer stays as
// it is). Other modes change nothing. Escapes and '~' count only where they
// stand as characters of their own, never as the second byte of a double-byte
// character. Returns the text.
char* ConvertText(char* pszText, int nMode, std::size_t size);
template <std::size_t N> char* ConvertText(char (&szText)[N], int nMode) {
    return ConvertText(szText, nMode, N);
}

// Replaces every occurrence of `find` (left to right, not overlapping, only
// starting on a character boundary) in a text held in a buffer of `size`
// bytes; a result that does not fit is cut before the first character that
// would not. Nothing happens for a null argument or an empty text or `find`.
void ReplaceAllText(char* pszText, std::size_t size, const char* pszFind, const char* pszReplace);
template <std::size_t N>
void ReplaceAllText(char (&szText)[N], const char* pszFind, const char* pszReplace) {
    ReplaceAllText(szText, N, pszFind, pszReplace);
}

// Copies the longest run of whole characters of the source that fits in
// `size` bytes; writes no terminator. Nothing for a null argument or size 0.
char* CopyDbcsText(char* pszDest, const char* pszSrc, int size);

// Creates the folders of a path: every prefix that ends at a '/', in order; the
// text after the last '/' is a file name. A leading drive ("C:/") is skipped.
// False for a null or empty path, a component that is not one safe path
// component (see SafePathComponent; "." is allowed) or a folder that cannot be
// created.
bool MakeDirs(const char* pszPath);

// Writes one value under HKEY_LOCAL_MACHINE\sub key, creating the key. False
// for a null or empty sub key or when the key cannot be opened or the value
// cannot be written.
bool RegWriteValue(const char* pszSubKey, const char* pszValueName, const void* pData,
                   std::uint32_t dwSize, std::uint32_t dwType);

// The chat filter over the forbidden words of the extended role data (table
// ROLETABLE_FORBIDDEN_WORD, each record a word as text): every match of a word
// (where '*' in the word matches any character) has its characters that are
// not under a '*' of the word replaced by '*'; a double-byte character is one
// character. Words of more than 32 characters take no part.
void MaskForbiddenWords(char* pszText);

// One line of a wrapped text block: its first byte and its length in bytes.
struct STextLine {
    int nStart;
    int nLength;
};
constexpr int TEXT_BLOCK_MAX_LINES = 99;
constexpr int TEXT_BLOCK_LINE_BUFFER = 200;

// Breaks a text into lines of at most `columns` columns (a single-byte
// character takes one, a double-byte character two and is never split; a
// line holds at most 199 bytes). In English texts a full line ends at the last
// '~' after its first character, where there is one, and the '~' begins the
// next line. At most 99 lines; none for a null or empty text or fewer than one
// column. A double-byte character wider than the line gets a line of its own.
std::vector<STextLine> BreakTextLines(const char* pszText, int columns, bool english);

// Draws a wrapped text block with the game font and returns its number of
// lines; see BreakTextLines. With the fill flag, the block from (x, y) to
// (x + width + 2, y + lines x (font height + 2)) is filled with the back
// colour first. A null text or a negative width or height draws nothing.
int ShowTextBlock(int x, int y, int width, int height, const char* pszText, DWORD dwColor,
                  bool bFill, DWORD dwBackColor);
// The number of lines ShowTextBlock draws for the same width and text.
int CountTextLines(int width, const char* pszText);
