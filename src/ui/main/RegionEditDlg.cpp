/*
 * Holds the fields, boxes and buttons of the region editor and leaves the editing to a host.
 * Clicks and showing or hiding are passed to the host, which can read and write the controls by
 * their ids through the field and box methods. The host pointer may be null, and the window then
 * does nothing with these events. EditOf and BoxOf are the one place where an id is matched to its
 * control.
 */
#include "ui/main/RegionEditDlg.h"

#include "window/WinMsg.h"

#include <cstddef>

namespace {

// The dialog's edit fields hand out at most this many characters.
constexpr std::size_t kRegionEditFieldMax = 255;

// The controls whose clicks reach the host: five buttons and four boxes. A new button needs an
// entry here as well as its binding in DoDataExchange.
constexpr unsigned kRegionEditClicks[] = {
    REGION_EDIT_APPLY,  REGION_EDIT_ADD,      REGION_EDIT_SELECT,
    REGION_EDIT_DELETE, REGION_EDIT_SAVE,     REGION_EDIT_CIRCLE,
    REGION_EDIT_RECT,   REGION_EDIT_VERTICAL, REGION_EDIT_HORIZONTAL,
};

} // namespace

void CRegionEditDlg::DoDataExchange() {
    // Set here so that OnInitDialog doesn't bind the controls and push the click handlers a second
    // time when this has already run.
    m_bBound = true;
    DDX_Control(REGION_EDIT_X, m_edtX);
    DDX_Control(REGION_EDIT_Y, m_edtY);
    DDX_Control(REGION_EDIT_RADIUS, m_edtRadius);
    DDX_Control(REGION_EDIT_WIDTH, m_edtWidth);
    DDX_Control(REGION_EDIT_HEIGHT, m_edtHeight);
    DDX_Control(REGION_EDIT_OFFSET_X, m_edtOffsetX);
    DDX_Control(REGION_EDIT_OFFSET_Y, m_edtOffsetY);
    DDX_Control(REGION_EDIT_CIRCLE, m_chkCircle);
    DDX_Control(REGION_EDIT_RECT, m_chkRect);
    DDX_Control(REGION_EDIT_VERTICAL, m_chkVertical);
    DDX_Control(REGION_EDIT_HORIZONTAL, m_chkHorizontal);
    DDX_Control(REGION_EDIT_APPLY, m_btnApply);
    DDX_Control(REGION_EDIT_ADD, m_btnAdd);
    DDX_Control(REGION_EDIT_SELECT, m_btnSelect);
    DDX_Control(REGION_EDIT_DELETE, m_btnDelete);
    DDX_Control(REGION_EDIT_SAVE, m_btnSave);
}

void CRegionEditDlg::MessageMap() {
    // The id is copied into each handler, since the loop variable is gone by the time of a click.
    // The host is looked up at the click, so it may be set or changed after the handlers are made.
    for (const unsigned nId : kRegionEditClicks)
        PushMsgMap(WM_COMMAND, nId, [this, nId] {
            if (m_pHost != nullptr)
                m_pHost->OnRegionEditClick(nId);
        });
}

int CRegionEditDlg::OnInitDialog() {
    // The interface registers its windows without creating them: the window
    // binds its controls itself then, once.
    if (!m_bBound) {
        DoDataExchange();
        MessageMap();
    }
    // A repeated call ends here, so the controls aren't added twice.
    if (!GetCtrls().empty())
        return 1;
    AddShown(m_edtX, m_edtY, m_edtRadius, m_edtWidth, m_edtHeight, m_edtOffsetX, m_edtOffsetY,
             m_chkCircle, m_chkRect, m_chkVertical, m_chkHorizontal, m_btnApply, m_btnAdd,
             m_btnSelect, m_btnDelete, m_btnSave);
    return 1;
}

void CRegionEditDlg::OnShown() {
    if (m_pHost != nullptr)
        m_pHost->OnRegionEditShown(true);
}

void CRegionEditDlg::OnHidden() {
    if (m_pHost != nullptr)
        m_pHost->OnRegionEditShown(false);
}

CYvEdit* CRegionEditDlg::EditOf(unsigned nCtrlId) {
    // The cast to const picks the overload below; without it this method would call itself without
    // end. Taking const away again is allowed because this object isn't const.
    return const_cast<CYvEdit*>(static_cast<const CRegionEditDlg*>(this)->EditOf(nCtrlId));
}

const CYvEdit* CRegionEditDlg::EditOf(unsigned nCtrlId) const {
    switch (nCtrlId) {
    case REGION_EDIT_X:
        return &m_edtX;
    case REGION_EDIT_Y:
        return &m_edtY;
    case REGION_EDIT_RADIUS:
        return &m_edtRadius;
    case REGION_EDIT_WIDTH:
        return &m_edtWidth;
    case REGION_EDIT_HEIGHT:
        return &m_edtHeight;
    case REGION_EDIT_OFFSET_X:
        return &m_edtOffsetX;
    case REGION_EDIT_OFFSET_Y:
        return &m_edtOffsetY;
    // Ids of boxes and buttons end here too, and the callers take null as no such field.
    default:
        return nullptr;
    }
}

CYvCheck* CRegionEditDlg::BoxOf(unsigned nCtrlId) {
    // Goes through the const overload for the same reason as EditOf.
    return const_cast<CYvCheck*>(static_cast<const CRegionEditDlg*>(this)->BoxOf(nCtrlId));
}

const CYvCheck* CRegionEditDlg::BoxOf(unsigned nCtrlId) const {
    switch (nCtrlId) {
    case REGION_EDIT_CIRCLE:
        return &m_chkCircle;
    case REGION_EDIT_RECT:
        return &m_chkRect;
    case REGION_EDIT_VERTICAL:
        return &m_chkVertical;
    case REGION_EDIT_HORIZONTAL:
        return &m_chkHorizontal;
    default:
        return nullptr;
    }
}

// An id that is no edit field gives an empty text, just like an empty field. Of 300 characters the
// first 255 are returned.
std::string CRegionEditDlg::GetFieldText(unsigned nCtrlId) const {
    const CYvEdit* pEdit = EditOf(nCtrlId);
    return pEdit != nullptr ? pEdit->GetWindowText().substr(0, kRegionEditFieldMax) : std::string();
}

// The text isn't cut here, so GetFieldText may return less than was set. Other ids are ignored.
void CRegionEditDlg::SetFieldText(unsigned nCtrlId, const std::string& strText) {
    if (CYvEdit* pEdit = EditOf(nCtrlId))
        pEdit->SetWindowTextA(strText.c_str());
}

// False for an unticked box and for an id that is no box.
bool CRegionEditDlg::IsBoxChecked(unsigned nCtrlId) const {
    const CYvCheck* pBox = BoxOf(nCtrlId);
    return pBox != nullptr && pBox->IsChecked();
}

// Changes this one box; the others keep their state, so a choice between circle and rectangle is
// up to the caller.
void CRegionEditDlg::SetBoxChecked(unsigned nCtrlId, bool bChecked) {
    if (CYvCheck* pBox = BoxOf(nCtrlId))
        pBox->SetChecked(bChecked);
}
