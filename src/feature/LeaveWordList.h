#pragma once
// The words other players left for the hero, oldest first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One left word as the server sends it: six texts of 16 bytes (GBK, each
// terminated within its field) and two words.
struct SLeaveWord {
    char szText[6][16];
    std::uint32_t dwValue[2];
};
static_assert(sizeof(SLeaveWord) == 104);
static_assert(offsetof(SLeaveWord, dwValue) == 96);

class CLeaveWordList {
public:
    CLeaveWordList();
    ~CLeaveWordList();
    CLeaveWordList(const CLeaveWordList&) = delete;
    CLeaveWordList& operator=(const CLeaveWordList&) = delete;

    // Keeps a copy; each text is cut to its field and terminated.
    void Add(const SLeaveWord& word);
    int GetAmount() const { return static_cast<int>(m_vecWord.size()); }
    // The record at the index, null outside the list.
    const SLeaveWord* Get(int nIndex) const;
    // Destroys every record.
    void Clear() { m_vecWord.clear(); }
    // The word the server answered a look-up with (name and text).
    void SetCurrent(const char* pszName, const char* pszText) {
        m_strCurrentName = pszName ? pszName : "";
        m_strCurrentText = pszText ? pszText : "";
    }
    const char* GetCurrentName() const { return m_strCurrentName.c_str(); }
    const char* GetCurrentText() const { return m_strCurrentText.c_str(); }

private:
    std::vector<std::unique_ptr<SLeaveWord>> m_vecWord;
    std::string m_strCurrentName;
    std::string m_strCurrentText;
};
