#pragma once
// The hero's friends, online ones first, with the friend detail the server
// answers a state query with and the last friend request. The mini-map and
// the player set look friends up by id and by name.
#include <cstdint>
#include <vector>

class CCardManager;

struct SFriendInfo {
    std::uint32_t id = 0;
    char szName[32] = {}; // GBK, terminated
    std::uint32_t dwLook = 0;
    std::uint8_t ucOnline = 0;
    char szText[32] = {};
};

// The answer to a state query (friend detail record).
struct SFriendDetail {
    std::uint32_t id = 0;
    std::uint32_t dwLook = 0;
    std::uint8_t ucType = 0;
    std::uint32_t dwValue[2] = {};
    char szName[32] = {};
    char szName2[32] = {};
    char szText[32] = {};
};

// The last friend request: who asked and of what kind.
struct SFriendRequest {
    std::uint32_t id = 0;
    char szName[32] = {};
    std::uint8_t ucKind = 0;
};

class CFriendList {
public:
    CFriendList();
    ~CFriendList();
    CFriendList(const CFriendList&) = delete;
    CFriendList& operator=(const CFriendList&) = delete;

    // Appends a friend, or renames the one with that id. Id 0 and null names
    // are refused; the name is cut at a whole character to 31 bytes.
    bool AddFriend(std::uint32_t id, const char* pszName);
    // A friend the server lists: refused for id 0, a null or empty name, a
    // null text, an id already listed, or at the front when the list is full
    // (IsFull tells the player); at the front or the back, then the list is
    // sorted.
    bool AddFriend(std::uint32_t id, std::uint32_t dwLook, std::uint8_t ucOnline,
                   const char* pszName, const char* pszText, bool bFront);
    // These sort the list also when the id is not listed.
    void RemoveFriend(std::uint32_t id);
    void SetOnline(std::uint32_t id, std::uint32_t dwLook);
    void SetOffline(std::uint32_t id);
    // Online friends first, each group in its previous order.
    void SortFriends();
    // A friend request (id 0 or an empty name are not kept).
    void SetPendingRequest(std::uint32_t id, const char* pszName, std::uint8_t ucKind);
    const SFriendRequest& GetRequest() const { return m_request; }
    // Kept only for a listed friend.
    void OnFriendInfo(std::uint32_t id, std::uint8_t ucType, std::uint32_t dwValue,
                      std::uint32_t dwValue2, const char* pszName, const char* pszText);
    const SFriendDetail& GetDetail() const { return m_detail; }

    // How many friends the hero may keep at a VIP level.
    static int GetLimit(int nVipLevel);
    // Whether the list holds as many friends as the hero's VIP level allows.
    // When it does the player is told: below VIP level 6 the next level and
    // its limit (text 201037), and always the VIP card (10057).
    bool IsFull() const;
    // Where the VIP card goes; the hero sets it once it has its cards.
    void SetCardManager(CCardManager* pCards) { m_pCards = pCards; }

    // Requests (friend records). No add request goes out while the list is
    // full.
    void AddFriendById(std::uint32_t id);
    void AddFriendByName(const char* pszName);
    void AnswerFriendRequest(std::uint32_t id, bool bAccept);
    void DelFriend(std::uint32_t id);
    void QueryFriendState(std::uint32_t id);

    int GetAmount() const { return static_cast<int>(m_vecFriend.size()); }
    const SFriendInfo* GetFriendByIndex(int nIndex) const;
    // The friend with that id, null for none.
    const SFriendInfo* GetFriend(std::uint32_t id) const;
    // The friend with exactly that name, null for none or a null or empty
    // name.
    const SFriendInfo* GetFriendByName(const char* pszName) const;
    // No friends: the state of a new connection.
    void Reset();

private:
    SFriendInfo* Find(std::uint32_t id);

    std::vector<SFriendInfo> m_vecFriend;
    SFriendDetail m_detail;
    SFriendRequest m_request;
    CCardManager* m_pCards = nullptr;
};
