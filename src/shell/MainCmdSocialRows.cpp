// The command rows of the social windows: friends and left words, master
// and students, marriage, flowers, nobility, rankings, the publishing board,
// the greeting reply and contact requests.
#include "effect3d/IMy3DEffect.h"
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "feature/Item.h"
#include "feature/LeaveWordList.h"
#include "feature/Phantling.h"
#include "feature/TeacherData.h"
#include "feature/TrainingGround.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgPublishBoard.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTypes.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace shellshared;

namespace {
// The board's urgent requests: their cost in the second currency, and the
// place in the queue from which the first one moves a notice up.
constexpr int MSGBOX_URGENT_5 = 56;
constexpr int MSGBOX_URGENT_URGENT = 57;
constexpr std::uint32_t TEXT_URGENT_5_ASK = 250206;
constexpr std::uint32_t TEXT_URGENT_URGENT_ASK = 250207;
constexpr int URGENT_5_COST = 5;
// The question shows URGENT_5_COST, while SendPublish checks PUBLISH_A_COST, so a price change has
// to touch both constants.
constexpr std::uint32_t URGENT_5_FIRST_PLACE = 5;
constexpr std::uint32_t URGENT_5_PLACES_UP = 4;

// The amount notice: what the second currency buys of a type, or the bag's
// room when that is the tighter limit.
constexpr int MSGBOX_AMOUNT_BY_MONEY = 53;
constexpr int MSGBOX_AMOUNT_BY_ROOM = 54;
// Bag places counted for the amount notice; the room left is this number less the items the hero
// carries.
constexpr int BOXROW_BAG_SIZE = 40;

// Null when the set holds no player with that id, so callers must test the result before using it.
CPlayer* PlayerInView(int idPlayer) {
    return g_objPlayerSet.GetPlayer(static_cast<OBJID>(idPlayer), 0);
}

// The teacher questions name the player who asked.
constexpr int MSGBOX_STUDENT_APPLY = 116;
constexpr int MSGBOX_STUDENT_INVITE = 119;
constexpr std::uint32_t TEXT_STUDENT_APPLY = 200749;
constexpr std::uint32_t TEXT_STUDENT_INVITE = 200750;

// A left word for a friend goes through the friend window in mode 2.
constexpr int FRIEND_WORD_MODE = 2;

// The name of the role in view with that id; empty when it is not in view.
std::string FeatureRoleName(std::uint32_t id) {
    // An id of 0 stands for no role here and gives the empty name without a search.
    if (id == 0)
        return {};
    CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 0);
    // The name is copied into a string of its own, so the caller holds nothing that depends on the
    // role staying in view.
    return pRole ? std::string(pRole->GetName()) : std::string();
}

// The flying pigeon over the board's latest notice, until the next one.
constexpr char kHeroPigeonEffect[] = "Pigeon";
constexpr int HERO_PIGEON_LOOP = 0;

// The publishing board's paid requests: their least points and their
// request number.
constexpr std::uint64_t PUBLISH_A_COST = 5;
constexpr std::uint64_t PUBLISH_B_COST = 15;
constexpr std::uint8_t PUBLISHACT_SLOT_A = 5;
constexpr std::uint8_t PUBLISHACT_SLOT_B = 4;
constexpr std::uint32_t TEXT_PUBLISH_POINTS = 250205;

// The hero's balance is tested before anything is sent: with 4 points a request costing 5 ends in
// the red hint, with exactly 5 it goes out. This function takes nothing from the balance itself.
void SendPublish(std::uint8_t ucAction, int nSlot, std::uint64_t u64Cost) {
    if (g_objHero.GetEmoney() < u64Cost) {
        RedHint(TEXT_PUBLISH_POINTS);
        return;
    }
    // The request names its target by number and carries no text, hence the null. It is sent only
    // if the message could be built.
    CMsgPublishBoard msg;
    if (msg.Create(ucAction, static_cast<std::uint32_t>(nSlot), nullptr))
        msg.Send();
}

constexpr int MSGBOX_PUBLISH_NOTICE = 38;

constexpr const char* kFlowerEffect = "flower3";

// The greeting's refresh waits a second after entering the game, when the
// roles in view have come.
constexpr std::uint32_t GREET_REPLY_REFRESH_MS = 1000;

constexpr std::uint32_t TEXT_OBSERVE_REFUSED = 251435;

} // namespace

// The urgent questions of the board's queue row: the answer carries the
// notice id.
void COrlentDlg::AskUrgent(int nRow, bool bUrgentUrgent) {
    // A row without a record asks nothing.
    const CHero::SPublishRecord* pRecord = g_objHero.GetPublishId(nRow);
    if (pRecord == nullptr)
        return;
    char szText[512];
    if (bUrgentUrgent) {
        // This text goes through "%s" so that a percent sign in it is printed as it stands. The
        // other question's text is itself the format.
        SafeFormat(szText, "%s", CHero::DataSetText(TEXT_URGENT_URGENT_ASK));
    } else {
        // The new place shown in the question: place 9 gives 5 and place 6 gives 2. Places up to 5
        // give 1, which also keeps the unsigned subtraction from running below zero.
        const std::uint32_t dwPlace = pRecord->dwValue[CHero::SPublishRecord::PLACE];
        const std::uint32_t dwUp =
            dwPlace > URGENT_5_FIRST_PLACE ? dwPlace - URGENT_5_PLACES_UP : 1;
        // The stored text must take exactly these arguments in this order: the cost, the cost
        // again, then the new place. A changed text with other placeholders would no longer match
        // them.
        SafeFormat(szText, CHero::DataSetText(TEXT_URGENT_5_ASK), URGENT_5_COST, URGENT_5_COST,
                   dwUp);
    }
    SMsgBoxParam param;
    param.nKind = bUrgentUrgent ? MSGBOX_URGENT_URGENT : MSGBOX_URGENT_5;
    param.pszText = szText;
    // The notice id goes with the box instead of the row, since a row is only a position and could
    // hold another notice by the time the player answers.
    param.nParam1 = static_cast<int>(pRecord->dwValue[CHero::SPublishRecord::NOTICE_ID]);
    m_dlgMsgBox.ShowMsgBox(param);
}

// Finds the smaller of two limits, the free bag places and what the second currency pays for, and
// lets the box kind tell which one it was. With 30 items carried the room is 10; at a price of 7,
// a balance of 50 buys 7 and gives the money notice, while a balance of 100 buys 14 and gives the
// room notice with 10.
void COrlentDlg::AskAmountLimit(std::uint32_t idType) {
    SItemTypeInfo info;
    if (!GetItemTypeInfo(idType, info, "amount limit"))
        return;
    const int nRoom = BOXROW_BAG_SIZE - g_objHero.GetItemAmount();
    SMsgBoxParam param;
    // The pointer leads into info, so info has to live until the box call below is done.
    param.pszText = info.szName.c_str();
    param.nKind = MSGBOX_AMOUNT_BY_ROOM;
    param.nParam1 = nRoom;
    // A type without a second-currency price keeps the room notice, and the test also guards the
    // division.
    if (info.dwPrice2 > 0) {
        const std::uint64_t u64Afford = g_objHero.GetEmoney() / info.dwPrice2;
        // A negative room is raised to 0 before the cast; as an unsigned number it would be huge
        // and the money limit would win wrongly. When both limits are equal the room notice stays.
        if (u64Afford < static_cast<std::uint64_t>(std::max(nRoom, 0))) {
            param.nKind = MSGBOX_AMOUNT_BY_MONEY;
            // The cast loses nothing, because the amount is below the room at this point.
            param.nParam1 = static_cast<int>(u64Afford);
        }
    }
    m_dlgMsgBox.ShowMsgBox(param);
}

// An effect is given back through its own Release, not through delete. Null is passed over.
void COrlentDlg::ReleasePigeonEffect(IMy3DEffect* pEffect) {
    if (pEffect != nullptr)
        pEffect->Release();
}

void COrlentDlg::SetSocialCommands() {
    // The rows capture ui by reference, which binds them to the member window object and not to
    // this local name. They stay usable after this method returns, for as long as the dialog
    // lives.
    CDlgGameInterface& ui = m_dlgGameInterface;
    SetCommand(UICMD_COURT_MARRY, [](int idPlayer) {
        if (CPlayer* pPlayer = PlayerInView(idPlayer))
            g_objHero.Marry(pPlayer);
    });
    // The hero's answer to a proposal does nothing but look the player up.
    SetCommand(UICMD_COURT_ANSWER, [](int idPlayer) { static_cast<void>(PlayerInView(idPlayer)); });
    // In spite of the command's name the argument is an item type, and the row shows the amount
    // notice, not a question of the board.
    SetCommand(UICMD_ASK_PUBLISH,
               [this](int idType) { AskAmountLimit(static_cast<std::uint32_t>(idType)); });
    // The two ASK rows only put the question and look at no balance. The cost is checked when the
    // A or B row runs SendPublish.
    SetCommand(UICMD_PUBLISH_ASK_A, [this](int nRow) { AskUrgent(nRow, false); });
    SetCommand(UICMD_PUBLISH_A,
               [](int nSlot) { SendPublish(PUBLISHACT_SLOT_A, nSlot, PUBLISH_A_COST); });
    SetCommand(UICMD_PUBLISH_ASK_B, [this](int nRow) { AskUrgent(nRow, true); });
    SetCommand(UICMD_PUBLISH_B,
               [](int nSlot) { SendPublish(PUBLISHACT_SLOT_B, nSlot, PUBLISH_B_COST); });
    SetCommand(UICMD_TEACHER_APPLY_AS_STUDENT,
               [&ui](int) { ui.m_CDlgRelationList.ApplyAsStudent(); });
    SetCommand(UICMD_TEACHER_LEAVE, [&ui](int) { ui.m_CDlgRelationList.LeaveTeacher(); });
    SetCommand(UICMD_TEACHER_INVITE_STUDENT, [&ui](int) { ui.m_CDlgRelationList.InviteStudent(); });
    SetCommand(UICMD_TEACHER_EXPEL_STUDENT, [&ui](int) { ui.m_CDlgRelationList.ExpelStudent(); });
    // The question needs the player's name, which is read from the role, so nothing is asked once
    // the player is out of the set.
    SetCommand(UICMD_MARRY_ASK, [&ui](int idPlayer) {
        const CPlayer* pPlayer = g_objPlayerSet.GetPlayer(static_cast<OBJID>(idPlayer), 0);
        if (pPlayer != nullptr)
            ui.m_CDlgMarryConfirm.Ask(pPlayer->GetName(), static_cast<std::uint32_t>(idPlayer));
    });
    SetCommand(UICMD_FLOWER_RECEIVED, [this, &ui](int) {
        ShowGameWindow(IDD_CDlgFlowerReceive, true);
        ui.m_CDlgFlowerReceive.Refresh();
    });
    SetCommand(UICMD_FLOWER_EFFECT, [](int) { g_objHero.AddEffect(kFlowerEffect); });
    // The notice box shows the board's last answer (or the words of talk
    // channel 2112), not the notice the hero is about to publish.
    SetCommand(UICMD_PUBLISH_ASK, [this](int) {
        SMsgBoxParam param;
        param.nKind = MSGBOX_PUBLISH_NOTICE;
        param.pszText = g_objHero.GetChannel2112Text();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_PUBLISH_LIST, [&ui](int nPage) {
        ui.m_CDlgPublishBoard.SetPage(static_cast<std::uint32_t>(nPage));
    });
    SetCommand(UICMD_PIGEON_NOTICE, [this, &ui](int) {
        // The effect object is made at the first notice and kept for the later ones. If it can't
        // be made, the pigeon is left out but the board still reloads.
        if (!m_pPigeonEffect)
            m_pPigeonEffect.reset(IMy3DEffect::EffectCreate());
        if (m_pPigeonEffect) {
            // Clearing first lets a new notice replace the pigeon of the last one instead of
            // adding a second.
            m_pPigeonEffect->Clear();
            m_pPigeonEffect->Add(kHeroPigeonEffect, HERO_PIGEON_LOOP);
        }
        ui.m_CDlgPublishBoard.Reload();
    });
    SetCommand(UICMD_PUBLISH_SEND_URGENT, [&ui](int) { ui.m_CDlgPublishBoard.OnUrgentReply(); });
    SetCommand(UICMD_PUBLISH_SEND_REPLY, [&ui](int) { ui.m_CDlgPublishBoard.OnPublishReply(); });
    SetCommand(UICMD_PUBLISH_BOARD_REFRESH, [&ui](int) { ui.m_CDlgPublishBoard.Refresh(); });
    SetCommand(UICMD_NOBLE_DONATE_TOGGLE, [this](int) {
        // The rank window closes on every use, whether the donation window is about to open or to
        // close.
        ShowGameWindow(IDD_CDlgMeritRank, false);
        ShowGameWindow(IDD_CDlgNobleDonate, !GameWindowShown(IDD_CDlgNobleDonate));
    });
    SetCommand(UICMD_TEACHER_ASK, [this](int) {
        // Both teacher questions read the same requester field; only the box kind and the text
        // tell an application from an invitation.
        const std::string name = FeatureRoleName(g_objHero.GetTeacherData().GetRequester());
        AskFormatted(m_dlgMsgBox, MSGBOX_STUDENT_APPLY, CHero::DataSetText(TEXT_STUDENT_APPLY),
                     name.c_str());
    });
    SetCommand(UICMD_STUDENT_ASK, [this](int) {
        const std::string name = FeatureRoleName(g_objHero.GetTeacherData().GetRequester());
        AskFormatted(m_dlgMsgBox, MSGBOX_STUDENT_INVITE, CHero::DataSetText(TEXT_STUDENT_INVITE),
                     name.c_str());
    });
    SetCommand(UICMD_FRIEND_REQUEST,
               [this](int) { m_dlgGameInterface.m_CDlgFriend.ShowPendingRequest(); });
    // A current name found in the friend list goes to the friend window, and the command's
    // argument is then unused. Otherwise the plain window gets the argument along with the name
    // and text. The name is read without a null test, so GetCurrentName must return a string even
    // when there is none to give.
    SetCommand(UICMD_LEAVE_WORD, [this](int nValue) {
        const CLeaveWordList& words = g_objHero.GetLeaveWordList();
        const char* pszName = words.GetCurrentName();
        const char* pszText = words.GetCurrentText();
        if (*pszName != '\0' && g_objHero.GetFriendList().GetFriendByName(pszName) != nullptr)
            m_dlgGameInterface.m_CDlgFriendLeaveWord.AskLeaveWord(pszName, pszText, 0,
                                                                  FRIEND_WORD_MODE);
        else
            m_dlgGameInterface.m_CDlgLeaveWord.AskSend(pszName, pszText,
                                                       static_cast<std::uint32_t>(nValue));
    });
    SetCommand(UICMD_LEAVE_WORD_VIEW, [this](int) {
        m_dlgGameInterface.m_CDlgFriendWordView.Refresh();
        VentickSink().AddNotify("", 0, NOTIFY_KIND_FRIEND_WORDS);
    });
    SetCommand(UICMD_LEAVE_WORD_ENTRY, [](int nIndex) {
        const LeaveWordInfo* pWord = g_objHero.GetLeaveWordList().GetEntry(nIndex);
        // An index without an entry raises no notice.
        if (pWord == nullptr)
            return;
        VentickSink().AddNotify(pWord->strSender.c_str(), pWord->dwLook, NOTIFY_KIND_LEFT_WORD);
    });
    SetCommand(UICMD_FRIEND_LEAVE_WORD_HIDE,
               [this](int) { m_dlgGameInterface.m_CDlgFriendLeaveWord.ShowDialog(0); });
    SetCommand(UICMD_NOBILITY_REFRESH, [this](int) {
        m_dlgGameInterface.m_CDlgNobleDonate.Refresh();
        m_dlgGameInterface.m_CDlgMeritRank.RefreshHint();
    });
    SetCommand(UICMD_NOBILITY_SHOWN, [this](int) {
        m_dlgGameInterface.m_CDlgTrade.RefreshNobility();
        m_dlgGameInterface.m_CDlgFriendInfo.Refresh();
        m_dlgGameInterface.m_CDlgCorpsMemberCard.Refresh();
        m_dlgGameInterface.m_CDlgTeamHeads.Refresh();
    });
    SetCommand(UICMD_OBSERVE_REFUSED, [this](int idPlayer) {
        // A refusal counts only for the player whose equipment is on view. One that arrives late,
        // after the hero has turned to somebody else, must not close the newer view.
        if (!m_dlgEquipView.IsShown() ||
            m_idEquipViewPlayer != static_cast<std::uint32_t>(idPlayer))
            return;
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_OBSERVE_REFUSED), CHAT_CHANNEL_SYSTEM,
                                CHAT_COLOUR_RED);
        m_dlgEquipView.ShowDialog(false);
    });
    SetCommand(UICMD_RANK_QUERY_REFRESH, [&ui](int nValue) {
        ui.m_CDlgRankQuery.Refresh(static_cast<std::uint32_t>(nValue));
    });
    SetCommand(UICMD_GREET_REPLY_REFRESH, [this, &ui](int) {
        // A refresh within the first second is dropped here, not put off. Subtracting before
        // comparing keeps the test right when the 32-bit millisecond counter wraps: from
        // 0xFFFFFF00 to 0x300 is 1024 ms, which passes.
        if (ui.m_CDlgGreetReply.IsWindowVisible() &&
            timeGetTime() - m_dwEnterGameTime > GREET_REPLY_REFRESH_MS)
            ui.m_CDlgGreetReply.Refresh();
    });
    // Unlike the refresh row above, this one fills the window at once, with no regard to the time
    // since entering.
    SetCommand(UICMD_GREET_REPLY_SHOW, [&ui](int) {
        ui.m_CDlgGreetReply.ShowDialog(5);
        ui.m_CDlgGreetReply.Refresh();
    });
    SetCommand(UICMD_PRIVATE_CHAT_NOTICE, [&ui](int) {
        ui.m_CDlgPrivateChatNotice.ShowDialog(5);
        ui.m_CDlgPrivateChatNotice.Refresh();
    });
    SetCommand(UICMD_CONTACT_REQUEST, [&ui](int nFlag) {
        ui.m_CDlgContactRequest.ShowDialog(5);
        // Any value other than 0 counts as a set flag.
        ui.m_CDlgContactRequest.Open(nFlag != 0);
    });
}
