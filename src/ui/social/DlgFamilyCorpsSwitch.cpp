/*
 * Toggles the family or the legion window from two buttons, using the pointers given through
 * SetWindows, and hides itself after either click.
 */
#include "ui/social/DlgFamilyCorpsSwitch.h"

#include "ui/social/DlgCorps.h"
#include "ui/social/DlgFamily.h"

void CDlgFamilyCorpsSwitch::DoDataExchange() {
    DDX_Control(CORPSSWITCH_IDC_FAMILY, m_btnFamily);
    DDX_Control(CORPSSWITCH_IDC_LEGION, m_btnLegion);
}

void CDlgFamilyCorpsSwitch::MessageMap() {
    PushMsgMap(WM_COMMAND, CORPSSWITCH_IDC_FAMILY, [this] { OnOpenFamily(); });
    PushMsgMap(WM_COMMAND, CORPSSWITCH_IDC_LEGION, [this] { OnOpenLegion(); });
}

int CDlgFamilyCorpsSwitch::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnFamily, m_btnLegion);
    return 1;
}

void CDlgFamilyCorpsSwitch::OnOpenFamily() {
    if (m_pFamily != nullptr)
        m_pFamily->Toggle();
    // Outside the null check, so the click closes the chooser even when no family window was set.
    ShowDialog(0);
}

void CDlgFamilyCorpsSwitch::OnOpenLegion() {
    if (m_pLegion != nullptr)
        m_pLegion->Toggle();
    ShowDialog(0);
}
