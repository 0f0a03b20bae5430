// The rows of the command table that tell the windows about the hero's data:
// booths, legion pages and totems, the equipment view, the away-training
// settlement, Phantling marks and line-up, the publishing board, the
// experience ball, the transformation window and the security card entry.
#include "chatext/ChatExt.h"
#include "effect3d/IMy3DEffect.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "shell/ShellTrace.h"
#include "ui/base/DlgMessageBox.h"
#include "world/GamePlayerSet.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace {

// The windows the hero info rows reach by their dialog ids.
constexpr unsigned HERODLG_BOOTH = 233;
constexpr unsigned HERODLG_BOOTH_BUY = 234;
constexpr unsigned HERODLG_LONG_BOOTH = 334;
constexpr unsigned HERODLG_LONG_BOOTH_BUY = 335;
constexpr unsigned HERODLG_BOOTH_MERGE_ASK = 333;
constexpr unsigned HERODLG_BOOTH_INCOME = 339;
// The four booth business windows the business answer closes.
constexpr unsigned kHeroBoothBusinessDlgs[] = {336, 337, 338, HERODLG_BOOTH_INCOME};
constexpr unsigned HERODLG_CORPS_MEMBER_CARD = 361;
constexpr unsigned HERODLG_HERO_ATTR = 289;
constexpr unsigned HERODLG_TASK_PANEL = 550;
constexpr unsigned HERODLG_STATUS_HEAD = 503;
constexpr unsigned HERODLG_PHANTLING_POWER = 467;
constexpr unsigned HERODLG_TIMED_CONFIRM = 542;

// The windows that show the hero's attributes, refreshed together when
// they change.
constexpr unsigned kHeroAttrDlgs[] = {456, HERODLG_STATUS_HEAD,     288, 453, HERODLG_HERO_ATTR,
                                      463, HERODLG_PHANTLING_POWER, 496, 379, 517,
                                      552};
// The windows that show one Phantling, and those that show the list.
constexpr unsigned kHeroPhantlingDlgs[] = {
    HERODLG_STATUS_HEAD, HERODLG_PHANTLING_POWER, 496, 498, 379, 519, 517, 552};
constexpr unsigned kHeroPhantlingListDlgs[] = {347, HERODLG_STATUS_HEAD, HERODLG_PHANTLING_POWER,
                                               519};

// The merge question shows when the business answer's flag is set.
constexpr int BOOTH_BUSINESS_MERGE_FLAG = 1 << 24;

// The first text is the format string and the second is its single argument, so the two ids have
// to change together.
constexpr std::uint32_t TEXT_KO_MESSAGE = 10399;
constexpr std::uint32_t TEXT_KO_MESSAGE_ARG = 10117;

// The away-training settlement's steps.
constexpr int AFK_ASK = 0;
// The steps run 0, 1, 3, 4, 5, 6. A 2 has no case in the settlement's switch, so it falls to the
// default branch and does nothing.
constexpr int AFK_SHOW_COSTS = 1;
constexpr int AFK_SETTLE = 3;
constexpr int AFK_CONFIRM = 4;
constexpr int AFK_END = 5;
constexpr int AFK_TIMED_CONFIRM = 6;
constexpr int MSGBOX_AFK_SETTLE = 28;
constexpr std::uint32_t TEXT_AFK_SETTLE = 11001;

// A flower gift is refused while the hero is bound.
constexpr int HERO_SEX_FLOWER_GIVER = 1;
// A bit mask for the hero's status word rather than an ordinal, tested together with the sex
// before the flower cursor is given.
constexpr DWORD HERO_STATUS_BOUND = 0x400;
constexpr std::uint32_t TEXT_FLOWER_STATUS_HINT = 201646;

constexpr int MSGBOX_EXP_BALL = 58;
// The flying pigeon over the board's latest notice, until the next one.
constexpr char kHeroPigeonEffect[] = "Pigeon";
constexpr int HERO_PIGEON_LOOP = 0;
constexpr int TEAM_CHAT_RESET = 1;
// A card Phantling's list of cards changes when it leaves.
constexpr std::uint16_t PHANTLING_POSITION_CARD = 101;

// The totem registration window's modes, each row's in order.
struct SHeroTotemModeRow {
    std::uint32_t nCmd;
    int nModes[2]; // 0: no second mode
    // True makes the handler query the totem list's page once the modes are set, and redraw the
    // legion totem slots if that window is visible.
    bool bQueryPage;
};
// Some modes are spelled with command ids, but only their numeric value counts: it goes to SetMode
// and is not sent as a command. Renumbering one of those ids would therefore change the mode the
// registration window receives.
constexpr SHeroTotemModeRow kHeroTotemModeRows[] = {
    {UICMD_TOTEM_REGISTER_MODE_3, {UICMD_INTERFACE_NOTIFY_3, 0}, true},
    {UICMD_TOTEM_REGISTER_MODE_5, {UICMD_IMAGE_HOVER, 1}, true},
    {UICMD_TOTEM_REGISTER_MODE_6, {UICMD_HIDE_TIP, 1}, false},
    {UICMD_TOTEM_REGISTER_MODE_4, {UICMD_TIP_SET_KIND4, 0}, false}};

// The three modes of the security card entry.
constexpr std::uint32_t kHeroSecurityInputRows[] = {1223, 1224, 1225};

// The NPC the hero talked to when a service kept it (UI 1111).
std::uint32_t g_idHeroStoredNpc = 0;

// Takes one byte out of a packed command value, with index 0 the lowest. For 0x00030201, index 0
// gives 1, index 1 gives 2 and index 2 gives 3. The cast to unsigned comes before the shift so
// that a negative value brings in no sign bits. The index must stay within 0 to 3, as a shift by
// 32 or more is undefined.
std::uint8_t HeroInfoByte(int nValue, int nIndex) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(nValue) >> (8 * nIndex));
}

// Refreshes the windows in the order given, whether or not they are visible. An id for which
// GetWindow returns null is skipped, so one absent window doesn't stop the rest.
void HeroInfoRefresh(CDlgGameInterface& ui, std::initializer_list<unsigned> ids) {
    for (unsigned nId : ids)
        if (CMyYvDialog* pDlg = ui.GetWindow(nId))
            pDlg->Refresh();
}

// The same walk for the constant id tables, since a plain array doesn't convert to an initializer
// list. The size is deduced, so a table can grow without a change here.
template <std::size_t N> void HeroInfoRefresh(CDlgGameInterface& ui, const unsigned (&ids)[N]) {
    for (unsigned nId : ids)
        if (CMyYvDialog* pDlg = ui.GetWindow(nId))
            pDlg->Refresh();
}

// For windows that need the new data only while on screen. A hidden one is left untouched, so it
// must fetch its data by some other way when it opens.
void HeroInfoRefreshIfShown(CDlgGameInterface& ui, unsigned nId) {
    CMyYvDialog* pDlg = ui.GetWindow(nId);
    if (pDlg != nullptr && pDlg->IsWindowVisible())
        pDlg->Refresh();
}

} // namespace

// Hands the effect back through its own Release instead of delete, and accepts null.
void COrlentDlg::ReleasePigeonEffect(IMy3DEffect* pEffect) {
    if (pEffect != nullptr)
        pEffect->Release();
}

// Gives 0 until a store command with a nonzero argument has run. Each later store overwrites the
// id, and leaving the NPC doesn't clear it.
std::uint32_t COrlentDlg::GetStoredNpc() {
    return g_idHeroStoredNpc;
}

// Registers one handler per command; nothing is refreshed until a command arrives. The handlers
// keep references to this dialog and its game interface member, so they must not run after the
// dialog is gone. A command carries a single int, which the handlers read as an id, a step, a flag
// or packed bytes, casting it back where an unsigned id is needed.
void COrlentDlg::SetHeroInfoRowCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;

    // ---- Booths. ----
    SetCommand(UICMD_BOOTH_VIEW_CHANGED, [&ui](int nBooth) {
        const auto id = static_cast<std::uint32_t>(nBooth);
        if (id == 0)
            return;
        // The two checks are independent, not alternatives: the viewed booth may also be the one
        // in the long booth list, and then both places are refreshed.
        if (id == g_objHero.GetBoothView(0).GetId()) {
            HeroInfoRefresh(ui, {HERODLG_BOOTH_BUY});
            HeroInfoRefreshIfShown(ui, HERODLG_LONG_BOOTH_BUY);
        }
        if (id == ui.m_CDlgLongBoothList.GetBoothId())
            ui.m_CDlgLongBoothList.Refresh();
    });
    SetCommand(UICMD_OWN_BOOTH_CHANGED, [&ui](int nBooth) {
        const auto id = static_cast<std::uint32_t>(nBooth);
        if (id == 0)
            return;
        // The hero's own booth is matched by id, so a change to another booth leaves these two
        // windows alone. The long booth list is still checked afterwards.
        if (id == g_objHero.GetBooth().GetId()) {
            HeroInfoRefreshIfShown(ui, HERODLG_BOOTH);
            HeroInfoRefreshIfShown(ui, HERODLG_LONG_BOOTH);
        }
        if (id == ui.m_CDlgLongBoothList.GetBoothId())
            ui.m_CDlgLongBoothList.Refresh();
    });
    SetCommand(UICMD_BOOTH_BUSINESS_INFO, [this, &ui](int nFlags) {
        // The business windows close first, whatever the flags say, so an answer without the merge
        // flag simply ends the business.
        for (unsigned nId : kHeroBoothBusinessDlgs)
            ShowGameWindow(nId, false);
        // Only bit 24 is tested: 0x01000000 brings up the question, 0x00FFFFFF doesn't. The lower
        // bits are not read here.
        if ((nFlags & BOOTH_BUSINESS_MERGE_FLAG) != 0)
            ShowGameWindow(HERODLG_BOOTH_MERGE_ASK, true);
        HeroInfoRefresh(ui, {HERODLG_BOOTH_MERGE_ASK, HERODLG_LONG_BOOTH, HERODLG_LONG_BOOTH_BUY});
    });
    SetCommand(UICMD_BOOTH_INCOME_REFRESH,
               [&ui](int) { HeroInfoRefresh(ui, {HERODLG_BOOTH_INCOME}); });

    // ---- Hero windows. ----
    SetCommand(UICMD_MARRY_ASK, [&ui](int idPlayer) {
        // The name for the question comes from the player set, so if the asking player isn't found
        // there, no question is shown.
        const CPlayer* pPlayer = g_objPlayerSet.GetPlayer(static_cast<OBJID>(idPlayer), 0);
        if (pPlayer != nullptr)
            ui.m_CDlgMarryConfirm.Ask(pPlayer->GetName(), static_cast<std::uint32_t>(idPlayer));
    });
    SetCommand(UICMD_EQUIP_VIEW_CHANGED, [&ui](int idRole) {
        // A zero id means the same role as before: the role is kept and only the pictures are
        // redrawn.
        if (idRole != 0)
            ui.m_CDlgEquipView.SetRoleId(static_cast<std::uint32_t>(idRole));
        ui.m_CDlgEquipView.RefreshEquipPictures();
    });
    // The mode is copied into the handler by an init-capture, because C++17 doesn't let a lambda
    // capture a structured binding directly.
    for (const auto& [nCmd, nMode] :
         {std::pair{UICMD_XP_SKILL_BAR_MODE_1, 1}, std::pair{UICMD_XP_SKILL_BAR_MODE_0, 0}})
        SetCommand(nCmd, [&ui, nMode = nMode](int) {
            // The flag isn't remembered for a disabled bar: a mode command that arrives then is
            // dropped.
            if (ui.m_CDlgXpSkillBar.IsWindowEnabled())
                ui.m_CDlgXpSkillBar.SetSpecialFlag(1, nMode != 0);
        });
    SetCommand(UICMD_KO_MESSAGE, [](int) {
        char szText[512];
        SafeFormat(szText, CHero::DataSetText(TEXT_KO_MESSAGE),
                   CHero::DataSetText(TEXT_KO_MESSAGE_ARG));
        ShellErrorBox(TEXT_KO_MESSAGE, szText, "");
    });
    SetCommand(UICMD_HERO_ATTR_CHANGED2, [&ui](int) { HeroInfoRefresh(ui, kHeroAttrDlgs); });
    SetCommand(UICMD_HERO_INFO_CHANGED, [&ui](int) { HeroInfoRefresh(ui, {HERODLG_HERO_ATTR}); });
    SetCommand(UICMD_TASK_PANEL_REFRESH, [&ui](int) { HeroInfoRefresh(ui, {HERODLG_TASK_PANEL}); });
    SetCommand(UICMD_STATUS_HINT, [this](int) {
        // Both conditions must hold for the refusal. A hero of the other sex gets the flower
        // cursor even with the status bit set.
        if (g_objHero.GetSex() == HERO_SEX_FLOWER_GIVER &&
            g_objHero.TestStatus(HERO_STATUS_BOUND, 0)) {
            g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_FLOWER_STATUS_HINT),
                                    CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
            return;
        }
        SetMouseMode(MOUSE_MODE_FLOWER, 1);
    });
    SetCommand(UICMD_STORE_NPC, [this](int nStore) {
        // A zero argument leaves the NPC stored earlier in place; it doesn't erase it.
        if (nStore != 0)
            g_idHeroStoredNpc = m_idCurrentNpc;
    });
    SetCommand(UICMD_EXP_BALL, [this, &ui](int) {
        // The command serves two moments. Without a requested level it only asks the question;
        // once a level has been requested, the hero's record supplies the id and the expected
        // level.
        if (!ui.m_CDlgExpBall.IsLevelRequested()) {
            AskInBox(MSGBOX_EXP_BALL, 0);
            return;
        }
        const CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
        ui.m_CDlgExpBall.SetExpectedLevel(ball.id, ball.dwValue2);
    });

    // ---- The away-training settlement. ----
    SetCommand(UICMD_AFK_SETTLE, [this, &ui](int nStep) {
        switch (nStep) {
        case AFK_ASK:
            ui.m_CDlgAfkSettleAsk.Open(g_objHero.GetAwayTrainingValue());
            break;
        case AFK_SHOW_COSTS:
            ui.m_CDlgAfkSettle.ShowCosts();
            break;
        case AFK_SETTLE:
            // The settlement takes the hero's total and blessed values before the costs are shown,
            // so the display follows the new figures.
            ui.m_CDlgAfkSettle.Settle(g_objHero.GetAwayTrainingTotal(),
                                      g_objHero.GetAwayTrainingBlessed());
            ui.m_CDlgAfkSettle.ShowCosts();
            break;
        case AFK_CONFIRM:
            AskInBox(MSGBOX_AFK_SETTLE, TEXT_AFK_SETTLE);
            m_bExitConfirmReady = false;
            break;
        case AFK_END:
            // The step says only that the training ends; which system action follows comes from
            // the argument kept by the hero.
            PostMainDlgCmd(UICMD_SYSTEM, g_objHero.GetAwayExitArgument());
            break;
        case AFK_TIMED_CONFIRM:
            ShowGameWindow(HERODLG_TIMED_CONFIRM, true);
            break;
        default:
            break;
        }
    });

    // ---- Phantlings. ----
    SetCommand(UICMD_PHANTLING_CHANGED, [&ui](int) {
        // The host window is refreshed only when visible, while the windows in the table are
        // refreshed either way. The list command below follows the same split.
        HeroInfoRefreshIfShown(ui, ui.m_CDlgPhantlingHost.IDD);
        HeroInfoRefresh(ui, kHeroPhantlingDlgs);
    });
    SetCommand(UICMD_PHANTLING_LIST_CHANGED, [&ui](int) {
        HeroInfoRefreshIfShown(ui, ui.m_CDlgPhantlingHost.IDD);
        HeroInfoRefresh(ui, kHeroPhantlingListDlgs);
    });
    SetCommand(UICMD_PHANTLING_UNMARK, [](int idPhantling) {
        if (CPhantling* p = g_objHero.GetPhantling(static_cast<OBJID>(idPhantling)))
            p->m_bMarked = 0;
        // The hero's marked id is reset even when the Phantling is no longer in the list, so it
        // can't keep pointing at one that has left.
        g_objHero.SetMarkedPhantlingId(0);
    });
    SetCommand(UICMD_PHANTLING_MARK, [](int idPhantling) {
        CPhantling* p = g_objHero.GetPhantling(static_cast<OBJID>(idPhantling));
        // An unknown id returns before the old mark is touched, so the current mark survives.
        if (p == nullptr)
            return;
        // The old mark is cleared before the new one is set. If the same Phantling is marked
        // twice, it goes to 0 and then back to 1; in the reverse order it would end unmarked while
        // the hero still held its id.
        if (CPhantling* pBefore = g_objHero.GetPhantling(g_objHero.GetMarkedPhantlingId()))
            pBefore->m_bMarked = 0;
        p->m_bMarked = 1;
        g_objHero.SetMarkedPhantlingId(p->GetID());
    });
    SetCommand(UICMD_PHANTLING_HOST_UPDATE, [&ui](int idPhantling) {
        if (const CPhantling* p = g_objHero.GetPhantling(static_cast<OBJID>(idPhantling)))
            ui.m_CDlgPhantlingHost.SetLineupSlot(p->GetID(), p->m_usPosition);
    });
    // A Phantling that leaves the hero's list but lives on (on the stall,
    // sent away) is kept in the away list.
    SetCommand(UICMD_PHANTLING_REMOVED, [&ui](int idPhantling) {
        const auto id = static_cast<OBJID>(idPhantling);
        ui.m_CDlgPhantlingHost.ClearLineupSlot(id);
        // With false the Phantling comes back as an owning pointer, which is moved into the away
        // list. A null result, as for an unknown id, adds nothing.
        if (std::unique_ptr<CPhantling> p = g_objHero.DelPhantling(id, false))
            g_objHero.AddAwayPhantling(std::move(p));
    });
    SetCommand(UICMD_PHANTLING_RELEASED, [&ui](int idPhantling) {
        const auto id = static_cast<OBJID>(idPhantling);
        const CPhantling* p = g_objHero.GetPhantling(id);
        // The position has to be read before DelPhantling below, because the pointer may not be
        // used once the Phantling is deleted.
        if (p != nullptr && p->m_usPosition == PHANTLING_POSITION_CARD)
            g_objHero.RequestCardList();
        ui.m_CDlgPhantlingHost.ClearLineupSlot(id);
        // Unlike the removal above, the result isn't kept, so the Phantling doesn't enter the away
        // list.
        g_objHero.DelPhantling(id, true);
    });
    SetCommand(UICMD_PHANTLING_MAIN_QUERY_A, [&ui](int) {
        ui.m_CDlgPhantlingMain.OnPlaceAccepted();
        HeroInfoRefresh(ui, {HERODLG_STATUS_HEAD, HERODLG_PHANTLING_POWER});
    });
    SetCommand(UICMD_PHANTLING_MAIN_QUERY_B, [&ui](int) {
        ui.m_CDlgPhantlingMain.ResetOperate();
        HeroInfoRefresh(ui, {HERODLG_STATUS_HEAD, HERODLG_PHANTLING_POWER});
    });
    SetCommand(UICMD_ANAGENESIS_REFRESH, [&ui](int) { ui.m_CDlgAnagenesis.Refresh(); });
    SetCommand(UICMD_ANAGENESIS_RESULT, [this, &ui](int) {
        ShowGameWindow(ui.m_CDlgAnagenesisResult.IDD, true);
        ui.m_CDlgAnagenesisResult.Refresh();
        ui.m_CDlgAnagenesis.RequestTransform();
    });
    SetCommand(UICMD_ANAGENESIS_OPEN, [this, &ui](int) {
        ShowGameWindow(ui.m_CDlgAnagenesis.IDD, true);
        ui.m_CDlgAnagenesis.Refresh();
        ui.m_CDlgAnagenesis.RequestTransform();
    });

    // ---- The publishing board. ----
    SetCommand(UICMD_PUBLISH_LIST, [&ui](int nPage) {
        ui.m_CDlgPublishBoard.SetPage(static_cast<std::uint32_t>(nPage));
    });
    SetCommand(UICMD_PIGEON_NOTICE, [this, &ui](int) {
        // The effect is created at the first notice and reused for later ones. If creation fails,
        // the pigeon is left out but the board still reloads, and the next notice tries again.
        if (!m_pPigeonEffect)
            m_pPigeonEffect.reset(IMy3DEffect::EffectCreate());
        if (m_pPigeonEffect) {
            // Clearing first keeps one pigeon in the effect; otherwise each notice would add
            // another on top.
            m_pPigeonEffect->Clear();
            m_pPigeonEffect->Add(kHeroPigeonEffect, HERO_PIGEON_LOOP);
        }
        ui.m_CDlgPublishBoard.Reload();
    });
    SetCommand(UICMD_PUBLISH_SEND_URGENT, [&ui](int) { ui.m_CDlgPublishBoard.OnUrgentReply(); });
    SetCommand(UICMD_PUBLISH_SEND_REPLY, [&ui](int) { ui.m_CDlgPublishBoard.OnPublishReply(); });
    SetCommand(UICMD_PUBLISH_BOARD_REFRESH, [&ui](int) { ui.m_CDlgPublishBoard.Refresh(); });

    // ---- The legion. ----
    SetCommand(UICMD_SYN_MEMBERS_CHANGED, [&ui](int) {
        ui.m_CDlgCorpsMember.Refresh();
        HeroInfoRefresh(ui, {HERODLG_CORPS_MEMBER_CARD});
    });
    SetCommand(UICMD_SYN_MEMBER_CARD,
               [&ui](int) { HeroInfoRefresh(ui, {HERODLG_CORPS_MEMBER_CARD}); });
    SetCommand(UICMD_SYN_MEMBER_RESULT, [](int) { CDlgCorpsMember::ShowAppointNotice(); });
    SetCommand(UICMD_SYN_OPEN_BASE, [this, &ui](int) {
        // The command doesn't open the legion window by itself; it acts only on one already
        // visible. That window is hidden and shown again, and the base page is chosen last, after
        // the showing.
        if (!ui.m_CDlgCorps.IsWindowVisible())
            return;
        ShowGameWindow(ui.m_CDlgCorps.IDD, false);
        ShowGameWindow(ui.m_CDlgCorps.IDD, true);
        ui.m_CDlgCorps.OpenBasePage();
    });
    SetCommand(UICMD_TOTEM_REGISTRATION, [&ui](int) { ui.m_CDlgTotemList.RefreshRegistration(); });
    SetCommand(UICMD_TOTEM_LIST, [&ui](int) { ui.m_CDlgTotemList.RefreshList(); });
    for (const SHeroTotemModeRow& row : kHeroTotemModeRows)
        SetCommand(row.nCmd, [&ui, row](int) {
            // Modes are applied in table order and 0 is skipped. The row for
            // UICMD_TOTEM_REGISTER_MODE_5 calls SetMode twice, ending with 1, while the row for
            // UICMD_TOTEM_REGISTER_MODE_3 calls it once.
            for (int nMode : row.nModes)
                if (nMode != 0)
                    ui.m_CDlgTotemRegister.SetMode(nMode);
            if (!row.bQueryPage)
                return;
            ui.m_CDlgTotemList.QueryPage();
            if (ui.m_CDlgCorpsTotem.IsWindowVisible())
                ui.m_CDlgCorpsTotem.RefreshSlots();
        });

    // ---- Team chat and the security card. ----
    SetCommand(UICMD_TEAM_CHAT_RESET, [](int nFlag) {
        // Only the value 1 resets the team chat; other values are ignored.
        if (nFlag != TEAM_CHAT_RESET)
            return;
        if (IChatMgr* pChat = ChaterInfoMgrQuery())
            pChat->ResetTeamChat("", TEAM_CHAT_RESET);
    });
    // The cell names the server asks for stay out of every trace.
    for (int nMode = 0; nMode < CDlgSecurityInput::MODE_COUNT; ++nMode)
        SetCommand(kHeroSecurityInputRows[nMode], [&ui, nMode](int nCells) {
            // The mode is the index into the command table, so 1224 selects mode 1. The table
            // needs at least MODE_COUNT entries, or the loop would read past its end.
            ui.m_CDlgSecurityInput.SetMode(nMode);
            // The three labels are the low three bytes of the argument, lowest first; the top byte
            // is unused.
            ui.m_CDlgSecurityInput.SetLabels(HeroInfoByte(nCells, 0), HeroInfoByte(nCells, 1),
                                             HeroInfoByte(nCells, 2));
        });
}
