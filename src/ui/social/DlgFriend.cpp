#include "ui/social/DlgFriend.h"

#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

namespace {

constexpr std::uint32_t TEXT_ALREADY_FRIEND = 201025;

} // namespace

void CDlgFriend::Open() {
    ShowDialog(5);
    RefreshList();
}

void CDlgFriend::OnClickAddFriend(std::uint32_t idPlayer, bool bPick) {
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    if (pPlayer == nullptr || idPlayer == g_objHero.GetID()) {
        if (bPick)
            PostMainDlgCmd(UICMD_PICK_FRIEND, 0);
        return;
    }
    CFriendList& friends = g_objHero.GetFriendList();
    if (friends.GetFriend(idPlayer) != nullptr) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_ALREADY_FRIEND), CHAT_CHANNEL_HINT_SECOND,
                                CHAT_COLOUR_RED);
        return;
    }
    friends.AddFriendById(idPlayer);
    if (bPick)
        Open();
}
