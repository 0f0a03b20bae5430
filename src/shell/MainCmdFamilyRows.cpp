// The command rows of the family windows: the server's family replies
// refresh the family window and its pages, show the answer prompt, and the
// family's reset puts the window back on its information page.
#include "foundation/uicmd/UiCommandIds.h"
#include "shell/MainDlg.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/social/DlgFamilyPrompt.h"

void COrlentDlg::SetFamilyWindowCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    SetCommand(UICMD_FAMILY_INFO, [&ui](int) { ui.m_CDlgFamily.UpdateActionButton(); });
    SetCommand(UICMD_FAMILY_INFO2, [&ui](int) { ui.m_CDlgFamilyInfo.Refresh(); });
    SetCommand(UICMD_FAMILY_MEMBERS, [&ui](int) { ui.m_CDlgFamilyMember.Refresh(); });
    SetCommand(UICMD_FAMILY_ALLIES, [&ui](int) { ui.m_CDlgFamilyRelation.RefreshAllies(); });
    SetCommand(UICMD_FAMILY_ENEMIES, [&ui](int) { ui.m_CDlgFamilyRelation.RefreshEnemies(); });
    SetCommand(UICMD_FAMILY_NOTICE, [&ui](int) { ui.m_CDlgFamilyAffiche.Refresh(); });
    SetCommand(UICMD_FAMILY_DETAIL, [&ui](int) { ui.m_CDlgFamilyMemberInfo.Refresh(); });
    SetCommand(UICMD_FAMILY_INVITE,
               [&ui](int) { ui.m_CDlgFamilyPrompt.ShowRequest(CDlgFamilyPrompt::KIND_INVITE); });
    SetCommand(UICMD_FAMILY_ANSWER,
               [&ui](int) { ui.m_CDlgFamilyPrompt.ShowRequest(CDlgFamilyPrompt::KIND_APPLY); });
    SetCommand(UICMD_FAMILY_ALLY_REQUEST,
               [&ui](int) { ui.m_CDlgFamilyPrompt.ShowRequest(CDlgFamilyPrompt::KIND_ALLY); });
    SetCommand(UICMD_FAMILY_NAME_TAKEN, [&ui](int) { ui.m_CDlgFamilyRelation.OnNameEntered(); });
    SetCommand(UICMD_FAMILY_RESET, [&ui](int) { ui.m_CDlgFamily.OnFamilyReset(); });
}
