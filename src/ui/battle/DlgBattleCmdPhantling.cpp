/*
 * Fills the Phantling's command bar from one table of buttons, gives the shared commands to the
 * base class and ties the buttons' enabled state to the battle.
 */
#include "ui/battle/DlgBattleCmdPhantling.h"

#include "battle/Battle.h"
#include "ui/battle/BattleUI.h"
#include "ui/battle/DlgBattleCmdHero.h"

namespace {

constexpr CBattleCmdBar::SButton kPhlBarButtons[] = {
    {PHLBAR_IDC_DEFEND, "Defend"}, {PHLBAR_IDC_ESCAPE, "Escape"},   {PHLBAR_IDC_MAGIC, "Magic"},
    {PHLBAR_IDC_ITEM, "Item"},     {PHLBAR_IDC_PROTECT, "Protect"}, {PHLBAR_IDC_CANCEL, "Cancel"},
};
// Refresh walks this table and m_btn with one index, so both need the same length.
static_assert(std::size(kPhlBarButtons) == CDlgBattleCmdPhantling::kButtons);

} // namespace

CDlgBattleCmdPhantling::CDlgBattleCmdPhantling() : CBattleCmdBar(IDD, kPhlBarButtons) {}

void CDlgBattleCmdPhantling::MessageMap() {
    MapSharedCommands({PHLBAR_IDC_DEFEND, PHLBAR_IDC_ESCAPE, PHLBAR_IDC_MAGIC, PHLBAR_IDC_ITEM,
                       PHLBAR_IDC_PROTECT});
    PushMsgMap(WM_COMMAND, PHLBAR_IDC_CANCEL, [this] {
        // Only a return of 0 refreshes the bar from here.
        if (CBattleUI::Instance().CancelCommand(true) == 0)
            Refresh();
    });
}

void CDlgBattleCmdPhantling::Refresh() {
    CMyYvDialog::Refresh();
    std::uint8_t ucHero = 0;
    std::uint8_t ucPhantling = 0;
    CBattle* pBattle = ReadyFlags(ucHero, ucPhantling);
    // Without a battle the buttons keep the state they had.
    if (pBattle == nullptr)
        return;
    const bool bCommandable = pBattle->GetHeroCampNext() != nullptr;
    // With both ready flags 0 Cancel is disabled, even while the other five can be used.
    for (std::size_t i = 0; i < std::size(kPhlBarButtons); ++i)
        m_btn[i].EnableWindow(kPhlBarButtons[i].nId == PHLBAR_IDC_CANCEL
                                  ? (ucHero != 0 || ucPhantling != 0)
                                  : bCommandable);
}
