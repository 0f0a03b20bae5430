#include "feature/FriendList.h"

#include "foundation/GlobalFunc.h"

#include <cstring>

CFriendList::CFriendList() = default;

CFriendList::~CFriendList() = default;

bool CFriendList::AddFriend(std::uint32_t id, const char* pszName) {
    if (id == 0 || pszName == nullptr)
        return false;
    SFriendInfo info;
    info.id = id;
    CopyDbcsText(info.szName, pszName, static_cast<int>(sizeof info.szName - 1));
    for (SFriendInfo& known : m_vecFriend) {
        if (known.id == id) {
            known = info;
            return true;
        }
    }
    m_vecFriend.push_back(info);
    return true;
}

const SFriendInfo* CFriendList::GetFriendByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetAmount())
        return nullptr;
    return &m_vecFriend[static_cast<std::size_t>(nIndex)];
}

const SFriendInfo* CFriendList::GetFriend(std::uint32_t id) const {
    for (const SFriendInfo& info : m_vecFriend)
        if (info.id == id)
            return &info;
    return nullptr;
}

const SFriendInfo* CFriendList::GetFriendByName(const char* pszName) const {
    if (pszName == nullptr || pszName[0] == '\0')
        return nullptr;
    for (const SFriendInfo& info : m_vecFriend)
        if (std::strcmp(info.szName, pszName) == 0)
            return &info;
    return nullptr;
}
