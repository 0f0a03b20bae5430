#pragma once
// The hero's bulletin: the current notice text and one page of bulletin
// entries that the server sends in the bulletin message (type 1111), and the
// queries that ask for them.
#include "foundation/NetStringList.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SBulletinItem {
    char szTitle[32];
    char szText[64];
    char szDate[32]; // yyyy-mm-dd-HH-MM
};

class CBulletin {
public:
    static constexpr int NOTE_SIZE = 512;

    CBulletin();
    virtual ~CBulletin();
    CBulletin(const CBulletin&) = delete;
    CBulletin& operator=(const CBulletin&) = delete;

    // Empties the list, remembers page and parameter and asks the server for
    // that page.
    void QueryList(int nPage, int nParam);
    // Takes a received page: the strings in threes (title, text, date); a
    // string left over is ignored.
    void SetList(int nPage, int nParam, const CNetStringList& list);
    // Empties the note and asks the server for the note named pszText.
    void QueryNote(const char* pszText, int nId);
    // Takes a received note; 0 for a null text or one longer than 511 bytes.
    int SetNote(const char* pszText);
    // Sends a bulletin text (under 512 bytes; the talk line takes at most 255)
    // from the hero to "ALL" on a channel.
    void SendBulletin(const char* pszText, int nChannel);
    void Clear();

    int GetItemCount() const { return static_cast<int>(m_vecItem.size()); }
    // Null for an index outside the list.
    const SBulletinItem* GetItem(int nIndex) const;
    const char* GetNote() const { return m_szNote; }
    std::uint16_t GetPage() const { return static_cast<std::uint16_t>(m_usPage); }
    std::uint16_t GetParam() const { return static_cast<std::uint16_t>(m_usParam); }

private:
    std::vector<std::unique_ptr<SBulletinItem>> m_vecItem;
    char m_szNote[NOTE_SIZE] = {};
    std::uint32_t m_usPage = 0;
    std::uint32_t m_usParam = 0;
};

// Rewrites a date text of the form yyyymmddHHMM (12 leading characters; more
// are dropped) into yyyy-mm-dd-HH-MM in a buffer of nSize bytes. A shorter
// text is kept as it came, cut to the buffer.
void FormatBulletinDate(const char* pszDate, char* pszOut, int nSize);
