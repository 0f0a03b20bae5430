#include "ui/battle/DlgBattleCmdPhantling.h"

#include "battle/Battle.h"
#include "ui/battle/BattleUI.h"
#include "ui/battle/DlgBattleCmdHero.h"

namespace {

struct SPhantlingBarButton {
    unsigned nId;
    const char* pszCaption;
};
constexpr SPhantlingBarButton kPhlBarButtons[] = {
    {PHLBAR_IDC_DEFEND, "Defend"}, {PHLBAR_IDC_ESCAPE, "Escape"},   {PHLBAR_IDC_MAGIC, "Magic"},
    {PHLBAR_IDC_ITEM, "Item"},     {PHLBAR_IDC_PROTECT, "Protect"}, {PHLBAR_IDC_CANCEL, "Cancel"},
};
static_assert(std::size(kPhlBarButtons) == CDlgBattleCmdPhantling::kButtons);

} // namespace

void CDlgBattleCmdPhantling::DoDataExchange() {
    for (std::size_t i = 0; i < std::size(kPhlBarButtons); ++i)
        DDX_Control(kPhlBarButtons[i].nId, m_btn[i]);
}

void CDlgBattleCmdPhantling::MessageMap() {
    CBattleUI& ui = CBattleUI::Instance();
    PushMsgMap(WM_COMMAND, PHLBAR_IDC_DEFEND, [&ui] { ui.Defend(); });
    PushMsgMap(WM_COMMAND, PHLBAR_IDC_ESCAPE, [this] {
        AskBattleEscape();
        ShowDialog(0);
    });
    PushMsgMap(WM_COMMAND, PHLBAR_IDC_MAGIC, [&ui] { ui.EnterMagic(); });
    PushMsgMap(WM_COMMAND, PHLBAR_IDC_ITEM, [&ui] { ui.EnterItem(); });
    PushMsgMap(WM_COMMAND, PHLBAR_IDC_PROTECT, [this, &ui] {
        if (ui.EnterProtect())
            ShowDialog(0);
    });
    PushMsgMap(WM_COMMAND, PHLBAR_IDC_CANCEL, [this, &ui] {
        if (ui.CancelCommand(true) == 0)
            Refresh();
    });
}

int CDlgBattleCmdPhantling::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (std::size_t i = 0; i < std::size(kPhlBarButtons); ++i) {
        AddCtrl(&m_btn[i], true);
        m_btn[i].SetWindowTextA(kPhlBarButtons[i].pszCaption);
    }
    SetIgnoreRClose(true);
    return 1;
}

LRESULT CDlgBattleCmdPhantling::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW && wParam != 0)
        Refresh();
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)
        PassBarClickToMain(*this, msg);
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgBattleCmdPhantling::Refresh() {
    CMyYvDialog::Refresh();
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr)
        return;
    std::uint8_t ucHero = 0;
    std::uint8_t ucPhantling = 0;
    pBattle->GetCommandFlags(&ucHero, &ucPhantling);
    const bool bCommandable = pBattle->GetHeroCampNext() != nullptr;
    for (std::size_t i = 0; i < std::size(kPhlBarButtons); ++i)
        m_btn[i].EnableWindow(kPhlBarButtons[i].nId == PHLBAR_IDC_CANCEL
                                  ? (ucHero != 0 || ucPhantling != 0)
                                  : bCommandable);
}
