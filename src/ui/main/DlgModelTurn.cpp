/*
 * Passes the buttons of the placement window on to g_objHero, which holds the object being placed.
 * The two turn buttons leave the window open, while confirming and cancelling first settle the
 * preview and then both end in CloseWindow. One table supplies the ids and captions for binding
 * and set-up.
 */
#include "ui/main/DlgModelTurn.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/CaptionedButtons.h"
#include "window/WinMsg.h"

#include <iterator>

namespace {

// Row i belongs to m_btn[i], so the rows must match that array in number; OnInitDialog relies on
// the shared index.
constexpr uibase::SCaptionedButton kModelTurnButtons[] = {
    {CDlgModelTurn::IDC_CLOSE_C, "C"},
    {CDlgModelTurn::IDC_HELP, "H"},
    {CDlgModelTurn::IDC_CLOSE, "Close"},
    {CDlgModelTurn::IDC_CONFIRM, "OK"},
    {CDlgModelTurn::IDC_CANCEL, "Cancel"},
    {CDlgModelTurn::IDC_TURN_LEFT, "Turn left"},
    {CDlgModelTurn::IDC_TURN_RIGHT, "Turn right"},
};
// The preview's turns: to the left and to the right.
constexpr int TURN_LEFT = 0;
constexpr int TURN_RIGHT = 6;

} // namespace

void CDlgModelTurn::DoDataExchange() {
    BindEach(m_btn, uibase::CaptionedIds<decltype(m_btn)>(kModelTurnButtons));
}

void CDlgModelTurn::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_TURN_LEFT, [] { g_objHero.TurnPlacementPreview(TURN_LEFT); });
    PushMsgMap(WM_COMMAND, IDC_TURN_RIGHT, [] { g_objHero.TurnPlacementPreview(TURN_RIGHT); });
    PushMsgMap(WM_COMMAND, IDC_CONFIRM, [this] { OnConfirm(); });
    for (unsigned id : {IDC_CANCEL, IDC_CLOSE_C, IDC_CLOSE})
        PushMsgMap(WM_COMMAND, id, [this] { OnCancel(); });
    MapHelpButton(IDC_HELP);
}

int CDlgModelTurn::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (!FirstInit())
        return 1;
    // Buttons are added on the first initialisation only. A caption from the table fills in just
    // where the control has no text yet.
    for (std::size_t i = 0; i < m_btn.size(); ++i) {
        // The plain close stays hidden: "C" and "取消" close it.
        AddCtrl(&m_btn[i], kModelTurnButtons[i].nId != IDC_CLOSE);
        if (m_btn[i].GetWindowText().empty())
            m_btn[i].SetWindowTextA(kModelTurnButtons[i].pszCaption);
    }
    return 1;
}

void CDlgModelTurn::OnConfirm() {
    g_objHero.ConfirmPlacement();
    CloseWindow();
}

void CDlgModelTurn::OnCancel() {
    g_objHero.ClearPlacementPreview();
    CloseWindow();
}

// Both ways out pass through here, so the main dialog is told whichever button ended the
// placement.
void CDlgModelTurn::CloseWindow() {
    ShowDialog(0);
    PostMainDlgCmd(UICMD_CLEAR_CURRENT_WINDOW_MODEL_TURN, 0);
}
