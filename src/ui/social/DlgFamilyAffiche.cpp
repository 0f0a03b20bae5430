/*
 * Shows the family notice held in the hero's data and opens or closes the separate editor window
 * for it. Refresh fills the text, with a placeholder for an empty notice, and OnPublish hands the
 * shown text to the editor, which does the publishing itself. Hiding the page hides the editor
 * too.
 */
#include "ui/social/DlgFamilyAffiche.h"

#include "feature/FamilyData.h"
#include "role/Hero.h"
#include "ui/social/DlgFamilyInput.h"

#include <cstring>

namespace {

constexpr std::uint32_t TEXT_FAMILY_AFFICHE_EMPTY = 200355;

} // namespace

void CDlgFamilyAffiche::DoDataExchange() {
    DDX_Control(FAMILYAFFICHE_IDC_TEXT, m_staText);
    DDX_Control(FAMILYAFFICHE_IDC_PUBLISH, m_btnPublish);
}

void CDlgFamilyAffiche::MessageMap() {
    PushMsgMap(WM_COMMAND, FAMILYAFFICHE_IDC_PUBLISH, [this] { OnPublish(); });
}

int CDlgFamilyAffiche::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staText, m_btnPublish);
    m_staText.SetMutiLine(1);
    return 1;
}

void CDlgFamilyAffiche::OnHidden() {
    m_staText.SetWindowTextA("");
    if (m_pInput != nullptr)
        m_pInput->ShowDialog(0);
}

void CDlgFamilyAffiche::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const char* pszNotice = g_objHero.GetFamilyData().GetNotice();
    m_staText.SetWindowTextA(pszNotice[0] != '\0' ? pszNotice
                                                  : CHero::DataSetText(TEXT_FAMILY_AFFICHE_EMPTY));
    m_btnPublish.ShowWindow(g_objHero.IsFamilyLeader() ? 5 : 0);
}

void CDlgFamilyAffiche::OnPublish() {
    if (m_pInput == nullptr)
        return;
    if (m_pInput->IsWindowVisible()) {
        m_pInput->ShowDialog(0);
        return;
    }
    m_pInput->ShowDialog(5);
    m_pInput->BringWindowToTop();
    const std::string& shown = m_staText.GetWindowText();
    // The placeholder is not an announcement and must not become the editor's text. The editor
    // empties itself when hidden, so without this call it opens blank.
    if (!shown.empty() && shown != CHero::DataSetText(TEXT_FAMILY_AFFICHE_EMPTY))
        m_pInput->SetText(shown.c_str());
    m_pInput->FocusText();
}
