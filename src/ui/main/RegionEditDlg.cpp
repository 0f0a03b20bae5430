#include "ui/main/RegionEditDlg.h"

#include "window/WinMsg.h"

#include <cstddef>
#include <utility>

namespace {

// The dialog's edit fields hand out at most this many characters.
constexpr std::size_t kRegionEditFieldMax = 255;

constexpr unsigned kRegionEditClicks[] = {
    REGION_EDIT_APPLY,  REGION_EDIT_ADD,      REGION_EDIT_SELECT,
    REGION_EDIT_DELETE, REGION_EDIT_SAVE,     REGION_EDIT_CIRCLE,
    REGION_EDIT_RECT,   REGION_EDIT_VERTICAL, REGION_EDIT_HORIZONTAL,
};

// The member that the table gives the id, or null.
template <class Owner, class Ctrl, std::size_t N>
const Ctrl* MemberById(const Owner& owner, const std::pair<unsigned, Ctrl Owner::*> (&rows)[N],
                       unsigned nCtrlId) {
    for (const auto& [nId, member] : rows)
        if (nId == nCtrlId)
            return &(owner.*member);
    return nullptr;
}

} // namespace

const std::pair<unsigned, CYvEdit CRegionEditDlg::*> CRegionEditDlg::kEdits[7] = {
    {REGION_EDIT_X, &CRegionEditDlg::m_edtX},
    {REGION_EDIT_Y, &CRegionEditDlg::m_edtY},
    {REGION_EDIT_RADIUS, &CRegionEditDlg::m_edtRadius},
    {REGION_EDIT_WIDTH, &CRegionEditDlg::m_edtWidth},
    {REGION_EDIT_HEIGHT, &CRegionEditDlg::m_edtHeight},
    {REGION_EDIT_OFFSET_X, &CRegionEditDlg::m_edtOffsetX},
    {REGION_EDIT_OFFSET_Y, &CRegionEditDlg::m_edtOffsetY},
};
const std::pair<unsigned, CYvCheck CRegionEditDlg::*> CRegionEditDlg::kBoxes[4] = {
    {REGION_EDIT_CIRCLE, &CRegionEditDlg::m_chkCircle},
    {REGION_EDIT_RECT, &CRegionEditDlg::m_chkRect},
    {REGION_EDIT_VERTICAL, &CRegionEditDlg::m_chkVertical},
    {REGION_EDIT_HORIZONTAL, &CRegionEditDlg::m_chkHorizontal},
};

void CRegionEditDlg::DoDataExchange() {
    m_bBound = true;
    for (const auto& [nId, edit] : kEdits)
        DDX_Control(nId, this->*edit);
    for (const auto& [nId, box] : kBoxes)
        DDX_Control(nId, this->*box);
    DDX_Control(REGION_EDIT_APPLY, m_btnApply);
    DDX_Control(REGION_EDIT_ADD, m_btnAdd);
    DDX_Control(REGION_EDIT_SELECT, m_btnSelect);
    DDX_Control(REGION_EDIT_DELETE, m_btnDelete);
    DDX_Control(REGION_EDIT_SAVE, m_btnSave);
}

void CRegionEditDlg::MessageMap() {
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
    return const_cast<CYvEdit*>(static_cast<const CRegionEditDlg*>(this)->EditOf(nCtrlId));
}

const CYvEdit* CRegionEditDlg::EditOf(unsigned nCtrlId) const {
    return MemberById(*this, kEdits, nCtrlId);
}

CYvCheck* CRegionEditDlg::BoxOf(unsigned nCtrlId) {
    return const_cast<CYvCheck*>(static_cast<const CRegionEditDlg*>(this)->BoxOf(nCtrlId));
}

const CYvCheck* CRegionEditDlg::BoxOf(unsigned nCtrlId) const {
    return MemberById(*this, kBoxes, nCtrlId);
}

std::string CRegionEditDlg::GetFieldText(unsigned nCtrlId) const {
    const CYvEdit* pEdit = EditOf(nCtrlId);
    return pEdit != nullptr ? pEdit->GetWindowText().substr(0, kRegionEditFieldMax) : std::string();
}

void CRegionEditDlg::SetFieldText(unsigned nCtrlId, const std::string& strText) {
    if (CYvEdit* pEdit = EditOf(nCtrlId))
        pEdit->SetWindowTextA(strText.c_str());
}

bool CRegionEditDlg::IsBoxChecked(unsigned nCtrlId) const {
    const CYvCheck* pBox = BoxOf(nCtrlId);
    return pBox != nullptr && pBox->IsChecked();
}

void CRegionEditDlg::SetBoxChecked(unsigned nCtrlId, bool bChecked) {
    if (CYvCheck* pBox = BoxOf(nCtrlId))
        pBox->SetChecked(bChecked);
}
