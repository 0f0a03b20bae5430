#pragma once
// The words other players left for the hero, oldest first, until the
// player reads them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One left word as the server's talk line brings it, with its date as the
// windows show it.
struct LeaveWordInfo {
    std::string strSender;
    std::string strReceiver;
    std::string strEmotion;
    std::string strWords;
    std::string strDate;      // "%d-%d %d:%d": month, day, hour, minute
    std::string strTimeText;  // text 201093 with the same numbers
    std::uint32_t dwTime = 0; // seconds since 1970
    std::uint32_t dwLook = 0; // the sender's look code
};

class CLeaveWordList {
public:
    CLeaveWordList();
    ~CLeaveWordList();
    CLeaveWordList(const CLeaveWordList&) = delete;
    CLeaveWordList& operator=(const CLeaveWordList&) = delete;

    // Appends a word; nothing for a null text. The date texts are empty
    // for a time the local clock cannot read.
    void AddWord(const char* pszSender, const char* pszReceiver, const char* pszEmotion,
                 const char* pszWords, std::uint32_t dwTime, std::uint32_t dwLook);
    int GetAmount() const { return static_cast<int>(m_vecWord.size()); }
    // The record at the index, null outside the list.
    const LeaveWordInfo* GetEntry(int nIndex) const;
    // Removes the record at the index (the later ones move up); nothing
    // outside the list.
    void DelEntry(int nIndex);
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
    std::vector<std::unique_ptr<LeaveWordInfo>> m_vecWord;
    std::string m_strCurrentName;
    std::string m_strCurrentText;
};
