// The help and close buttons the windows wire through the dialog base, as
// the player presses them on the shown window: help asks the main dialog for
// the pressed window's own page (UI command 36 with its dialog id), close
// hides the window and asks nothing.
#include "InGameDlgFixture.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "ui/battle/DlgPhantlingLineup.h"
#include "ui/items/DlgBrew.h"
#include "ui/items/DlgBrewSlots.h"
#include "ui/items/DlgEquipment.h"
#include "ui/items/DlgGatherBag.h"
#include "ui/items/DlgHerbFurnace.h"
#include "ui/items/DlgHerbFurnaceEx.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/items/DlgListSelect.h"
#include "ui/items/DlgLuckyBox.h"
#include "ui/items/DlgMissingMaterial.h"
#include "ui/items/DlgPlainPanel.h"
#include "ui/items/DlgRequestAsk.h"
#include "ui/items/DlgVipService.h"
#include "ui/items/DlgWeaponCompose.h"
#include "ui/main/DlgAfkSettle.h"
#include "ui/main/DlgBattlePowerTip.h"
#include "ui/main/DlgHeroAttribute.h"
#include "ui/main/DlgSkillList.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/DlgFriendLeaveWord.h"
#include "ui/social/DlgLeaveWord.h"
#include "ui/trade/DlgBoothBuy.h"
#include "ui/trade/DlgGoodsOffer.h"
#include "ui/trade/DlgLongBooth.h"
#include "ui/trade/DlgLongBoothBuy.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Shows real dialogs one after another, sends their buttons a command and compares the UI commands
// that get posted with what a table expects. Window looks the dialog up by its id, and
// PressOnShown shows it, presses and returns the captured posts. Both tests are loops over such
// tables and run against the one main dialog that the fixture holds. A window left open would
// therefore stay open under the following cases, so each loop ends its round with the window
// hidden.
class HelpAndCloseButtons : public testshell::InGameDlg {
protected:
    HelpAndCloseButtons() : InGameDlg(1000777, 70000) {}

    CMyYvDialog& Window(unsigned nDialogId) {
        CMyYvDialog* p = m_pDlg->m_dlgGameInterface.GetWindow(nDialogId);
        EXPECT_NE(p, nullptr) << nDialogId;
        return *p;
    }
    // The window shown, then a press on its button: the UI commands posted.
    std::vector<std::pair<int, int>> PressOnShown(CMyYvDialog& dlg, unsigned nButton) {
        // Showing and pumping come before the capture, so commands that the opening itself posts
        // are not counted as the button's.
        dlg.ShowDialog(5);
        testshell::PumpAll();
        EXPECT_TRUE(dlg.IsWindowVisible());
        // The button id goes in the low word and 0, the code of a plain click, in the high word.
        // No mouse position is involved, so the layout may change without touching this.
        return testshell::CatchPosted(
            [&] { dlg.SendMessageA(WM_COMMAND, MAKEWPARAM(nButton, 0), 0); });
    }
};

// The button id alone does not name a window: both line-up rows below use the same one.
struct ButtonCase {
    unsigned nDialog;
    unsigned nButton;
};

TEST_F(HelpAndCloseButtons, HelpAsksForThePressedWindowsOwnPage) {
    // The two line-up rows differ in the dialog id alone, so a help handler answering with one
    // fixed id would fail on one of them.
    const ButtonCase kHelp[] = {
        {IDD_CDlgHeroBag, HEROBAG_IDC_HELP},
        {IDD_CDlgDepot, 1667},
        {IDD_CDlgDepot2, 3308},
        {IDD_CDlgGatherBag, GATHERBAG_IDC_HELP},
        {IDD_CDlgEquipment, EQUIP_IDC_HELP},
        {IDD_CDlgLongBooth, CDlgLongBooth::IDC_HELP},
        {IDD_CDlgBoothBuy, CDlgBoothBuy::IDC_HELP},
        {IDD_CDlgLongBoothBuy, CDlgLongBoothBuy::IDC_HELP},
        {IDD_CDlgAfkSettle, AFKSETTLE_IDC_HELP},
        {IDD_CDlgHeroAttribute, HEROATTR_HELP},
        {IDD_CDlgSkillList, SKILLLIST_HELP},
        {IDD_CDlgBattlePowerTip, POWERTIP_IDC_HELP},
        {IDD_CDlgPhantlingLineup, CLineupDialog::IDC_HELP},
        {IDD_CDlgPhantlingLineupEx, CLineupDialog::IDC_HELP},
        {IDD_CDlgLeaveWord, LEAVEWORD_IDC_HELP},
        {IDD_CDlgFriendLeaveWord, FRIENDWORD_IDC_HELP},
        {IDD_CDlgLuckyBox, LUCKYBOX_IDC_HELP},
        {IDD_CDlgWeaponCompose, COMPOSE_IDC_HELP},
        {IDD_CDlgMissingMaterial, MISSING_IDC_HELP},
        {IDD_CDlgBrewSlots, BREWSLOTS_IDC_HELP},
        {IDD_CDlgRequestAsk, REQUESTASK_IDC_HELP},
        {IDD_CDlgHerbFurnace, HERBFURNACE_IDC_HELP},
        {IDD_CDlgVipService, VIPSERVICE_IDC_HELP},
        {IDD_CDlgPlainPanel, PLAINPANEL_IDC_HELP},
        {IDD_CDlgBrew, BREW_IDC_HELP},
        {IDD_CDlgListSelect, LISTSELECT_IDC_HELP},
        {IDD_CDlgGoodsOffer, GOODSOFFER_IDC_HELP},
    };
    for (const ButtonCase& c : kHelp) {
        SCOPED_TRACE(c.nDialog);
        CMyYvDialog& dlg = Window(c.nDialog);
        // The whole list is compared: a second command, or the right command with another window's
        // id, fails as well.
        EXPECT_EQ(PressOnShown(dlg, c.nButton),
                  (std::vector<std::pair<int, int>>{{UICMD_HELP, static_cast<int>(c.nDialog)}}));
        // Hidden and pumped here, so that nothing this window still has queued lands in the next
        // row's capture.
        dlg.ShowDialog(0);
        testshell::PumpAll();
    }
}

TEST_F(HelpAndCloseButtons, CloseHidesTheWindow) {
    const ButtonCase kClose[] = {
        {IDD_CDlgLeaveWord, LEAVEWORD_IDC_CLOSE},
        {IDD_CDlgFriendLeaveWord, FRIENDWORD_IDC_CLOSE},
        {IDD_CDlgPetPosition, 3695},
        {IDD_CDlgPetOfficialList, 3827},
        {IDD_CDlgHerbFurnace, HERBFURNACE_IDC_CLOSE},
        {IDD_CDlgHerbFurnaceEx, HERBFURNACEEX_IDC_CLOSE},
    };
    for (const ButtonCase& c : kClose) {
        SCOPED_TRACE(c.nDialog);
        CMyYvDialog& dlg = Window(c.nDialog);
        EXPECT_TRUE(PressOnShown(dlg, c.nButton).empty());
        // The press itself must have hidden the window, so this loop needs no hiding step of its
        // own.
        EXPECT_FALSE(dlg.IsWindowVisible());
    }
}

} // namespace
