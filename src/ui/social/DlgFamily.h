#pragma once
// The family window (dialog 383): a title, five page buttons, the action
// button that applies, recruits or leaves by the hero's standing, and the
// donation button, over the family pages of which it shows one at a time.
// It keeps no family data: the hero's mirror fills the pages, and the
// server's replies refresh them through UI commands.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/SocialShared.h"

#include <cstdint>
#include <string>

class CDlgFamilyInfo;
class CDlgFamilyAffiche;
class CDlgFamilyRelation;
class CDlgFamilyMember;
class CDlgFamilyPrompt;

enum : unsigned {
    FAMILY_IDC_TITLE = 2837,
    FAMILY_IDC_INFO = 2828,
    FAMILY_IDC_AFFICHE = 2829,
    FAMILY_IDC_DONATE = 2830,
    FAMILY_IDC_ALLIES = 2831,
    FAMILY_IDC_ENEMIES = 2832,
    FAMILY_IDC_ACTION = 2833,
    FAMILY_IDC_MEMBERS = 2834,
    FAMILY_IDC_HELP = 2835,
    FAMILY_IDC_HELP2 = 2839,
    FAMILY_IDC_CLOSE = 2836,
    FAMILY_IDC_CLOSE2 = 2838,
};

// The pages the family window switches between; the interface that owns
// them hands them over once.
struct SFamilyPages {
    CDlgFamilyInfo* pInfo = nullptr;
    CDlgFamilyAffiche* pAffiche = nullptr;
    CDlgFamilyRelation* pRelation = nullptr;
    CDlgFamilyMember* pMember = nullptr;
    CDlgFamilyPrompt* pPrompt = nullptr;
};

class CDlgFamily : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFamily;
    static constexpr unsigned OWNER = 130;
    static constexpr int PAGE_INFO = 1;
    static constexpr int PAGE_AFFICHE = 2;
    static constexpr int PAGE_ALLIES = 3;
    static constexpr int PAGE_ENEMIES = 4;
    static constexpr int PAGE_MEMBERS = 5;

    CDlgFamily() : CMyYvDialog(IDD) {}

    void SetPages(const SFamilyPages& pages) { m_pages = pages; }

    YV_DIALOG_HOOKS();

    // False hides; true shows a hidden window on its information page.
    void Open(bool bShow);
    // Shown, it hides; hidden, it opens.
    void Toggle() { Open(!IsWindowVisible()); }
    // Pages outside 1-5 are ignored.
    void SelectPage(int nPage);
    void ShowInfoPage() { SelectPage(PAGE_INFO); }
    void UpdateTitle();
    // The page buttons and the action button's picture follow the hero's
    // standing in his family; nothing while hidden.
    void UpdateActionButton();
    void OnClickAction();
    void OnClickDonate();
    // The picks of mouse modes 30 (apply to a leader) and 31 (invite).
    void OnClickApplyJoin(std::uint32_t idRole);
    void OnClickInvite(std::uint32_t idRole);
    // UI 1276: the family is gone or changed wholesale.
    void OnFamilyReset();

    int GetPage() const { return m_nPage; }
    const std::string& GetTitle() const { return m_frame.Title().GetWindowText(); }
    const std::string& GetActionPicture() const { return m_btnAction.GetBackGroundAni(); }
    bool IsButtonShown(unsigned nCtrlId) const { return socialui::IsCtrlShown(*this, nCtrlId); }

private:
    void OnHidden() override;

    void HidePages();

    SFamilyPages m_pages;
    int m_nPage = PAGE_INFO;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnInfo;
    CMyYvButton m_btnAffiche;
    CMyYvButton m_btnDonate;
    CMyYvButton m_btnAllies;
    CMyYvButton m_btnEnemies;
    CMyYvButton m_btnAction;
    CMyYvButton m_btnMembers;
    CMyYvButton m_btnHelp2;
    CMyYvButton m_btnClose2;
};
