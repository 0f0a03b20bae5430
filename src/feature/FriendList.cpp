/*
 * Holds the friends in one vector with the online ones in front, and sends the friend requests of
 * the player. The request methods only send a message and leave the list alone; the list changes
 * through AddFriend, RemoveFriend, SetOnline and SetOffline, which keep the online group first.
 * The size limit comes from g_nGuideLevel, which the guide code defines, and IsFull both tests it
 * and notifies the player. The last friend detail and the last incoming request are kept beside
 * the list, one of each.
 */
#include "feature/FriendList.h"

#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Guide.h"
#include "foundation/GlobalFunc.h"
#include "foundation/ListBound.h"
#include "network/msg/MsgFriend.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr std::uint32_t TEXT_FRIENDS_FULL = 201037;
constexpr int CARD_VIP = 10057;
// From this VIP level on the limit does not rise any more.
constexpr int kTopVipLevel = 6;

enum : int {
    FRIENDACT_ADD = 10,
    FRIENDACT_ACCEPT = 11,
    FRIENDACT_REFUSE = 12,
    FRIENDACT_DEL = 15,
    FRIENDACT_QUERY = 18,
};

void SendFriend(int nAction, std::uint32_t id, const char* pszName = nullptr) {
    CMsgFriend msg;
    if (msg.Create(nAction, id, pszName))
        msg.Send();
}

// Whole characters only, always terminated.
template <std::size_t N> void CopyText(char (&dest)[N], const char* pszSrc) {
    // The whole buffer is cleared and one byte is held back, so a char[32] takes at most 31 bytes
    // of text and a null source leaves it empty.
    std::memset(dest, 0, N);
    CopyDbcsText(dest, pszSrc ? pszSrc : "", static_cast<int>(N - 1));
}

} // namespace

CFriendList::CFriendList() = default;

CFriendList::~CFriendList() = default;

void CFriendList::Reset() {
    m_vecFriend.clear();
    m_detail = {};
    m_request = {};
}

// A new record starts offline, so appending it keeps the online friends first without a sort. A
// known id gets the new name and keeps its look, state, text and position.
bool CFriendList::AddFriend(std::uint32_t id, const char* pszName) {
    if (id == 0 || pszName == nullptr)
        return false;
    SFriendInfo info;
    info.id = id;
    CopyText(info.szName, pszName);
    if (SFriendInfo* pKnown = Find(id)) {
        CopyText(pKnown->szName, pszName);
        return true;
    }
    if (!ListHasRoom(m_vecFriend.size(), "friend list"))
        return false;
    m_vecFriend.push_back(info);
    return true;
}

bool CFriendList::AddFriend(std::uint32_t id, std::uint32_t dwLook, std::uint8_t ucOnline,
                            const char* pszName, const char* pszText, bool bFront) {
    if (id == 0 || pszName == nullptr || pszName[0] == '\0' || pszText == nullptr || Find(id))
        return false;
    // IsFull notifies the player, so it is asked only for a front insert and only after the
    // arguments have passed. A back insert is not held to the VIP limit.
    if (bFront && IsFull())
        return false;
    if (!ListHasRoom(m_vecFriend.size(), "friend list"))
        return false;
    SFriendInfo info;
    info.id = id;
    info.dwLook = dwLook;
    info.ucOnline = ucOnline;
    CopyText(info.szName, pszName);
    CopyText(info.szText, pszText);
    // The sort may move the new entry: offline C put in front of online A and offline B gives C,
    // A, B and ends as A, C, B.
    m_vecFriend.insert(bFront ? m_vecFriend.begin() : m_vecFriend.end(), info);
    SortFriends();
    return true;
}

void CFriendList::RemoveFriend(std::uint32_t id) {
    m_vecFriend.erase(std::remove_if(m_vecFriend.begin(), m_vecFriend.end(),
                                     [id](const SFriendInfo& info) { return info.id == id; }),
                      m_vecFriend.end());
    SortFriends();
}

// The friend becomes the last of the online group: with A online and B, C offline, setting C
// online gives A, C, B.
void CFriendList::SetOnline(std::uint32_t id, std::uint32_t dwLook) {
    if (SFriendInfo* pInfo = Find(id)) {
        pInfo->ucOnline = 1;
        pInfo->dwLook = dwLook;
    }
    SortFriends();
}

// The friend becomes the first of the offline group: with A, B online and C offline, setting A
// offline gives B, A, C. Its look is kept.
void CFriendList::SetOffline(std::uint32_t id) {
    if (SFriendInfo* pInfo = Find(id))
        pInfo->ucOnline = 0;
    SortFriends();
}

void CFriendList::SortFriends() {
    // The partition has to be stable, or friends within a group would change places on every
    // update. It moves records between slots, so a pointer from GetFriend may show another friend
    // afterwards.
    std::stable_partition(m_vecFriend.begin(), m_vecFriend.end(),
                          [](const SFriendInfo& info) { return info.ucOnline != 0; });
}

void CFriendList::SetPendingRequest(std::uint32_t id, const char* pszName, std::uint8_t ucKind) {
    // A refused request leaves the earlier one in place.
    if (id == 0 || pszName == nullptr || pszName[0] == '\0')
        return;
    m_request.id = id;
    CopyText(m_request.szName, pszName);
    m_request.ucKind = ucKind;
}

void CFriendList::OnFriendInfo(std::uint32_t id, std::uint8_t ucType, std::uint32_t dwValue,
                               std::uint32_t dwValue2, const char* pszName, const char* pszText) {
    const SFriendInfo* pInfo = id != 0 ? GetFriend(id) : nullptr;
    if (!pInfo || pszName == nullptr || pszText == nullptr)
        return;
    // Cleared first so that nothing of the previous friend's detail remains. The look and szName
    // come from the list entry, the second name and the text from the arguments.
    m_detail = {};
    m_detail.id = id;
    m_detail.dwLook = pInfo->dwLook;
    m_detail.ucType = ucType;
    m_detail.dwValue[0] = dwValue;
    m_detail.dwValue[1] = dwValue2;
    CopyText(m_detail.szName, pInfo->szName);
    CopyText(m_detail.szName2, pszName);
    CopyText(m_detail.szText, pszText);
}

int CFriendList::GetLimit(int nVipLevel) {
    // Indexed by VIP level: level 3 gives 60, level 5 gives 80, and level 6 and above take
    // kLimitAbove.
    constexpr int kLimits[] = {25, 30, 50, 60, 70, 80};
    constexpr int kLimitAbove = 100;
    return nVipLevel >= 0 && nVipLevel < static_cast<int>(std::size(kLimits)) ? kLimits[nVipLevel]
                                                                              : kLimitAbove;
}

// Although const, each call on a full list sends the notices again, so call it once for each
// attempt to add. At level 2 with 50 friends the limit of 50 is reached, and the hint names level
// 3 and its limit of 60.
bool CFriendList::IsFull() const {
    const int nVip = g_nGuideLevel;
    const int nLimit = GetLimit(nVip);
    if (GetAmount() < nLimit)
        return false;
    if (nVip < kTopVipLevel) {
        IGameDataSet* pData = GameDataSetQuery();
        const char* pszFormat = pData != nullptr ? pData->GetStr(TEXT_FRIENDS_FULL) : nullptr;
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, pszFormat, nVip + 1, GetLimit(nVip + 1));
    }
    if (m_pCards != nullptr)
        m_pCards->AddCard(CARD_VIP);
    return true;
}

void CFriendList::AddFriendById(std::uint32_t id) {
    if (!IsFull())
        SendFriend(FRIENDACT_ADD, id);
}

void CFriendList::AddFriendByName(const char* pszName) {
    // The name is tested before IsFull, so an empty one brings up no notice. Id 0 goes out with
    // the name.
    if (pszName != nullptr && pszName[0] != '\0' && !IsFull())
        SendFriend(FRIENDACT_ADD, 0, pszName);
}

void CFriendList::AnswerFriendRequest(std::uint32_t id, bool bAccept) {
    SendFriend(bAccept ? FRIENDACT_ACCEPT : FRIENDACT_REFUSE, id);
}

void CFriendList::DelFriend(std::uint32_t id) {
    SendFriend(FRIENDACT_DEL, id);
}

void CFriendList::QueryFriendState(std::uint32_t id) {
    SendFriend(FRIENDACT_QUERY, id);
}

// Id 0 finds nothing because both AddFriend methods refuse it. The pointer holds only until the
// vector changes.
SFriendInfo* CFriendList::Find(std::uint32_t id) {
    for (SFriendInfo& info : m_vecFriend)
        if (info.id == id)
            return &info;
    return nullptr;
}

const SFriendInfo* CFriendList::GetFriendByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetAmount())
        return nullptr;
    return &m_vecFriend[static_cast<std::size_t>(nIndex)];
}

const SFriendInfo* CFriendList::GetFriend(std::uint32_t id) const {
    if (id == 0)
        return nullptr;
    for (const SFriendInfo& info : m_vecFriend)
        if (info.id == id)
            return &info;
    return nullptr;
}

const SFriendInfo* CFriendList::GetFriendByName(const char* pszName) const {
    if (pszName == nullptr || pszName[0] == '\0')
        return nullptr;
    // Compared with the stored, cut name, so a name longer than 31 bytes finds no one.
    for (const SFriendInfo& info : m_vecFriend)
        if (std::strcmp(info.szName, pszName) == 0)
            return &info;
    return nullptr;
}
