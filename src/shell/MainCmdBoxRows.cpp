// Rows of the command table that the shared box's answers and a few windows
// post: the stall's priced offers, the legion answers and member requests,
// the marriage request, the double-experience switch, the Phantling rename,
// forget-skill and transformation windows, the chat history for a channel
// and the practice questions.
#include "battle/Battle.h"
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgName.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTypes.h"
#include "world/GamePlayerSet.h"

#include "foundation/SafeFormat.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Fills the command table with handlers for answers from the shared message box and for requests
// from several game windows. A handler receives one int, which is a price, an id, a queue row or a
// flag depending on the command, and either calls the hero, sends a network message, drives a game
// window or opens another question in the box. The longer handlers live in member functions that
// read the current selection or the hero's data when the command runs, so little state is kept
// between a question and its answer. SetBoxRowCommands has to run before these commands can be
// handled here.
constexpr unsigned DLG_BOXROW_BOOTH = 233;
constexpr unsigned DLG_BOXROW_LEGION = 349;
constexpr unsigned DLG_BOXROW_STATUS_HEAD = 503;
constexpr unsigned DLG_BOXROW_PHANTLING_POWER = 467;

// The stall's offers: the second currency flag of each row.
constexpr int BOXROW_PRICE_PLAIN = 0;
constexpr int BOXROW_PRICE_SECOND = 1;

constexpr int BOXROW_DOUBLEEXP_SWITCH = 2;
constexpr std::uint32_t TEXT_BOXROW_NOT_IN_BATTLE = 250101;

constexpr std::uint32_t TEXT_BOXROW_RENAME_EMPTY = 250353;
constexpr int MSGBOX_BOXROW_NOTICE = 38;

constexpr std::uint32_t TEXT_TRANSFORM_DECLINED_1 = 200207;
constexpr std::uint32_t TEXT_TRANSFORM_DECLINED_2 = 200209;

// The practice questions: stop it (kind 92) or stop it with the credit
// earned so far (kind 93). The credit is 15 seconds a right answer and 5 an
// answer given.
constexpr int MSGBOX_PRACTICE_STOP = 92;
constexpr int MSGBOX_PRACTICE_CREDIT = 93;
constexpr std::uint32_t TEXT_PRACTICE_STOP_1 = 250357;
constexpr std::uint32_t TEXT_PRACTICE_STOP_2 = 250358;
constexpr std::uint32_t TEXT_PRACTICE_CREDIT_1 = 250359;
constexpr std::uint32_t TEXT_PRACTICE_CREDIT_2 = 250360;
// Caps only the first of the two texts, counted in bytes; the second is appended whole.
constexpr std::size_t PRACTICE_FIRST_TEXT_MAX = 255;
constexpr int PRACTICE_CREDIT_RIGHT = 15;
constexpr int PRACTICE_CREDIT_ANSWER = 5;

// The board's urgent requests: their cost in the second currency, and the
// place in the queue from which the first one moves a notice up.
constexpr int MSGBOX_URGENT_5 = 56;
constexpr int MSGBOX_URGENT_URGENT = 57;
constexpr std::uint32_t TEXT_URGENT_5_ASK = 250206;
constexpr std::uint32_t TEXT_URGENT_URGENT_ASK = 250207;
constexpr int URGENT_5_COST = 5;
// A place must be greater than this before the subtraction of URGENT_5_PLACES_UP is used. The
// smallest such place is 6, which gives 2, so the unsigned result can't wrap below zero.
constexpr std::uint32_t URGENT_5_FIRST_PLACE = 5;
constexpr std::uint32_t URGENT_5_PLACES_UP = 4;
// The queue record's values: notice id, place, owner id, urgency count.
constexpr int PUBLISH_NOTICE_ID = 0;
constexpr int PUBLISH_PLACE = 1;

// The amount notice: what the second currency buys of a type, or the bag's
// room when that is the tighter limit.
constexpr int MSGBOX_AMOUNT_BY_MONEY = 53;
constexpr int MSGBOX_AMOUNT_BY_ROOM = 54;
constexpr int BOXROW_BAG_SIZE = 40;

// A missing battle object counts as not being in battle, so callers need no null check of their
// own.
bool BoxRowsInBattle() {
    CBattle* pBattle = QueryDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive();
}

void BoxRowsRedText(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// A price arrives as a signed 32-bit value and goes on as 64 bits.
void SplitPrice(int nPrice, std::uint32_t& dwLow, std::uint32_t& dwHigh) {
    // The step through int64_t extends the sign into the high half: 500 gives low 500 and high 0,
    // while -1 gives 0xFFFFFFFF in both halves.
    const auto u64 = static_cast<std::uint64_t>(static_cast<std::int64_t>(nPrice));
    dwLow = static_cast<std::uint32_t>(u64);
    dwHigh = static_cast<std::uint32_t>(u64 >> 32);
}

// The result can be null when the set has no player with that id, so the marriage row tests it
// before use.
CPlayer* PlayerInView(int idPlayer) {
    return g_objPlayerSet.GetPlayer(static_cast<OBJID>(idPlayer), 0);
}

} // namespace

// The ordinary stall window wins when it is shown; in every other case the index comes from the
// long stall window, without a test that this one is up.
int COrlentDlg::StallSelection() {
    if (GameWindowShown(DLG_BOXROW_BOOTH))
        return m_dlgGameInterface.m_CDlgBooth.GetSelectedIndex();
    return m_dlgGameInterface.m_CDlgLongBooth.GetSelectedIndex();
}

// The command's argument is the price alone. The item is therefore the one selected when the
// command runs, and an index that matches no item ends the offer silently.
void COrlentDlg::OfferStallItem(int nPrice, int bSecondCurrency) {
    const CItem* pItem = g_objHero.GetItemByIndex(StallSelection());
    if (pItem == nullptr)
        return;
    std::uint32_t dwLow = 0;
    std::uint32_t dwHigh = 0;
    SplitPrice(nPrice, dwLow, dwHigh);
    g_objHero.GetBooth().AddItem(pItem->GetID(), dwLow, dwHigh, 1, bSecondCurrency);
}

// Works like OfferStallItem, but the same selected index is looked up among the hero's Phantlings
// instead of the items.
void COrlentDlg::OfferStallPhantling(int nPrice, int bSecondCurrency) {
    const CPhantling* pPhantling = g_objHero.GetPhantlingByIndex(StallSelection());
    if (pPhantling == nullptr)
        return;
    std::uint32_t dwLow = 0;
    std::uint32_t dwHigh = 0;
    SplitPrice(nPrice, dwLow, dwHigh);
    g_objHero.GetBooth().AddPhantling(pPhantling->GetID(), dwLow, dwHigh, 1, bSecondCurrency);
}

// The name and the Phantling id are both read from the rename window, which ShowFor opened for
// that id. In battle, or with id 0, nothing happens and no text appears; only an empty name brings
// up a notice.
void COrlentDlg::SendPhantlingRename() {
    if (BoxRowsInBattle())
        return;
    const CDlgPhantlingRename& dlg = m_dlgGameInterface.m_CDlgPhantlingRename;
    if (dlg.GetPhantlingId() == 0)
        return;
    if (dlg.GetName().empty()) {
        AskInBox(MSGBOX_BOXROW_NOTICE, TEXT_BOXROW_RENAME_EMPTY);
        return;
    }
    CMsgName msg;
    if (msg.Create(NAMEACT_PHANTLING, dlg.GetName().c_str(), dlg.GetPhantlingId()))
        msg.Send();
}

// Two texts of the data set on two lines in the box.
void COrlentDlg::AskPractice(int nKind, const std::string& first, const std::string& second) {
    // The joined text is a named local because param.pszText points into it and must stay valid
    // until ShowMsgBox returns.
    const std::string text =
        first.substr(0, std::min(first.size(), PRACTICE_FIRST_TEXT_MAX)) + "\n" + second;
    SMsgBoxParam param;
    param.nKind = nKind;
    param.pszText = text.c_str();
    m_dlgMsgBox.ShowMsgBox(param);
}

// The urgent questions of the board's queue row: the answer carries the
// notice id.
void COrlentDlg::AskUrgent(int nRow, bool bUrgentUrgent) {
    const CHero::SPublishRecord* pRecord = g_objHero.GetPublishId(nRow);
    if (pRecord == nullptr)
        return;
    char szText[512];
    if (bUrgentUrgent) {
        // The text goes through "%s" so that a percent sign in it is printed as it stands and not
        // read as a format.
        SafeFormat(szText, "%s", CHero::DataSetText(TEXT_URGENT_URGENT_ASK));
    } else {
        const std::uint32_t dwPlace = pRecord->dwValue[PUBLISH_PLACE];
        // Place 9 is offered place 5 and place 6 is offered place 2; places up to 5 go straight to
        // 1.
        const std::uint32_t dwUp =
            dwPlace > URGENT_5_FIRST_PLACE ? dwPlace - URGENT_5_PLACES_UP : 1;
        // The data-set text is itself the format here, so it has to take the cost twice and then
        // the new place, in that order.
        SafeFormat(szText, CHero::DataSetText(TEXT_URGENT_5_ASK), URGENT_5_COST, URGENT_5_COST,
                   dwUp);
    }
    SMsgBoxParam param;
    param.nKind = bUrgentUrgent ? MSGBOX_URGENT_URGENT : MSGBOX_URGENT_5;
    param.pszText = szText;
    param.nParam1 = static_cast<int>(pRecord->dwValue[PUBLISH_NOTICE_ID]);
    m_dlgMsgBox.ShowMsgBox(param);
}

// Reports the tighter of two limits for an item type. With 30 of 40 places used the room is 10; at
// a price of 5 and a balance of 35 the hero can pay for 7, so the box shows 7 with the money kind.
// On a tie the room kind stays.
void COrlentDlg::AskAmountLimit(std::uint32_t idType) {
    SItemTypeInfo info;
    if (!GetItemTypeInfo(idType, info))
        return;
    const int nRoom = BOXROW_BAG_SIZE - g_objHero.GetItemAmount();
    SMsgBoxParam param;
    param.pszText = info.szName.c_str();
    param.nKind = MSGBOX_AMOUNT_BY_ROOM;
    param.nParam1 = nRoom;
    // A type with no price in the second currency keeps the room limit, and the test also prevents
    // a division by zero.
    if (info.dwPrice2 > 0) {
        const std::uint64_t u64Afford = g_objHero.GetEmoney() / info.dwPrice2;
        // Without the clamp a negative room would turn into a huge unsigned number and the money
        // limit would win wrongly. With it, a full bag compares against 0 and keeps the room kind.
        if (u64Afford < static_cast<std::uint64_t>(std::max(nRoom, 0))) {
            param.nKind = MSGBOX_AMOUNT_BY_MONEY;
            // The value is below nRoom at this point, so narrowing it to int loses nothing.
            param.nParam1 = static_cast<int>(u64Afford);
        }
    }
    m_dlgMsgBox.ShowMsgBox(param);
}

void COrlentDlg::SetBoxRowCommands() {
    // The main interface's handler for it does nothing.
    SetCommand(UICMD_INTERFACE_NOTIFY_3, [](int) {});
    // An argument of 0 is ignored, so no application is made for it.
    SetCommand(UICMD_SYN_APPLY, [](int nAmount) {
        if (nAmount != 0)
            g_objHero.ApplyToSyndicate(static_cast<std::uint32_t>(nAmount));
    });
    // The four stall rows differ in two ways only: item or Phantling, and the currency flag passed
    // on with the price.
    SetCommand(UICMD_BOOTH_ADD_ITEM,
               [this](int nPrice) { OfferStallItem(nPrice, BOXROW_PRICE_PLAIN); });
    SetCommand(UICMD_BOOTH_ADD_ITEM_LONG,
               [this](int nPrice) { OfferStallItem(nPrice, BOXROW_PRICE_SECOND); });
    SetCommand(UICMD_BOOTH_ADD_PHANTLING,
               [this](int nPrice) { OfferStallPhantling(nPrice, BOXROW_PRICE_PLAIN); });
    SetCommand(UICMD_BOOTH_ADD_PHANTLING_LONG,
               [this](int nPrice) { OfferStallPhantling(nPrice, BOXROW_PRICE_SECOND); });
    SetCommand(UICMD_COURT_MARRY, [](int idPlayer) {
        if (CPlayer* pPlayer = PlayerInView(idPlayer))
            g_objHero.Marry(pPlayer);
    });
    // The hero's answer to a proposal does nothing but look the player up.
    SetCommand(UICMD_COURT_ANSWER, [](int idPlayer) { static_cast<void>(PlayerInView(idPlayer)); });
    SetCommand(UICMD_BAG_LOCK,
               [this](int nLock) { m_dlgGameInterface.m_CDlgHeroBag.SetLocked(nLock != 0); });
    // The battle test comes first, so during a fight the player gets a red chat line and no
    // message is sent. Otherwise the argument travels as the message's second value.
    SetCommand(UICMD_DOUBLE_EXP_SWITCH, [](int nKind) {
        if (BoxRowsInBattle()) {
            BoxRowsRedText(TEXT_BOXROW_NOT_IN_BATTLE);
            return;
        }
        CMsgDoubleExp msg;
        if (msg.Create(BOXROW_DOUBLEEXP_SWITCH, static_cast<std::uint32_t>(nKind)))
            msg.Send();
    });
    // Only an argument of 1 passes true to Open; any other value passes false. Before the
    // interface is created the command is dropped.
    SetCommand(UICMD_BOOTH_INCOME_OPEN, [this](int nWhich) {
        if (m_bInterfaceCreated)
            m_dlgGameInterface.m_CDlgBoothIncome.Open(nWhich == 1);
    });
    // Despite the command's name, the argument is an item type id and not a row of the notice
    // queue.
    SetCommand(UICMD_ASK_PUBLISH,
               [this](int idType) { AskAmountLimit(static_cast<std::uint32_t>(idType)); });
    SetCommand(UICMD_PUBLISH_ASK_A, [this](int nRow) { AskUrgent(nRow, false); });
    SetCommand(UICMD_PUBLISH_ASK_B, [this](int nRow) { AskUrgent(nRow, true); });
    SetCommand(UICMD_SYN_APPLY_REFUSE, [](int) { g_objHero.RefuseSynApply(); });
    SetCommand(UICMD_SYN_INVITE_REFUSE, [](int) { g_objHero.RefuseSynInvite(); });
    // The legion window is closed only when DoAbdicate reports true; otherwise it stays as it was.
    SetCommand(UICMD_SYN_MEMBER_ABDICATE, [this](int) {
        if (m_dlgGameInterface.m_CDlgCorpsMember.DoAbdicate())
            ShowGameWindow(DLG_BOXROW_LEGION, false);
    });
    SetCommand(UICMD_SYN_MEMBER_CONFER,
               [this](int) { m_dlgGameInterface.m_CDlgCorpsMember.DoConfer(); });
    SetCommand(UICMD_SYN_REQUEST_ACCEPT, [](int) { g_objHero.AcceptSynRequest(); });
    SetCommand(UICMD_SYN_REQUEST_REFUSE, [](int) { g_objHero.RefuseSynRequest(); });
    SetCommand(UICMD_SYN_MEMBER_RESIGN,
               [this](int) { m_dlgGameInterface.m_CDlgCorpsMember.DoResign(); });
    SetCommand(UICMD_TOTEM_QUERY,
               [this](int) { m_dlgGameInterface.m_CDlgTotemList.QueryDetail(); });
    SetCommand(UICMD_SYN_MEMBER_DISMISS,
               [this](int) { m_dlgGameInterface.m_CDlgCorpsMember.DoDismiss(); });
    SetCommand(UICMD_SYN_MEMBER_EXPEL,
               [this](int) { m_dlgGameInterface.m_CDlgCorpsMember.DoExpel(); });
    // The id is checked against the hero's own Phantlings first, so an id the hero no longer holds
    // opens no window.
    SetCommand(UICMD_SHOW_RENAME, [this](int idPhantling) {
        if (m_bInterfaceCreated && g_objHero.GetPhantling(static_cast<OBJID>(idPhantling)))
            m_dlgGameInterface.m_CDlgPhantlingRename.ShowFor(
                static_cast<std::uint32_t>(idPhantling));
    });
    SetCommand(UICMD_RENAME_SEND, [this](int) { SendPhantlingRename(); });
    SetCommand(UICMD_SHOW_FORGET_SKILL, [this](int idPhantling) {
        if (m_bInterfaceCreated && g_objHero.GetPhantling(static_cast<OBJID>(idPhantling)))
            m_dlgGameInterface.m_CDlgForgetSkill.ShowFor(static_cast<std::uint32_t>(idPhantling));
    });
    // GetWindow can return null for either id, and that window is then skipped while the other is
    // still refreshed.
    SetCommand(UICMD_STATUS_HEAD_REFRESH, [this](int) {
        for (unsigned nId : {DLG_BOXROW_STATUS_HEAD, DLG_BOXROW_PHANTLING_POWER})
            if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nId))
                pDlg->Refresh();
    });
    SetCommand(UICMD_ANAGENESIS_FEED_1,
               [this](int) { m_dlgGameInterface.m_CDlgAnagenesis.RequestFeed(1); });
    SetCommand(UICMD_ANAGENESIS_FEED_2,
               [this](int) { m_dlgGameInterface.m_CDlgAnagenesis.RequestFeed(2); });
    SetCommand(UICMD_ANAGENESIS_DECLINED_1, [](int) { BoxRowsRedText(TEXT_TRANSFORM_DECLINED_1); });
    SetCommand(UICMD_ANAGENESIS_DECLINED_2, [](int) { BoxRowsRedText(TEXT_TRANSFORM_DECLINED_2); });
    // SetChatCommands registers this same command with the same body, so a change to one has to be
    // made in the other as well.
    SetCommand(UICMD_CHAT_FILTER_SET, [this](int nChannel) {
        if (m_bInterfaceCreated)
            m_dlgGameInterface.m_CDlgChatFilter.ShowForChannel(nChannel);
    });
    SetCommand(UICMD_EXAM_ASK_TIME, [this](int) {
        // The credit is in seconds and the box shows whole minutes. Counts of 7 and 5 give 7 * 15
        // + 5 * 5 = 130 seconds, shown as 2, because the division drops the remainder.
        const int nCredit = PRACTICE_CREDIT_RIGHT * g_objHero.GetExamTicks15() +
                            PRACTICE_CREDIT_ANSWER * g_objHero.GetExamTicks5();
        char szMinutes[256];
        SafeFormat(szMinutes, CHero::DataSetText(TEXT_PRACTICE_CREDIT_2), nCredit / 60);
        AskPractice(MSGBOX_PRACTICE_CREDIT, CHero::DataSetText(TEXT_PRACTICE_CREDIT_1), szMinutes);
    });
    // Stops without credit: both lines are fixed texts and nothing is calculated, unlike the row
    // above.
    SetCommand(UICMD_EXAM_ASK, [this](int) {
        AskPractice(MSGBOX_PRACTICE_STOP, CHero::DataSetText(TEXT_PRACTICE_STOP_1),
                    CHero::DataSetText(TEXT_PRACTICE_STOP_2));
    });
}
