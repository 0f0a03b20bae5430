#pragma once
// What the two member menus (430, 431) share: the member they were opened
// for, the other windows their buttons reach, which the main dialog
// installs, and every step a button takes. A menu is its row of buttons.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <array>
#include <cstddef>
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
    // One button of a menu, top to bottom: its id and its step.
    struct SButton {
        unsigned nId;
        void (CTeamMemberMenu::*pfnStep)();
    };
    static constexpr std::size_t MAX_BUTTONS = 5;

    // A menu's rows, top to bottom; a menu longer than MAX_BUTTONS does not
    // compile.
    template <std::size_t N>
    CTeamMemberMenu(unsigned nId, const SButton (&rows)[N]) : CMyYvDialog(nId), m_nRows(N) {
        static_assert(N <= MAX_BUTTONS, "a member menu holds at most MAX_BUTTONS buttons");
        for (std::size_t i = 0; i < N; ++i)
            m_rows[i] = rows[i];
    }

    YV_DIALOG_HOOKS();

    // Keeps the member and shows the menu; hiding keeps the member.
    void Open(std::uint32_t idMember);
    std::uint32_t GetMember() const { return m_idMember; }
    static void SetHost(STeamMenuHost host);

    void OnMakeFriend();
    void OnWhisper();
    void OnViewInfo();
    // The leader's steps: hand the lead to the member, or ask before
    // removing it from the team.
    void OnMakeLeader();
    void OnRemove();

protected:
    // The kept member while the team still holds it.
    const CTeamMember* Member() const;
    void Close() { ShowDialog(0); }
    static STeamMenuHost& Host();

    std::uint32_t m_idMember = 0;

private:
    std::array<SButton, MAX_BUTTONS> m_rows{};
    std::size_t m_nRows = 0;
    std::array<CMyYvButton, MAX_BUTTONS> m_buttons;
};
