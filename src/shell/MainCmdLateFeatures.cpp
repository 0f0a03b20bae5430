// The late feature rows of the command table: the new auction's pages and
// its bid countdown, the herbal furnaces, the training ground's windows, the
// point reset, the Phantling appointments and fusion, the experience ball
// and return, the item-service replies, the weapon proficiency questions,
// the herb gatherer's backpack hint, and the refreshes the later features
// ask of their windows.
#include "crt/CrtRand.h"
#include "feature/AccountGuard.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/NewAuction.h"
#include "feature/Phantling.h"
#include "feature/PhantlingBag.h"
#include "feature/PointReset.h"
#include "feature/TrainingGround.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/main/DlgGameInterface.h"
#include "world/GamePlayerSet.h"

#include <cstdint>
#include <iterator>
#include <string>

using namespace shellshared;

namespace {

// The new auction: the listing the history page names is asked for again
// once the bid closed.
constexpr int NEWAUCTION_QUERY_LISTING = 5;
// Passed to Start by UICMD_AUCTION_COUNTDOWN_30. The plain UICMD_AUCTION_COUNTDOWN row calls Start
// without a number and so takes its default length.
constexpr int AUCTION_COUNTDOWN_SHORT = 30;

// These windows are reached by number through GetWindow, so a value here must match the id the
// window is registered under in the game interface.
constexpr unsigned DLG_LATE_AUCTION_UPCOMING = 537;
constexpr unsigned DLG_LATE_AUCTION_DEPOT = 538;
constexpr unsigned DLG_LATE_TRAIN_SETTLE = 547;
constexpr unsigned DLG_PET_OFFICIAL_BOARD = 496;
constexpr unsigned DLG_PET_POSITION = 497;
constexpr unsigned DLG_PET_OFFICIAL_LIST = 498;
constexpr unsigned DLG_PET_APPOINT_ASK = 501;
constexpr unsigned DLG_GREET_REPLY = 527;
constexpr unsigned DLG_PHANTLING_RANK = 529;
constexpr unsigned DLG_ALCHEMY = 458;
constexpr unsigned DLG_EQUIP_VIEW = 258;

constexpr unsigned DLG_PET_GROWTH_DICE = 476;

// Text ids, turned into words by CHero::DataSetText when a row runs. The level-up text is a format
// that takes the Phantling's name.
constexpr std::uint32_t TEXT_APPOINT_REFUSED = 160363;
constexpr std::uint32_t TEXT_PHANTLING_MAIN_MODE = 160334;
constexpr std::uint32_t TEXT_PHANTLING_LEVEL_UP = 160222;
// The weapon proficiency questions and line.
constexpr std::uint32_t TEXT_PROFICIENCY_ASK = 160211;
// A format with three arguments, in this order: the weapon kind's name, its level and its
// experience. A changed text has to keep that order.
constexpr std::uint32_t TEXT_PROFICIENCY_LINE = 160217;
// The box kind tells the two proficiency questions apart. It also settles what nParam1 holds: an
// item id for the first, a weapon kind for the second.
constexpr int MSGBOX_PROFICIENCY_ITEM = 2003;
constexpr int MSGBOX_PROFICIENCY_RAISE = 2004;
// A proficiency item's type names its weapon kind in its last three digits.
constexpr std::uint32_t PROFICIENCY_KIND_SPAN = 1000;
constexpr int CARD_PHANTLING_LEVEL_UP = 50001;
// The herb-gathering Phantling: its backpack grows with its stars.
constexpr std::uint32_t PHANTLING_TYPE_HERB_GATHERER = 201200;
// Divides a Phantling's score into whole stars; the rest is cut off. A score of 350 gives 3 stars,
// and a score of 99 gives 0.
constexpr std::uint32_t PHANTLING_SCORE_PER_STAR = 100;
constexpr int CARD_BACKPACK_UPGRADE = 50012;
constexpr int CARD_POINT_MODE = 50016;
constexpr int SOUND_LATE_NAME_NOTICE = 50007;
constexpr int MOUSE_MODE_LATE_ITEM_CURSOR = 45;
constexpr int PHANTLING_MAIN_MODE_ONE = 1;
constexpr const char* kResumeEffect = "metelev_resume";
constexpr const char* kExpBallEffect = "Eexpball01";
constexpr const char* kExpBallCorner = "EexpballCornerStones01";
constexpr const char* kExpBallRoleEffect = "Eexpball02";

// The experience ball's talk: the longer the ball waited, the later the
// text range the line is drawn from.
struct SExpBallTalkRange {
    std::uint32_t dwUpTo; // seconds, inclusive
    // Both ends belong to the range, so the number of texts is idLast - idFirst + 1.
    std::uint32_t idFirst;
    std::uint32_t idLast;
};
// The rows must stay in rising order of dwUpTo, because ExpBallTalkRange takes the first row whose
// bound is not below the time. The last bound is UINT32_MAX, so no time falls past the table.
constexpr SExpBallTalkRange kExpBallTalk[] = {{300, 160423, 160424},
                                              {1800, 160425, 160426},
                                              {3000, 160427, 160429},
                                              {18000, 160430, 160431},
                                              {UINT32_MAX, 160432, 160434}};
constexpr std::uint32_t TEXT_TRAIN_MEMBERS = 170071;
constexpr const char* kTrainLevelUpEffect = "magiclevup02";
// The greeting reply window re-reads at most once a second.
constexpr std::uint32_t GREET_REPLY_REFRESH_MS = 1000;

// A page or window of the table that re-reads its data, whether shown or
// not.
struct SLateRefreshRow {
    std::uint32_t nCmd;
    unsigned nDialogId;
};
// Two commands may name the same window, as both point reset refreshes do. A new row needs no
// further code: the loop in SetLateFeatureCommands registers whatever stands here.
constexpr SLateRefreshRow kLateRefreshRows[] = {
    {UICMD_ALCHEMY_REFRESH, DLG_ALCHEMY},
    {UICMD_PET_POSITION_REFRESH, DLG_PET_POSITION},
    {UICMD_PET_OFFICIAL_REFRESH, DLG_PET_OFFICIAL_BOARD},
    {UICMD_POINT_RESET_REFRESH_HERO, CDlgPointReset::IDD},
    {UICMD_POINT_RESET_REFRESH_PHANTLING, CDlgPointReset::IDD},
    {UICMD_TRAIN_MEMBERS, CDlgTrainMembers::IDD},
    {UICMD_AUCTION_HISTORY, CDlgAuctionHistory::IDD},
    {UICMD_AUCTION_CURRENT, CDlgAuctionCurrent::IDD},
    {UICMD_AUCTION_DEPOT, DLG_LATE_AUCTION_DEPOT},
    {UICMD_AUCTION_UPCOMING, DLG_LATE_AUCTION_UPCOMING},
};

// The experience return's parts, each re-read only while it is shown.
struct SLateExpReturnRow {
    std::uint32_t nCmd;
    CDlgExpReturn::EPart ePart;
};
// The part travels with the command, so one handler body serves the four rows. The command's own
// value is handed on to RefreshPart as well.
constexpr SLateExpReturnRow kLateExpReturnRows[] = {
    {UICMD_EXP_RETURN_A, CDlgExpReturn::PART_RETURN},
    {UICMD_EXP_RETURN_B, CDlgExpReturn::PART_VALUE},
    {UICMD_EXP_RETURN_C, CDlgExpReturn::PART_CARDS},
    {UICMD_EXP_RETURN_D, CDlgExpReturn::PART_BALL},
};

// Puts a data-set text into the chat list in red. Callers that name no channel get the second hint
// channel; the training member query passes the system channel instead.
void LateRedLine(std::uint32_t idText, int nChannel = CHAT_CHANNEL_HINT_SECOND) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), nChannel, CHAT_COLOUR_RED);
}

// The talk range the ball's time falls in.
const SExpBallTalkRange& ExpBallTalkRange(std::uint32_t dwTime) {
    // Walks the rows upwards and stops at the first bound that holds the time. 300 still falls in
    // the first row, 301 already in the second.
    for (const SExpBallTalkRange& range : kExpBallTalk)
        if (dwTime <= range.dwUpTo)
            return range;
    // With UINT32_MAX as the last bound the loop has returned before this point. The line gives
    // the function a result on each path and falls back to the last row should that bound ever be
    // lowered.
    return kExpBallTalk[std::size(kExpBallTalk) - 1];
}

// The role of an own Phantling in view, or null.
CPlayer* OwnPhantlingRole(std::uint32_t idPhantling) {
    // Ownership is tested first: a role in the player set that is not one of the hero's Phantlings
    // must not get the effect. Callers still have to test for null, since an owned Phantling need
    // not be in view.
    if (g_objHero.GetPhantling(idPhantling) == nullptr)
        return nullptr;
    return g_objPlayerSet.GetPlayer(idPhantling, 0);
}

void LateAddCard(int nCard) {
    // Without a card manager the card is dropped silently; nothing is kept for a later try.
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->AddCard(nCard);
}

// The upgrade hint of a herb gatherer's backpack: at once when its list is
// known, else once the list asked for now arrives (7000).
void LateCheckBackpack(std::uint32_t idPhantling) {
    // An unowned Phantling and one of another type both end here, so callers may pass an id they
    // have not tested.
    const CPhantling* pPhantling = g_objHero.GetPhantling(idPhantling);
    if (pPhantling == nullptr || pPhantling->m_idType != PHANTLING_TYPE_HERB_GATHERER)
        return;
    CPhantlingBag& bag = g_objHero.GetPhantlingBag();
    if (!bag.IsLoaded(idPhantling)) {
        // The id is marked as pending before the list is asked for. UICMD_PHANTLING_BAG_RESULT
        // compares the answer with this mark and gives the hint only on a match, so without it the
        // answer would bring no card.
        bag.SetPending(idPhantling);
        bag.Query(idPhantling);
        return;
    }
    // The division must stay the same as in UICMD_PHANTLING_BAG_RESULT, or the hint would depend
    // on whether the list was already loaded.
    if (bag.CanUpgrade(idPhantling, pPhantling->GetScore() / PHANTLING_SCORE_PER_STAR))
        LateAddCard(CARD_BACKPACK_UPGRADE);
}

} // namespace

// Picks the range by time and then a text within it by the roll. A time of 2000 gives the range
// 160427 to 160429, a span of 3; a roll of 7 leaves 7 % 3 = 1, so the result is 160428. The roll
// is a parameter, which makes the result depend on the arguments alone.
std::uint32_t COrlentDlg::ExpBallTalkText(std::uint32_t dwTime, int nRand) {
    const SExpBallTalkRange& range = ExpBallTalkRange(dwTime);
    // The + 1 counts the last text too. It also keeps the divisor below from being 0 as long as
    // idLast is not smaller than idFirst.
    const std::uint32_t nSpan = range.idLast - range.idFirst + 1;
    // A negative roll counts as 0 and gives the first text of the range. The test has to come
    // before the cast, which would turn -1 into a huge positive number.
    return range.idFirst + static_cast<std::uint32_t>(nRand < 0 ? 0 : nRand) % nSpan;
}

// Registers the handlers; apart from the loops and registrations nothing runs until a command
// arrives. The handlers outlive this call, so they may hold this object or its members but no
// reference to a local. Capturing gi by reference is fine, since it stands for the member
// m_dlgGameInterface, which lives as long as the dialog.
void COrlentDlg::SetLateFeatureCommands() {
    CDlgGameInterface& gi = m_dlgGameInterface;
    // The dialog id is copied into the handler and the window looked up when the command arrives,
    // so the window need not exist yet while the rows are set. A window that is not found is
    // passed over.
    for (const SLateRefreshRow& row : kLateRefreshRows)
        SetCommand(row.nCmd, [this, nId = row.nDialogId](int) {
            if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nId))
                pDlg->Refresh();
        });
    for (const SLateExpReturnRow& row : kLateExpReturnRows)
        SetCommand(row.nCmd, [&gi, ePart = row.ePart](int nValue) {
            // A part of a hidden window is left alone, and the value that came with the command is
            // then not kept here.
            if (gi.m_CDlgExpReturn.IsWindowVisible())
                gi.m_CDlgExpReturn.RefreshPart(ePart, nValue);
        });

    // ---- The new auction. ----
    SetCommand(UICMD_AUCTION_COUNTDOWN, [&gi](int) {
        // The countdown window is opened before it is started. ShowDialog takes 5 to open a window
        // and 0 to close it throughout these rows.
        gi.m_CDlgAuctionCountdown.ShowDialog(5);
        gi.m_CDlgAuctionCountdown.Start();
    });
    SetCommand(UICMD_AUCTION_COUNTDOWN_30, [&gi](int) {
        gi.m_CDlgAuctionCountdown.ShowDialog(5);
        gi.m_CDlgAuctionCountdown.Start(AUCTION_COUNTDOWN_SHORT);
    });
    // Ends the bidding in both windows, then asks for the listing's state. The window steps depend
    // on what is shown, but the query goes out either way, so the data is renewed even when the
    // player has closed the pages.
    SetCommand(UICMD_AUCTION_BID_CLOSE, [&gi](int) {
        if (gi.m_CDlgAuctionCurrent.IsWindowVisible())
            gi.m_CDlgAuctionCurrent.CloseBid();
        if (gi.m_CDlgAuctionCountdown.IsWindowVisible()) {
            // The countdown is reset before its window closes, so that no running count is left
            // behind in a hidden window.
            gi.m_CDlgAuctionCountdown.Reset();
            gi.m_CDlgAuctionCountdown.ShowDialog(0);
        }
        CMsgNewAuction msg;
        // The listing id comes from the history page, not from the command, whose argument is
        // ignored. If the message cannot be built, nothing is sent.
        if (msg.Create(NEWAUCTION_QUERY_LISTING, gi.m_CDlgAuctionHistory.GetListingId(), 0, 0))
            msg.Send();
    });
    SetCommand(UICMD_AUCTION_LISTING_CHANGED, [&gi](int) {
        const CNewAuction* pAuction = g_objHero.GetNewAuction();
        if (pAuction == nullptr)
            return;
        // With no listing left there is nothing to bid on, so the bid is closed instead of
        // re-read. Unlike in UICMD_AUCTION_BID_CLOSE the page is told even while hidden.
        if (!pAuction->HasListing())
            gi.m_CDlgAuctionCurrent.CloseBid();
        else
            gi.m_CDlgAuctionCurrent.Refresh();
    });

    // ---- The herbal furnaces: the answer packs its two digits. ----
    SetCommand(UICMD_FURNACE_REFRESH,
               [&gi](int nPacked) { gi.m_CDlgHerbFurnaceEx.Refresh(nPacked / 10, nPacked % 10); });
    // 0 means the plain furnace window; any other value goes to the extended one.
    SetCommand(UICMD_FURNACE_STATE, [&gi](int nWhich) {
        if (nWhich == 0)
            gi.m_CDlgHerbFurnace.Update();
        else
            gi.m_CDlgHerbFurnaceEx.Update();
    });
    SetCommand(UICMD_FURNACE_DONE, [&gi](int) { gi.m_CDlgHerbFurnaceEx.Operate(1); });

    // ---- The training ground. ----
    SetCommand(UICMD_TRAIN_START, [&gi](int nValue) {
        gi.m_CDlgTrainProgress.Start(static_cast<std::uint32_t>(nValue));
    });
    // The progress timer stops even if the settlement window is not found, so the count cannot run
    // on after the training has ended.
    SetCommand(UICMD_TRAIN_SETTLE, [&gi](int) {
        if (CMyYvDialog* pSettle = gi.GetWindow(DLG_LATE_TRAIN_SETTLE))
            pSettle->ShowDialog(5);
        gi.m_CDlgTrainProgress.StopTimer();
    });
    SetCommand(UICMD_TRAIN_LEVEL_UP, [&gi](int nRole) {
        const OBJID idRole = static_cast<OBJID>(nRole);
        // The progress window concerns the hero's own training, so another role's level-up skips
        // it. The effect below goes on whichever role is found, the hero included.
        if (idRole == g_objHero.GetID())
            gi.m_CDlgTrainProgress.Refresh();
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(idRole, 1))
            pRole->AddEffect(kTrainLevelUpEffect);
    });
    // The equipment view shows the training ground's stored target for the
    // role; the Phantling host drops its edited line-up.
    SetCommand(UICMD_TRAIN_OBSERVE, [&gi](int nRole) {
        const CTrainingGround& ground = g_objHero.GetTrainingGround();
        // The argument serves just as a yes or no: 0 means nothing to show. Which role is shown
        // comes from the ground's stored target, so that target must have been filled before this
        // command is sent.
        if (nRole == 0 || ground.GetRole() == nullptr)
            return;
        // The role id is set first, since the window and its equipment pictures are then drawn for
        // that role. Refreshing the pictures before this would show the former one.
        gi.m_CDlgEquipView.SetRoleId(ground.GetRoleId());
        gi.m_CDlgEquipView.ShowDialog(5);
        gi.m_CDlgEquipView.RefreshEquipPictures();
        gi.m_CDlgPhantlingHost.ClearEditLineup();
    });
    // Asks for the first page, counted from 0. UICMD_TRAIN_MEMBERS in kLateRefreshRows is the row
    // that re-reads the same window.
    SetCommand(UICMD_TRAIN_MEMBERS_QUERY, [&gi](int) {
        LateRedLine(TEXT_TRAIN_MEMBERS, CHAT_CHANNEL_SYSTEM);
        gi.m_CDlgTrainMembers.QueryPage(0);
    });

    // The auto-run reached its place: the maps drop its mark, the task
    // panel its link.
    SetCommand(UICMD_SEEK_ARRIVED, [&gi](int) {
        gi.m_CDlgMipMap.Refresh();
        gi.m_CDlgMiniMap.OnSeekArrived();
        gi.m_CDlgTaskPanel.ClearLinkTarget();
    });

    // ---- The point reset. ----
    SetCommand(UICMD_POINT_RESET_HERO, [&gi](int) {
        // The hero's result is taken from the stored point reset, so it has to be stored before
        // the command is sent. The Phantling row below gets its id through the argument instead.
        gi.m_CDlgPointReset.ShowHeroResult(g_objHero.GetPointReset().GetLastResult());
    });
    SetCommand(UICMD_POINT_RESET_PHANTLING, [&gi](int nPhantling) {
        gi.m_CDlgPointReset.ShowPhantlingResult(static_cast<std::uint32_t>(nPhantling));
    });
    // The hero's way of spreading points changed.
    SetCommand(UICMD_EQUIP_CARD, [&gi](int) {
        // Points still pending in the equipment window belong to the former way of spreading, so
        // they are dropped before the card tells of the change.
        gi.m_CDlgEquipment.ClearPendingPoints();
        LateAddCard(CARD_POINT_MODE);
    });
    SetCommand(UICMD_POINT_RESET_AMOUNT, [&gi](int) {
        gi.m_CDlgPointReset.Refresh();
        // The amount input is reopened over a visible window only. Otherwise a late answer would
        // bring up an input for a window the player has closed.
        if (gi.m_CDlgPointReset.IsWindowVisible())
            gi.m_CDlgPointReset.ReopenAmountInput();
    });

    // ---- Appointments and fusion. ----
    // The answer closes the question, and the appointment window only when
    // it still shows the Phantling answered about.
    auto closeAppoint = [&gi](std::uint32_t idPhantling) {
        if (CMyYvDialog* pAsk = gi.GetWindow(DLG_PET_APPOINT_ASK))
            pAsk->ShowDialog(0);
        // If the player has meanwhile opened the window for another Phantling, the ids differ and
        // it stays open. The question above is closed without such a test.
        if (gi.m_CDlgPetAppoint.GetPhantling() == idPhantling)
            gi.m_CDlgPetAppoint.ShowDialog(0);
    };
    // closeAppoint is captured by copy because it is a local of this function; a reference to it
    // would be dead by the time the command arrives.
    SetCommand(UICMD_APPOINT_DONE, [&gi, closeAppoint](int nPhantling) {
        for (unsigned nId : {DLG_PET_OFFICIAL_BOARD, DLG_PET_OFFICIAL_LIST, DLG_PET_POSITION})
            gi.GetWindow(nId)->Refresh();
        closeAppoint(static_cast<std::uint32_t>(nPhantling));
    });
    // A refusal changes no post, so the official windows are not re-read as they are in
    // UICMD_APPOINT_DONE.
    SetCommand(UICMD_APPOINT_REFUSED, [closeAppoint](int nPhantling) {
        LateRedLine(TEXT_APPOINT_REFUSED);
        closeAppoint(static_cast<std::uint32_t>(nPhantling));
    });
    SetCommand(UICMD_APPOINT_REFRESH, [&gi](int nPhantling) {
        gi.GetWindow(DLG_PET_OFFICIAL_BOARD)->Refresh();
        gi.GetWindow(DLG_PET_OFFICIAL_LIST)->Refresh();
        gi.m_CDlgPetAppoint.Refresh(static_cast<std::uint32_t>(nPhantling));
    });
    SetCommand(UICMD_AUTO_APPOINT_CLEAR, [&gi](int) { gi.m_CDlgPetAutoAppoint.SetPending(false); });
    SetCommand(UICMD_FUSION_RESULT, [&gi](int nValue) {
        // Only this result row announces a changed Phantling. UICMD_FUSION_RESULT0 shows its
        // result with 0 as the first argument and sends nothing on.
        PostMainDlgCmd(UICMD_PHANTLING_CHANGED, 0);
        gi.m_CDlgPetFusion.ShowResult(1, nValue);
    });
    SetCommand(UICMD_FUSION_RESULT0,
               [&gi](int nValue) { gi.m_CDlgPetFusion.ShowResult(0, nValue); });

    // ---- Refreshes. ----
    SetCommand(UICMD_EQUIP_POWER_CHANGED, [&gi](int) {
        gi.GetWindow(DLG_EQUIPMENT)->Refresh();
        gi.GetWindow(DLG_EQUIP_VIEW)->Refresh();
    });
    SetCommand(UICMD_TEAM_PANELS_HIDE, [this, &gi](int) {
        // m_nTeamPanel is read when the command runs, so the panel in use at that moment is
        // hidden. It must have the same type as the two constants, or the braced list will not
        // compile. An id without a window gives null and is skipped.
        for (unsigned nId : {m_nTeamPanel, DLG_TEAM_MEMBER, DLG_TEAM_LEADER}) {
            CMyYvDialog* pPanel = gi.GetWindow(nId);
            if (pPanel != nullptr && pPanel->IsWindowVisible())
                pPanel->ShowDialog(0);
        }
    });
    SetCommand(UICMD_GREET_REPLY_REFRESH, [this, &gi](int) {
        CMyYvDialog* pReply = gi.GetWindow(DLG_GREET_REPLY);
        const std::uint32_t tNow = timeGetTime();
        // With the last refresh at 5000, a request at 6000 is dropped and one at 6001 goes
        // through. Dropped requests are not made up for later. The unsigned difference stays right
        // when timeGetTime wraps to 0 after about 49.7 days.
        if (tNow - m_tGreetReply > GREET_REPLY_REFRESH_MS && pReply->IsWindowVisible()) {
            pReply->Refresh();
            // The time moves on only with a real refresh, so requests made while the window is
            // hidden do not use up the second.
            m_tGreetReply = tNow;
        }
    });
    // Despite its name the command also opens the window when it is hidden. Opening and re-reading
    // are alternatives here; the opening path makes no Refresh call of its own.
    SetCommand(UICMD_PHANTLING_RANK_REFRESH, [&gi](int) {
        CMyYvDialog* pRank = gi.GetWindow(DLG_PHANTLING_RANK);
        if (pRank->IsWindowVisible())
            pRank->Refresh();
        else
            pRank->ShowDialog(5);
    });

    // ---- Alchemy and combat power. ----
    SetCommand(UICMD_ALCHEMY_FUSION, [&gi](int) { gi.m_CDlgQiAlchemy.SendFusion(); });
    // The two value commands fill separate places, 0 and 1, of the hero's announced power, so
    // neither overwrites the other.
    SetCommand(UICMD_HERO_POWER_VALUE_A,
               [](int nValue) { g_objHero.SetAnnouncedPower(0, nValue); });
    SetCommand(UICMD_HERO_POWER_VALUE_B,
               [](int nValue) { g_objHero.SetAnnouncedPower(1, nValue); });
    SetCommand(UICMD_BATTLE_POWER_EFFECT,
               [&gi](int nKind) { gi.m_CDlgBattlePowerBar.PlayEffect(nKind); });

    // ---- A new map ends the trade and the Phantling services. ----
    SetCommand(UICMD_MAP_CHANGED_CLOSE, [&gi](int) {
        // The open trade is tested first, so a map change without a trade sends no cancel. The
        // window is closed before the trade itself is cancelled.
        if (g_objHero.IsTradeOpen()) {
            gi.GetWindow(DLG_TRADE)->ShowDialog(0);
            g_objHero.CancelTrade();
        }
        CMyYvDialog* pDice = gi.GetWindow(DLG_PET_GROWTH_DICE);
        // Fusion and growth dice are closed as a pair: if either one is visible, both get the
        // close call. If both are hidden, neither is touched.
        if (gi.m_CDlgPetFusion.IsWindowVisible() || pDice->IsWindowVisible()) {
            gi.m_CDlgPetFusion.ShowDialog(0);
            pDice->ShowDialog(0);
        }
    });

    // ---- The Phantling main window and the experience ball. ----
    SetCommand(UICMD_PHANTLING_MAIN_MODE, [&gi](int) {
        gi.m_CDlgPhantlingMain.SetMode(PHANTLING_MAIN_MODE_ONE);
        LateRedLine(TEXT_PHANTLING_MAIN_MODE);
    });
    SetCommand(UICMD_EXP_BALL_TALK, [&gi](int) {
        // Left before the roll is drawn, so a hidden window costs no random number.
        if (!gi.m_CDlgPhantlingMain.IsWindowVisible())
            return;
        const CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
        // The speaker and the waiting time come from the second pair of the ball record, not from
        // the command's argument, so the record must be up to date beforehand.
        gi.m_CDlgPhantlingMain.ShowTalk(ball.idSecond, ExpBallTalkText(ball.dwSecond, CrtRand()));
    });
    SetCommand(UICMD_EXP_BALL_EFFECT, [&gi](int nPhantling) {
        const std::uint32_t id = static_cast<std::uint32_t>(nPhantling);
        // Gates both effects. Below, the window's effect needs a visible window, while the one on
        // the role needs the Phantling in view; either can play without the other.
        if (g_objHero.GetPhantling(id) == nullptr)
            return;
        if (gi.m_CDlgPhantlingMain.IsWindowVisible())
            gi.m_CDlgPhantlingMain.PlayEffect(id, kExpBallEffect, kExpBallCorner);
        if (CPlayer* pRole = OwnPhantlingRole(id))
            pRole->AddEffect(kExpBallRoleEffect);
    });
    SetCommand(UICMD_PHANTLING_RESUME_EFFECT, [](int nPhantling) {
        if (CPlayer* pRole = OwnPhantlingRole(static_cast<std::uint32_t>(nPhantling)))
            pRole->AddEffect(kResumeEffect);
    });
    SetCommand(UICMD_PHANTLING_RANK_BUTTONS,
               [&gi](int) { gi.m_CDlgPhantlingMain.RefreshRankButtons(); });

    // ---- Small rows. ----
    SetCommand(UICMD_SOUND_50007,
               [](int) { MsgBoxHost()->PlayEffectSound(SOUND_LATE_NAME_NOTICE); });
    SetCommand(UICMD_USE_ITEM_PICK, [this](int) {
        // The cursor changes only while the item is still found, so the player is not left picking
        // a target for an item that is gone.
        if (g_objHero.FindItem(g_objHero.GetSpecialUseItem()) != nullptr)
            SetMouseMode(MOUSE_MODE_LATE_ITEM_CURSOR, 1);
    });
    SetCommand(UICMD_CENTRE_EFFECT, [this](int) {
        const char* pszEffect = g_objHero.GetFlowerEffect();
        if (pszEffect == nullptr)
            return;
        // The name is copied, so both calls below use the same text even if the hero's string
        // changes in between.
        const std::string name = pszEffect;
        const int at[2] = {m_ptScreenCentre.x, m_ptScreenCentre.y};
        // The old effect is removed first, so a repeated command restarts it at the centre instead
        // of laying a second one on top.
        m_effectSet.RemoveEffect(name.c_str());
        m_effectSet.AddEffect(at, name.c_str(), false);
    });
    SetCommand(UICMD_RANK_QUERY_REFRESH, [&gi](int nValue) { gi.m_CDlgRankQuery.Refresh(nValue); });
    SetCommand(UICMD_COMPANION_EFFECTS, [](int nPlayer) {
        if (CPlayer* pPlayer = g_objPlayerSet.GetPlayer(static_cast<OBJID>(nPlayer), 1))
            pPlayer->PlayCompanionEffects();
    });
    SetCommand(UICMD_CONTACT_REQUEST, [&gi](int nFlag) {
        gi.m_CDlgContactRequest.ShowDialog(5);
        // A flag other than 0 counts as true. The window is shown before Open sets it up.
        gi.m_CDlgContactRequest.Open(nFlag != 0);
    });

    // ---- Item services. ----
    SetCommand(UICMD_UPGRADE_RESULT_IMPROVE, [&gi](int) {
        // The four upgrade and improve results re-read the bag's money whatever the outcome. The
        // plain commands then report true, and the ones carrying a value report false and pass
        // that value on.
        gi.m_CDlgHeroBag.RefreshMoney();
        gi.m_CDlgEquipImprove.ShowResult(true);
    });
    SetCommand(UICMD_UPGRADE_RESULT_IMPROVE_VALUE, [&gi](int nValue) {
        gi.m_CDlgHeroBag.RefreshMoney();
        gi.m_CDlgEquipImprove.ShowResult(false, nValue);
    });
    SetCommand(UICMD_UPGRADE_RESULT_UPGRADE, [&gi](int) {
        gi.m_CDlgHeroBag.RefreshMoney();
        gi.m_CDlgEquipUpgrade.ShowResult(true);
    });
    SetCommand(UICMD_UPGRADE_RESULT_UPGRADE_VALUE, [&gi](int nValue) {
        gi.m_CDlgHeroBag.RefreshMoney();
        gi.m_CDlgEquipUpgrade.ShowResult(false, nValue);
    });
    SetCommand(UICMD_GATHER_BAG_VALUE, [&gi](int nPhantling) {
        gi.m_CDlgGatherBag.OnBackpackUpgraded(static_cast<std::uint32_t>(nPhantling));
    });

    SetCommand(UICMD_PHANTLING_LEVEL_CARD, [&gi](int nPhantling) {
        const std::uint32_t id = static_cast<std::uint32_t>(nPhantling);
        const CPhantling* pPhantling = g_objHero.GetPhantling(id);
        // An id that is not the hero's own leaves no line, no resumed entry and no card.
        if (pPhantling == nullptr)
            return;
        char szLine[256];
        SafeFormat(szLine, CHero::DataSetText(TEXT_PHANTLING_LEVEL_UP), pPhantling->GetName());
        g_objChatMsgList.AddMsg(szLine, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
        gi.m_CDlgPhantlingMain.AddResumed(id);
        LateAddCard(CARD_PHANTLING_LEVEL_UP);
    });

    // ---- Weapon proficiency. ----
    SetCommand(UICMD_ITEM_EXPIRE_ASK, [this](int nItem) {
        const CItem* pItem = g_objHero.FindBagItem(static_cast<OBJID>(nItem));
        if (pItem == nullptr)
            return;
        // The weapon kind comes from the type: 480123 % 1000 gives 123. The kind just words the
        // question, while the item id goes along as the value that the answer will need.
        AskProficiency(MSGBOX_PROFICIENCY_ITEM,
                       static_cast<int>(pItem->GetType() % PROFICIENCY_KIND_SPAN), nItem);
    });
    // The argument already is the weapon kind, so it serves both as the name in the question and
    // as the value kept for the answer.
    SetCommand(UICMD_SKILL_EXPIRE_ASK,
               [this](int nKind) { AskProficiency(MSGBOX_PROFICIENCY_RAISE, nKind, nKind); });
    SetCommand(UICMD_WEAPON_SKILL_LINE, [](int nKind) {
        // Masteries are keyed by 16 bits, so the argument is narrowed for the lookup. A kind the
        // hero has no record of writes no line.
        const SWeaponSkill* pSkill = g_objWeaponMastery.Get(static_cast<std::uint16_t>(nKind));
        if (pSkill == nullptr)
            return;
        char szLine[256];
        SafeFormat(szLine, CHero::DataSetText(TEXT_PROFICIENCY_LINE), WeaponKindName(nKind).c_str(),
                   static_cast<int>(pSkill->usLevel), static_cast<int>(pSkill->dwExp));
        g_objChatMsgList.AddMsg(szLine, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
    });

    // ---- The herb gatherer's backpack. ----
    // An owned Phantling on the card place has the hero ask for the card
    // list; the herb gatherer's backpack is checked as 4050 does.
    SetCommand(UICMD_PHANTLING_CARD_CHECK, [](int nPhantling) {
        const std::uint32_t id = static_cast<std::uint32_t>(nPhantling);
        const CPhantling* pPhantling = g_objHero.GetPhantling(id);
        if (pPhantling == nullptr)
            return;
        // The card list and the backpack are separate matters: a Phantling off the card place
        // skips the request but still has its backpack checked.
        if (pPhantling->m_usPosition == CPhantling::POSITION_CARD)
            g_objHero.RequestCardList();
        LateCheckBackpack(id);
    });
    SetCommand(UICMD_PHANTLING_BAG_CHECK,
               [](int nPhantling) { LateCheckBackpack(static_cast<std::uint32_t>(nPhantling)); });
    SetCommand(UICMD_PHANTLING_BAG_RESULT, [&gi](int nPhantling) {
        const std::uint32_t id = static_cast<std::uint32_t>(nPhantling);
        CPhantlingBag& bag = g_objHero.GetPhantlingBag();
        const CPhantling* pPhantling = g_objHero.GetPhantling(id);
        // This is the second half of LateCheckBackpack. 0 stands for no wait, so an answer with id
        // 0 must not match it. The type is not tested again, because LateCheckBackpack marks herb
        // gatherers alone.
        if (id != 0 && id == bag.GetPending() && pPhantling != nullptr) {
            if (bag.CanUpgrade(id, pPhantling->GetScore() / PHANTLING_SCORE_PER_STAR))
                LateAddCard(CARD_BACKPACK_UPGRADE);
            // Only the wait ends: the list that just arrived stays.
            bag.SetPending(0);
        }
        // Runs for awaited and unawaited answers alike, so the gathering window follows each
        // change of a list.
        gi.m_CDlgGatherBag.OnBackpackChanged(id);
    });
}

// Shared by both proficiency questions. nKind just picks the name in the text, nBoxKind says which
// question is being asked, and nValue goes into nParam1 so that the answer can be tied to its item
// or weapon kind.
void COrlentDlg::AskProficiency(int nBoxKind, int nKind, int nValue) {
    char szText[256];
    // Even if the name comes back as a temporary, it lives until the end of this statement, which
    // is long enough for the formatting.
    SafeFormat(szText, CHero::DataSetText(TEXT_PROFICIENCY_ASK), WeaponKindName(nKind).c_str());
    SMsgBoxParam param;
    param.nKind = nBoxKind;
    param.pszText = szText;
    param.nParam1 = nValue;
    m_dlgMsgBox.ShowMsgBox(param);
}
