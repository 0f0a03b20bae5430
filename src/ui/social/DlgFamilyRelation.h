#pragma once
// The family window's allied and hostile families page (dialog 385): the
// list of one kind, the leader's add and remove buttons, the removal the
// shared box asks about, the family name the name prompt took, and the
// alliance pick (mouse mode 32).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/SocialShared.h"

#include <cstdint>
#include <string>

class CDlgFamily;
class CDlgNameInput;

enum : unsigned {
    FAMILYRELATION_IDC_LIST = 2855,
    FAMILYRELATION_IDC_ADD = 2856,
    FAMILYRELATION_IDC_REMOVE = 2839,
};

class CDlgFamilyRelation : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFamilyRelation;
    static constexpr unsigned OWNER = IDD_CDlgFamily;
    // The list the page shows: the allied or the hostile families.
    static constexpr int MODE_ALLY = 1;
    static constexpr int MODE_ENEMY = 2;
    // At most this many of each kind are added from the page.
    static constexpr int RELATIONS_MAX = 5;

    CDlgFamilyRelation() : CMyYvDialog(IDD) {}

    void SetWindows(CDlgFamily* pFamily, CDlgNameInput* pNameInput) {
        m_pFamily = pFamily;
        m_pNameInput = pNameInput;
    }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Mode 1 or 2: the list and the buttons' pictures.
    void SelectMode(int nMode);
    int GetMode() const { return m_nMode; }
    // UI 1265, 1266: the list again when shown in that mode.
    void RefreshAllies();
    void RefreshEnemies();
    void OnSelChange();
    void OnAdd();
    void OnRemove();
    // The alliance pick: the clicked role must lead a family that is
    // neither allied nor hostile.
    void OnClickPlayer(std::uint32_t idRole);

    // The removal a question (kinds 72 and 74) asked about.
    void KeepRemoval(int nMode, const char* pszName);
    int GetKeptMode() const { return m_nKeptMode; }
    const std::string& GetKeptName() const { return m_strKept; }
    // UI 151, 152: ends the kept alliance or enmity.
    void SendRequest();
    // UI 144: the family name the prompt entered becomes an enemy unless it
    // is one already or an ally (a red line then).
    void OnNameEntered();

    CMyYvList& GetList() { return m_lstFamilies; }
    bool IsButtonShown(unsigned nCtrlId) const { return socialui::IsCtrlShown(*this, nCtrlId); }
    const std::string& GetAddPicture() const { return m_btnAdd.GetBackGroundAni(); }

private:
    void OnHidden() override;

    void Fill();

    CDlgFamily* m_pFamily = nullptr;
    CDlgNameInput* m_pNameInput = nullptr;
    int m_nMode = MODE_ALLY;
    // The row the buttons were last set for.
    int m_nShownSel = -1;
    int m_nKeptMode = 0;
    std::string m_strKept;
    CMyYvList m_lstFamilies;
    CMyYvButton m_btnAdd;
    CMyYvButton m_btnRemove;
};
