/*
 * Keeps one page of bulletin entries and one note, asks the server for them and tells the main
 * window of changes. QueryList empties the page and sends the request; SetList fills it from the
 * answer, and both post the same window command. QueryNote and SetNote do this for the note, but
 * only SetNote posts. The list and the note share m_usParam, so a note query overwrites the list's
 * parameter.
 */
#include "role/Bulletin.h"

#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgBulletin.h"
#include "network/msg/MsgTalk.h"
#include "role/Hero.h"

#include <cstring>
#include <new>

namespace {

// A query that cannot be built is only logged; the caller is not told and carries on.
void SendQuery(int nPage, int nAction, int nParam, const char* pszText) {
    CMsgBulletin msg;
    if (msg.Create(nPage, nAction, nParam, pszText))
        msg.Send();
    else
        LogMsg("bulletin query %d refused: the text does not fit the record", nAction);
}

} // namespace

CBulletin::CBulletin() = default;

CBulletin::~CBulletin() {
    Clear();
}

void CBulletin::QueryList(int nPage, int nParam) {
    Clear();
    // Only the low 16 bits are remembered, so page 65537 is kept as 1, while the query is given
    // the uncut number.
    m_usPage = static_cast<std::uint16_t>(nPage);
    m_usParam = static_cast<std::uint16_t>(nParam);
    SendQuery(nPage, BULLETIN_ACTION_QUERY_LIST, nParam, nullptr);
    // Posted without waiting for the answer, and also after a refused query, so the window can
    // show the emptied list.
    PostCmdToMainWnd(UICMD_BULLETIN_LIST, 0);
}

void CBulletin::SetList(int nPage, int nParam, const CNetStringList& list) {
    Clear();
    m_usPage = static_cast<std::uint16_t>(nPage);
    m_usParam = static_cast<std::uint16_t>(nParam);
    // Whole threes only: 7 strings make 2 entries.
    const int nEntries = list.GetCount() / 3;
    for (int i = 0; i < nEntries; ++i) {
        // A string that does not fit its buffer is read as empty.
        char szTitle[32], szText[256], szDate[256];
        list.GetString(3 * i, szTitle, sizeof szTitle);
        list.GetString(3 * i + 1, szText, sizeof szText);
        list.GetString(3 * i + 2, szDate, sizeof szDate);

        std::unique_ptr<SBulletinItem> pInfo(new (std::nothrow) SBulletinItem{});
        ASSERT(pInfo);
        if (!pInfo)
            continue;
        VornStrCopy(pInfo->szTitle, szTitle, sizeof pInfo->szTitle);
        // Cut to the field without splitting a double-byte character.
        CopyDbcsText(pInfo->szText, szText, sizeof pInfo->szText - 1);
        FormatBulletinDate(szDate, pInfo->szDate, sizeof pInfo->szDate);
        m_vecItem.push_back(std::move(pInfo));
    }
    PostCmdToMainWnd(UICMD_BULLETIN_LIST, 0);
}

void CBulletin::QueryNote(const char* pszText, int nId) {
    m_szNote[0] = '\0';
    m_usParam = static_cast<std::uint16_t>(nId);
    SendQuery(0, BULLETIN_ACTION_QUERY_NOTE, nId, pszText);
}

void CBulletin::SendBulletin(const char* pszText, int nChannel) {
    if (!pszText)
        return;
    CMsgTalk msg;
    if (msg.Create(g_objHero.GetName(), "ALL", pszText, nullptr, 0xffffff,
                   static_cast<std::uint16_t>(nChannel), 0, 0))
        msg.Send();
    else
        LogMsg("bulletin text not sent: it does not fit a talk line");
}

int CBulletin::SetNote(const char* pszText) {
    // The length check stops at 512 bytes, so it never runs past that in a long text. A refused
    // text leaves the present note as it was.
    if (!pszText || strnlen(pszText, NOTE_SIZE) >= NOTE_SIZE)
        return 0;
    VornStrCopy(m_szNote, pszText, sizeof m_szNote);
    PostCmdToMainWnd(UICMD_BULLETIN_NOTE, 0);
    return 1;
}

void CBulletin::Clear() {
    m_vecItem.clear();
}

const SBulletinItem* CBulletin::GetItem(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetItemCount())
        return nullptr;
    // The list keeps ownership; the pointer dies with the next Clear, which QueryList and SetList
    // both call.
    return m_vecItem[static_cast<std::size_t>(nIndex)].get();
}

void FormatBulletinDate(const char* pszDate, char* pszOut, int nSize) {
    if (!pszOut || nSize <= 0)
        return;
    // The output is cleared before the date is read, so the two buffers must not overlap. A null
    // date leaves an empty text.
    std::memset(pszOut, 0, static_cast<std::size_t>(nSize));
    if (!pszDate)
        return;
    constexpr int kDigits = 12;
    if (strnlen(pszDate, kDigits) < kDigits) {
        // Not the form the server promises: keep what came, whole characters only.
        LogMsg("bulletin date of fewer than %d characters kept as it came", kDigits);
        CopyDbcsText(pszOut, pszDate, nSize - 1);
        return;
    }
    // yyyy mm dd HH MM: a '-' between every two fields.
    static constexpr int kFieldEnds[] = {4, 6, 8, 10, 12};
    // 12 characters, 4 dashes and the terminator: "202403051430" becomes "2024-03-05-14-30".
    char szOut[kDigits + 4 + 1] = {};
    int nOut = 0, nIn = 0;
    for (int nEnd : kFieldEnds) {
        // No dash before the first field, when nothing has been copied yet.
        if (nIn > 0)
            szOut[nOut++] = '-';
        while (nIn < nEnd)
            szOut[nOut++] = pszDate[nIn++];
    }
    VornStrCopy(pszOut, szOut, static_cast<std::size_t>(nSize));
}
