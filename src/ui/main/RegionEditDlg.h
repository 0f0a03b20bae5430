#pragma once
// The map region editor's window (dialog 482): the fields of one camera
// region, the four shape boxes and the five buttons. The window only holds
// the controls; what a click or a box does to the regions is the host's,
// which the shell installs (the regions and the world clicks live there).
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <string>

// Its controls.
enum ERegionEditCtrl : unsigned {
    REGION_EDIT_X = 2934,
    REGION_EDIT_Y = 3615,
    REGION_EDIT_RADIUS = 3616,
    REGION_EDIT_WIDTH = 3644,
    REGION_EDIT_HEIGHT = 3645,
    REGION_EDIT_OFFSET_X = 3617,
    REGION_EDIT_OFFSET_Y = 3618,
    REGION_EDIT_CIRCLE = 3642,
    REGION_EDIT_RECT = 3643,
    REGION_EDIT_VERTICAL = 3646,
    REGION_EDIT_HORIZONTAL = 3647,
    REGION_EDIT_APPLY = 3619,
    REGION_EDIT_ADD = 3610,
    REGION_EDIT_SELECT = 1959,
    REGION_EDIT_DELETE = 3640,
    REGION_EDIT_SAVE = 3612,
};

class IRegionEditHost {
public:
    virtual ~IRegionEditHost() = default;
    // A button or a box of the window was clicked (a box has already
    // changed its mark).
    virtual void OnRegionEditClick(unsigned nCtrlId) = 0;
    // The window was shown (true) or hidden (false).
    virtual void OnRegionEditShown(bool bShown) = 0;
};

class CRegionEditDlg : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CRegionEditDlg;
    static constexpr unsigned OWNER = 130;

    CRegionEditDlg() : CMyYvDialog(IDD) {}

    void SetHost(IRegionEditHost* pHost) { m_pHost = pHost; }

    // An edit field's text as the window hands it out: at most 255
    // characters. Empty for an id that is no edit field.
    std::string GetFieldText(unsigned nCtrlId) const;
    void SetFieldText(unsigned nCtrlId, const std::string& strText);
    bool IsBoxChecked(unsigned nCtrlId) const;
    void SetBoxChecked(unsigned nCtrlId, bool bChecked);

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;
    void OnHidden() override;

    CYvEdit* EditOf(unsigned nCtrlId);
    const CYvEdit* EditOf(unsigned nCtrlId) const;
    CYvCheck* BoxOf(unsigned nCtrlId);
    const CYvCheck* BoxOf(unsigned nCtrlId) const;

    IRegionEditHost* m_pHost = nullptr;
    bool m_bBound = false;
    CYvEdit m_edtX, m_edtY, m_edtRadius, m_edtWidth, m_edtHeight, m_edtOffsetX, m_edtOffsetY;
    CYvCheck m_chkCircle, m_chkRect, m_chkVertical, m_chkHorizontal;
    CYvButton m_btnApply, m_btnAdd, m_btnSelect, m_btnDelete, m_btnSave;
};
