#pragma once
// What the two member menus (430, 431) share: the member they were opened
// for and the other windows their buttons reach, which the main dialog
// installs.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <functional>

struct CTeamMember;

// The windows a member menu hands its member to.
struct STeamMenuHost {
    // The friend list asks for the member as a friend.
    std::function<void(std::uint32_t idMember)> fnAddFriend;
    // The chat input whispers to the name.
    std::function<void(const char* pszName)> fnWhisper;
    // The equipment view shows the member.
    std::function<void(std::uint32_t idMember)> fnViewInfo;
};

enum : unsigned {
    TEAMMENU_IDC_MAKE_LEADER = 3169,
    TEAMMENU_IDC_FRIEND = 1959,
    TEAMMENU_IDC_WHISPER = 3170,
    TEAMMENU_IDC_VIEW = 1620,
    TEAMMENU_IDC_REMOVE = 1862,
};

class CTeamMemberMenu : public CMyYvDialog {
public:
    explicit CTeamMemberMenu(unsigned nId) : CMyYvDialog(nId) {}

    // Keeps the member and shows the menu; hiding keeps the member.
    void Open(std::uint32_t idMember);
    std::uint32_t GetMember() const { return m_idMember; }
    static void SetHost(STeamMenuHost host);

    void OnMakeFriend();
    void OnWhisper();
    void OnViewInfo();

protected:
    // The kept member while the team still holds it.
    const CTeamMember* Member() const;
    void Close() { ShowDialog(0); }
    static STeamMenuHost& Host();

    std::uint32_t m_idMember = 0;
};
