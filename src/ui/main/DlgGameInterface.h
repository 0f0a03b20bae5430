#pragma once
// The main in-game interface (dialog 130): the strip with the toolbar, and the
// owner of every game window open while playing. It registers its windows with
// the GUI manager in a fixed order the first time it is created, keeps the
// NPC-window mode (which NPC-bound window is open, so opening one closes the
// last), and offers the open operations the main dialog calls on NPC clicks
// and UI commands.
#include "feature/Shop.h"
#include "ui/base/MyYvControls.h"
#include "ui/main/MainWindows.h"

#include <cstddef>
#include <iterator>
#include <vector>

constexpr unsigned DLG_GAME_INTERFACE = 130;

// NPC-window modes.
constexpr int NPCDLG_NONE = -1;
constexpr int NPCDLG_SHOP = 3;
constexpr int NPCDLG_TRADE = 7;
constexpr int NPCDLG_DEPOT = 10;
constexpr int NPCDLG_GEM_INLAY = 16;
constexpr int NPCDLG_BOOTH = 17;
constexpr int NPCDLG_BOOTH_BUY = 18;
constexpr int NPCDLG_MODEL_TURN = 20;
constexpr int NPCDLG_REFINE = 24;
constexpr int NPCDLG_ITEM_GIVE = 34;
constexpr int NPCDLG_PET_CHOOSE = 35;
constexpr int NPCDLG_EMONEY_SHOP = 44;
// The kind that only closes (the emoney shop's id is the shop's).
constexpr int SHOP_KIND_CLOSE = 3;

// The toolbar's controls, in the order they are added.
constexpr unsigned kToolbarButtons[] = {1013, 1510, 1509, 1012, 1507, 1508, 1506, 1504,
                                        1024, 1007, 1008, 1010, 1011, 1026, 1014};
// The toolbar's eight tool-window buttons: a battle's begin and end and each
// later entry into the game enable them again.
constexpr unsigned kToolbarToolWindows[] = {1007, 1010, 1011, 1024, 1026, 1504, 1506, 1507};
constexpr unsigned TOOLBAR_ATTACK = 1504;
constexpr unsigned TOOLBAR_STALL = 1508;
constexpr unsigned TOOLBAR_REFINE = 1506;
constexpr unsigned TOOLBAR_TRADE = 1010;
constexpr unsigned TOOLBAR_TEAM = 1011;
// Opens the Phantling line-up; it flashes for a level-up the window missed.
constexpr unsigned TOOLBAR_PHANTLING = 1012;
// The hero may neither trade nor team up while this status bit is set.
constexpr std::uint32_t HERO_STATUS_NO_TRADE = 0x800000;
// The main dialog's mouse modes the toolbar follows.
constexpr int TOOLBAR_MOUSE_TRADE = 12;
constexpr int TOOLBAR_MOUSE_PK = 26;
// The guide's hint card waits this long after the entry into the game.
constexpr std::uint32_t GUIDE_HINT_DELAY_MS = 2000;

class CDlgGameInterface : public CMyYvDialog {
public:
    // One registration with the GUI manager: the window, its flag, and the
    // window it was attached to as a child (0: none).
    struct SRegistration {
        unsigned nDialogId;
        int nFlag;
        unsigned nParentId;
    };

    CDlgGameInterface();
    // The window's own Show stays beside the table windows' show by id.
    using CMyYvDialog::Show;
    CDlgGameInterface(const CDlgGameInterface&) = delete;
    CDlgGameInterface& operator=(const CDlgGameInterface&) = delete;

    ~CDlgGameInterface() override;
    YV_DIALOG_HOOKS();
    // Places the XP skill bar while the hero's booth is open, then draws
    // the strip.
    int Show() override;
    // WM_DESTROY writes the per-character settings.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(unsigned /*nFlags*/, POINT /*pt*/) override {}
    // The bulk close reasons 1 and 2 are refused.
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }

    // Once per in-game frame: the windows' per-frame work, the toolbar's
    // checked looks and the guide's hint card.
    void Process();

    // ---- Toolbar: each handler toggles its window (the keyboard hook and
    // the hot-keys call them too); the buttons that only show or hide their
    // window toggle it from a table. ----
    void OnToolbarPhantling();
    void OnToolbarItems();
    void OnToolbarSpecies();
    void OnToolbarTrade();
    void OnToolbarTeam();
    void OnToolbarTask();
    void OnToolbarGuild();
    void OnToolbarFriends();
    void OnToolbarSettings();
    // Each button's checked look follows its window; the trade and PK
    // buttons follow the main dialog's mouse mode.
    void SyncToolbarButtons();

    // ---- NPC-bound windows. ----
    // Toggles the NPC shop, or the emoney shop for shop id 10, with the bag;
    // kind 3 only closes. Refused (the trade window's visible flag) while
    // trading.
    int OpenShop(int nKind, int nShopId);
    int OpenDepot(int nMode, int idNpc);
    int OpenGemInlay();
    int OpenBooth(int bOwn);
    int OpenLongBooth(int bOwn);
    void OpenModelTurn();
    int OpenSixChoice();
    void CloseNpcWindow();
    int IsNpcWindowShown();
    int GetNpcDlgMode() const { return m_nNpcDlgMode; }
    void SetNpcDlgMode(int nMode) { m_nNpcDlgMode = nMode; }
    void HideChatChannelShow();

    // ---- What the main dialog's game entry asks. ----
    // Enables the toolbar buttons again (a battle disables some).
    void EnableToolbarButtons(const unsigned* pIds, int nAmount);
    // The four reward-stage mini-maps, hidden, side by side from x 10.
    void PlaceStageMiniMaps();
    // The XP skill bar back in the bottom right corner of the screen, in its
    // wide layout.
    void ResetXpSkillBar();

    // The two booth buttons' states (UI 1830, 1831): index 0 or 1.
    void SetBoothButtonState(int nIndex, bool bOn) { m_bBoothButton[nIndex != 0 ? 1 : 0] = bOn; }
    bool GetBoothButtonState(int nIndex) const { return m_bBoothButton[nIndex != 0 ? 1 : 0]; }

    // ---- Windows. ----
    // A window of the table by its dialog id (the first of an array), or
    // null.
    CMyYvDialog* GetWindow(unsigned nDialogId) const;
    CMyYvDialog& GetStageMiniMap(int nIndex) { return m_CDlgStageMiniMap.at(nIndex); }
    // The item under the mouse in the first shown item window of the table
    // that has one (0: none).
    std::uint32_t GetShownHoverItem() const;
    CMyYvButton* GetToolbarButton(unsigned nCtrlId);
    CMyYvEffectButton& PhantlingEffectButton();
    const std::vector<SRegistration>& GetRegistrations() const { return m_vecRegistrations; }

#define MAIN_WINDOW(Class, Id, Owner, Count) MainWindowMember<Class, Count> m_##Class;
#include "ui/main/MainWindows.def"

private:
    // Creates a window of the table, which registers it with the GUI manager.
    void Register(unsigned nDialogId, int nFlag, unsigned nParentId = 0);
    void Register(CMyYvDialog& dlg, int nFlag, unsigned nParentId = 0);
    bool IsShown(unsigned nDialogId) const;
    void Show(unsigned nDialogId, bool bShow);
    void ShowBagUnlessShown();
    // A booth window pair: the own booth (refused while it or the trade
    // window is shown) with the bag, or the booth of another.
    int OpenBoothWindow(int bOwn, unsigned nOwn, unsigned nOther);
    void Toggle(unsigned nDialogId);
    CMyYvButton& ToolbarButton(std::size_t nIndex);

    int m_nNpcDlgMode = NPCDLG_NONE;
    bool m_bBoothButton[2] = {};
    std::vector<SRegistration> m_vecRegistrations;
    CMyYvEffectButton m_btnToolbar[std::size(kToolbarButtons) - 2];
    CMyYvButton m_btnStall;  // 1508
    CMyYvButton m_btnRefine; // 1506
};
