#pragma once
// The hero's friends in list order. The mini-map and the player set look
// friends up by id and by name.
#include <cstdint>
#include <vector>

struct SFriendInfo {
    std::uint32_t id = 0;
    char szName[16] = {}; // GBK, terminated
};

class CFriendList {
public:
    CFriendList();
    ~CFriendList();
    CFriendList(const CFriendList&) = delete;
    CFriendList& operator=(const CFriendList&) = delete;

    // Appends a friend, or renames the one with that id. Id 0 and null names
    // are refused; the name is cut at a whole character to 15 bytes.
    bool AddFriend(std::uint32_t id, const char* pszName);
    int GetAmount() const { return static_cast<int>(m_vecFriend.size()); }
    const SFriendInfo* GetFriendByIndex(int nIndex) const;
    // The friend with that id, null for none.
    const SFriendInfo* GetFriend(std::uint32_t id) const;
    // The friend with exactly that name, null for none or a null or empty
    // name.
    const SFriendInfo* GetFriendByName(const char* pszName) const;
    // No friends: the state of a new connection.
    void Reset() { m_vecFriend.clear(); }

private:
    std::vector<SFriendInfo> m_vecFriend;
};
