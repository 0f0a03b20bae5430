/*
 * Fills a tree with prepared commands from the role data and hands the chosen one's line to a send
 * callback. Each tree item carries its record's id as item data, and m_vecItems keeps the handles
 * so that the selection can be found later. RunSelected goes from the selected handle to the id
 * and from there back to the record, so no command text is stored in the window. FillTree runs
 * when the window is shown and does nothing before that.
 */
#include "ui/social/DlgGmCommand.h"

#include "roledata/RoleData.h"

#include <string>
#include <unordered_map>

void CDlgGmCommand::PreSetParam() {
    m_tree.PreSetParam(&m_btnUp, &m_btnDown, &m_sldTree);
}

void CDlgGmCommand::DoDataExchange() {
    DDX_Control(IDC_TREE, m_tree);
    DDX_Control(IDC_TREE_UP, m_btnUp);
    DDX_Control(IDC_TREE_DOWN, m_btnDown);
    DDX_Control(IDC_TREE_SCROLL, m_sldTree);
    DDX_Control(IDC_OK, m_btnOk);
    BindFrame(m_frame, IDC_TITLE, 0, IDC_CLOSE);
}

void CDlgGmCommand::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_OK, [this] { RunSelected(); });
    PushMsgMap(WM_COMMAND, IDC_TREE_UP, [this] { m_tree.ScrollUp(); });
    PushMsgMap(WM_COMMAND, IDC_TREE_DOWN, [this] { m_tree.ScrollDown(); });
}

int CDlgGmCommand::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_tree, m_btnUp, m_btnDown, m_sldTree, m_btnOk, m_frame);
    return 1;
}

void CDlgGmCommand::OnShown() {
    FillTree();
}

LRESULT CDlgGmCommand::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    // For WM_HSCROLL from a control, lParam is that control's window handle, so scrolling by any
    // other control is ignored here.
    if (msg == WM_HSCROLL && lParam == reinterpret_cast<LPARAM>(m_sldTree.GetSafeHwnd())) {
        // Multiplying before dividing matters in whole numbers: halfway along the slider with a
        // greatest top index of 30 this gives 15, while dividing first would give 0 for every
        // position below the full range.
        m_tree.SetTopIndex(m_sldTree.GetPos() * m_tree.GetMaxTopIndex() / CMyYvTree::SLIDER_RANGE);
        m_tree.UpdateSlider();
    }
    return r;
}

int CDlgGmCommand::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_tree.GetSafeHwnd()) {
        RunSelected();
        return 1;
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

void CDlgGmCommand::FillTree() {
    if (!IsWindowVisible())
        return;
    m_tree.Reset();
    // The handles belong to the items just reset, so the two must be emptied together.
    m_vecItems.clear();
    IRoleDataEx* pData = RoleDataExQuery();
    if (pData != nullptr) {
        namespace L = GmCommandLayout;
        // Only ids added in this fill can take children: a child listed
        // before its parent is left out.
        std::unordered_map<std::uint32_t, CYvTree::HTREEITEM> added;
        const int nCount = pData->GetRecordAmount(ROLETABLE_GM_COMMAND);
        for (int i = 0; i < nCount; ++i) {
            const CRoleRecord* pRec = pData->GetRecordByIndex(ROLETABLE_GM_COMMAND, i);
            if (pRec == nullptr)
                continue;
            const std::uint32_t id = pRec->U32(L::ID);
            const std::uint32_t idParent = pRec->U32(L::PARENT);
            const std::string caption = pRec->Text(L::CAPTION, L::CAPTION_SIZE);
            CYvTree::HTREEITEM h = 0;
            // A parent of 0 marks a top entry. With rows 10 under 0, 11 under 10 and 12 under 99,
            // the first becomes a root, the second its child, and the third is left out because 99
            // was never added.
            if (idParent == 0) {
                h = m_tree.AddItem(caption.c_str(), id);
            } else if (auto it = added.find(idParent); it != added.end()) {
                h = m_tree.AddChildItem(it->second, caption.c_str(), id);
            }
            // An entry that was not placed is not recorded either, which keeps its own children
            // out as well.
            if (h == 0)
                continue;
            added[id] = h;
            m_vecItems.push_back(h);
        }
    }
    m_tree.UpdateSlider();
}

void CDlgGmCommand::RunSelected() {
    // An id of 0 stands for no selection, so a record with that id could not be run.
    std::uint32_t id = 0;
    for (CYvTree::HTREEITEM h : m_vecItems)
        if (m_tree.IsItemSelected(h)) {
            id = m_tree.GetItemData(h);
            break;
        }
    IRoleDataEx* pData = RoleDataExQuery();
    const CRoleRecord* pRec =
        id != 0 && pData != nullptr ? pData->GetRecord(ROLETABLE_GM_COMMAND, id) : nullptr;
    if (pRec == nullptr)
        return;
    const std::string line = pRec->Text(GmCommandLayout::COMMAND, GmCommandLayout::COMMAND_SIZE);
    // The handler is tested because calling an empty std::function throws.
    if (!line.empty() && m_fnSend)
        m_fnSend(line.c_str());
}
