/*
 * Runs a bar of buttons that switch windows of the main interface, start picks and choices, and
 * host the chat extension's icons. MessageMap ties the bar's own buttons to their handlers, while
 * WindowProc takes icon clicks and the two sink buttons before the base class sees them. The tab
 * handlers go through EnterTab, which records the tab in m_nTab and shows or hides the windows it
 * is given. SetInterface has to supply the interface first; without it, window requests are
 * dropped.
 */
#include "ui/main/DlgFuncMenu.h"

#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Guide.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"

namespace {

// The buttons in the order they are added.
constexpr unsigned kFuncMenuIds[] = {FUNCMENU_CHARACTER, FUNCMENU_VIP,     FUNCMENU_AUCTION,
                                     FUNCMENU_STALL,     FUNCMENU_CONTEST, FUNCMENU_OBSERVE,
                                     FUNCMENU_EMONEY,    FUNCMENU_PK};

// Where the second sink button opens the chatter window: this far left of
// the screen's right edge, this far down.
constexpr int kSinkMoreRight = 180;
constexpr int kSinkMoreTop = 135;

constexpr std::uint32_t TEXT_STALL_NOTICE = 251330;
constexpr std::uint32_t TEXT_NO_CHATTER_WINDOW = 900046;
constexpr std::uint32_t TEXT_PK_IN_TRAINING = 170068;
constexpr std::uint32_t TEXT_PK_NOT_LEADER = 150118;
constexpr std::uint32_t TEXT_TIP_VIP = 201248;
constexpr std::uint32_t TEXT_TIP_NO_VIP = 201249;
constexpr std::uint32_t TEXT_TIP_AUCTION = 201250;
constexpr std::uint32_t TEXT_TIP_STALL = 201251;
constexpr std::uint32_t TEXT_TIP_CONTEST = 201252;
constexpr DWORD kTipColour = 0xffffff;

// The PK modes: alone or leading a team, with or without the level
// condition.
constexpr int PK_MODE_ALONE_HIGH = 3;
constexpr int PK_MODE_TEAM_HIGH = 4;
constexpr int PK_MODE_ALONE = 5;
constexpr int PK_MODE_TEAM = 6;
constexpr unsigned PK_LEVEL_ABOVE = 70;
constexpr std::uint32_t PK_STATUS = 0x40000;
constexpr std::uint32_t PK_REFUSED_STATUS = 0x800000;

using uibase::Str;

} // namespace

CDlgFuncMenu::~CDlgFuncMenu() {
    // The sink was given a pointer to this member in OnInitDialog and must let go of it before the
    // button is destroyed.
    VentickSink().DropAnchor(&m_btnSink[0]);
}

void CDlgFuncMenu::DoDataExchange() {
    // Buttons and ids are paired by position, so kFuncMenuIds needs an entry for each element of
    // m_btn.
    for (std::size_t i = 0; i < m_btn.size(); ++i)
        DDX_Control(kFuncMenuIds[i], m_btn[i]);
    BindEach(m_btnSink, {FUNCMENU_SINK_CHATTER, FUNCMENU_SINK_MORE});
}

int CDlgFuncMenu::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btn, m_btnSink);
    VentickSink().SetAnchor(&m_btnSink[0]);
    return 1;
}

int CDlgFuncMenu::Show() {
    // With 5 icons waiting the second button stays disabled, as they all fit on the bar; the sixth
    // enables it.
    m_btnSink[1].EnableWindow(VentickSink().GetIcons().size() > FUNCMENU_SHOWN_ICONS);
    // While a PK target is picked the chat extension's buttons and icons
    // stay away (and so take no clicks).
    IUiMainDlg* main = UiMainDlg();
    // Without a main dialog no pick can be running, so the buttons stay visible.
    const bool bSink = main == nullptr || !main->IsPkChoosing();
    for (CMyYvButton& btn : m_btnSink) {
        // ShowWindow is called on a change only, not at each draw. 5 and 0 are the Windows show
        // and hide codes.
        if (btn.IsWindowVisible() != bSink)
            btn.ShowWindow(bSink ? 5 : 0);
    }
    const int nShown = CMyYvDialog::Show();
    // The icons come after the base has drawn, so they lie over the bar, and they are left out
    // when the bar itself was not shown.
    if (nShown && bSink)
        VentickSink().ShowIcons();
    return nShown;
}

void CDlgFuncMenu::MessageMap() {
    // The two sink buttons have no entry here because WindowProc handles their commands.
    PushMsgMap(WM_COMMAND, FUNCMENU_CHARACTER, [this] { OnTabCharacter(); });
    PushMsgMap(WM_COMMAND, FUNCMENU_VIP, [this] { OnTabVip(); });
    PushMsgMap(WM_COMMAND, FUNCMENU_AUCTION, [this] { ShowAuctionTab(); });
    PushMsgMap(WM_COMMAND, FUNCMENU_STALL, [this] { OnStall(); });
    PushMsgMap(WM_COMMAND, FUNCMENU_CONTEST, [] {});
    PushMsgMap(WM_COMMAND, FUNCMENU_OBSERVE, [this] { OnObserve(); });
    PushMsgMap(WM_COMMAND, FUNCMENU_EMONEY, [this] { OnEmoneyShop(); });
    PushMsgMap(WM_COMMAND, FUNCMENU_PK, [this] { OnPk(); });
}

void CDlgFuncMenu::OnShown() {
    RefreshTips();
}

void CDlgFuncMenu::OnHidden() {
    // Each tab is entered afresh after a hide; otherwise OnTabCharacter and OnTabVip would take
    // the old tab as current and ignore the click.
    m_nTab = FUNCTAB_NONE;
}

LRESULT CDlgFuncMenu::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        // The coordinates are packed as two 16-bit halves and must be sign-extended: 0xFFFF means
        // -1, not 65535. A click that opens an icon stops here and does not reach the button
        // beneath.
        const auto l = static_cast<std::uintptr_t>(lParam);
        if (VentickSink().OpenFirstIcon(POINT{static_cast<std::int16_t>(LOWORD(l)),
                                              static_cast<std::int16_t>(HIWORD(l))}) != 0)
            return 0;
    } else if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
        // A high word of zero marks a button click. Without a chat manager both sink commands fall
        // through to the base class.
        IChatMgr* pChat = ChaterInfoMgrQuery();
        if (LOWORD(wParam) == FUNCMENU_SINK_CHATTER && pChat != nullptr) {
            if (!pChat->OpenChatterInfo())
                SayNoChatterWindow();
            return 0;
        }
        if (LOWORD(wParam) == FUNCMENU_SINK_MORE && pChat != nullptr) {
            // The game's client area starts at the screen's origin, so the
            // client point is already the screen point.
            if (!pChat->OpenChatterInfoAt(CMyBitmap::GetScreenWidth() - kSinkMoreRight,
                                          kSinkMoreTop))
                SayNoChatterWindow();
            return 0;
        }
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgFuncMenu::SayNoChatterWindow() {
    // A button that opens nothing says why.
    g_objChatMsgList.AddMsg(Str(TEXT_NO_CHATTER_WINDOW), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0,
                            0);
}

void CDlgFuncMenu::ShowWindowOf(unsigned nDialogId, bool bShow) {
    if (m_pInterface == nullptr)
        return;
    if (CMyYvDialog* pDlg = m_pInterface->GetWindow(nDialogId))
        pDlg->ShowDialog(bShow ? 5 : 0);
}

void CDlgFuncMenu::EnterTab(int nTab, std::initializer_list<std::pair<unsigned, bool>> windows) {
    // The tab is recorded first, then the windows change in list order, and the bar itself is
    // shown last.
    m_nTab = nTab;
    for (const auto& [nDialogId, bShow] : windows)
        ShowWindowOf(nDialogId, bShow);
    ShowDialog(5);
}

void CDlgFuncMenu::OnTabCharacter() {
    if (m_nTab == FUNCTAB_CHARACTER)
        return;
    EnterTab(
        FUNCTAB_CHARACTER,
        {{IDD_CDlgVipService, false}, {IDD_CDlgAuction, false}, {IDD_CDlgLongBoothList, false}});
}

void CDlgFuncMenu::OnTabVip() {
    // Grades 1 to 6 pass; 0 and 7 leave the bar as it is, without a message.
    if (g_nGuideLevel <= 0 || g_nGuideLevel > FUNCMENU_VIP_TOP || m_nTab == FUNCTAB_VIP)
        return;
    EnterTab(
        FUNCTAB_VIP,
        {{IDD_CDlgVipService, true}, {IDD_CDlgAuction, false}, {IDD_CDlgLongBoothList, false}});
}

void CDlgFuncMenu::ShowAuctionTab() {
    if (m_pInterface == nullptr)
        return;
    // The test is the frame's visibility and not m_nTab, so once the frame has been closed by
    // other means the next click opens it again.
    if (const CMyYvDialog* pFrame = m_pInterface->GetWindow(IDD_CDlgAuctionFrame);
        pFrame != nullptr && pFrame->IsWindowVisible())
        return;
    // The old auction window stays as it is.
    EnterTab(FUNCTAB_AUCTION, {{IDD_CDlgAuctionFrame, true},
                               {IDD_CDlgVipService, false},
                               {IDD_CDlgLongBoothList, false}});
}

void CDlgFuncMenu::OnStall() {
    g_objChatMsgList.AddMsg(Str(TEXT_STALL_NOTICE), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0, 0);
}

void CDlgFuncMenu::OnObserve() {
    // The button works as a switch: an open equipment view is closed, and only when none is
    // visible does the click toggle the player pick.
    if (m_pInterface != nullptr)
        if (CMyYvDialog* pView = m_pInterface->GetWindow(IDD_CDlgEquipView);
            pView != nullptr && pView->IsWindowVisible()) {
            pView->ShowDialog(0);
            return;
        }
    PostMainDlgCmd(UICMD_TOGGLE_PLAYER_PICK, 1);
}

void CDlgFuncMenu::OnEmoneyShop() {
    if (m_pInterface != nullptr)
        m_pInterface->OpenShop(1, SHOP_ID_EMONEY);
}

void CDlgFuncMenu::OnPk() {
    if (g_objHero.IsInTrainingMap()) {
        g_objChatMsgList.AddMsg(Str(TEXT_PK_IN_TRAINING), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED,
                                0, 0);
        return;
    }
    // Refused without a message, and before any window is closed.
    if (g_objHero.TestStatus(PK_REFUSED_STATUS, 0))
        return;
    // From here on windows are closed, even if the team check below then refuses the choice.
    if (CDlgMessageBox* pBox = MainMsgBox())
        pBox->ShowDialog(0);
    ShowWindowOf(IDD_CDlgHeroBag, false);
    ShowWindowOf(IDD_CDlgShopSell, false);
    ShowWindowOf(IDD_CDlgExpBall, false);
    IGamemap* pMap = QueryDefaultGamemap();
    // All conditions must hold together: level 71 or more, a current map whose type has its lowest
    // bit set, and the PK_STATUS flag on the hero. Level 70 is not enough.
    const bool bHigh = g_objHero.GetLevel() > PK_LEVEL_ABOVE && pMap != nullptr &&
                       (pMap->GetMapType() & 1) != 0 && g_objHero.TestStatus(PK_STATUS, 0);
    int nMode = 0;
    // The hero's own team list counts even where the world has no record of it.
    if (g_objHero.IsInTeam() || g_objHero.GetTeamMemberAmount() > 0) {
        if (!g_objHero.IsTeamLeader()) {
            g_objChatMsgList.AddMsg(Str(TEXT_PK_NOT_LEADER), CHAT_CHANNEL_HINT_SECOND,
                                    CHAT_COLOUR_RED, 0, 0);
            return;
        }
        // A leader who meets the high conditions gets mode 4, any other leader 6; a hero without a
        // team gets 3 or 5 in the same way.
        nMode = bHigh ? PK_MODE_TEAM_HIGH : PK_MODE_TEAM;
    } else {
        nMode = bHigh ? PK_MODE_ALONE_HIGH : PK_MODE_ALONE;
    }
    if (m_pInterface != nullptr)
        m_pInterface->m_CDlgPkChoice.ChooseMode(nMode);
}

void CDlgFuncMenu::RefreshTips() {
    // The grade text is itself the format and must hold a conversion that fits the grade. The text
    // without a grade goes through "%s", so a percent sign in it is printed as it stands.
    char szVip[256] = {};
    if (g_nGuideLevel != 0)
        SafeFormat(szVip, Str(TEXT_TIP_VIP), g_nGuideLevel);
    else
        SafeFormat(szVip, "%s", Str(TEXT_TIP_NO_VIP));
    const std::pair<unsigned, const char*> tips[] = {{FUNCMENU_VIP, szVip},
                                                     {FUNCMENU_AUCTION, Str(TEXT_TIP_AUCTION)},
                                                     {FUNCMENU_STALL, Str(TEXT_TIP_STALL)},
                                                     {FUNCMENU_CONTEST, Str(TEXT_TIP_CONTEST)}};
    // Buttons outside this table keep the tip they have, and an id without a control is skipped.
    for (const auto& [nId, pszTip] : tips)
        if (CYvCtrl* pButton = GetCtrl(nId))
            pButton->SetTipShow(pszTip, kTipColour);
}

std::string CDlgFuncMenu::GetTip(unsigned nCtrlId) const {
    const CYvCtrl* pButton = GetCtrl(nCtrlId);
    // An unknown control id gives the same empty string as a button without a tip.
    return pButton != nullptr ? pButton->GetTip() : std::string();
}
