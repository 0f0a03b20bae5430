#pragma once
// The game master's command window (dialog 477): a tree of prepared command
// lines from the role data's command table. The chosen entry's line goes to
// the chat input as if typed, so the chat's slash commands run it. The
// floating layer's button that opens it is shown to a game master only, as
// a convenience: the server decides what a command may do.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <functional>
#include <vector>

class CDlgGmCommand : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgGmCommand;
    static constexpr unsigned OWNER = 130;
    enum : unsigned {
        IDC_TREE = 3501,
        IDC_TREE_UP = 3605,
        IDC_TREE_DOWN = 3606,
        IDC_TREE_SCROLL = 3607,
        IDC_OK = 3604,
        IDC_CLOSE = 3601,
        IDC_TITLE = 3602,
    };

    CDlgGmCommand() : CMyYvDialog(IDD) {}

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    // Showing rebuilds the tree; the slider scrolls it.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // A double click on the tree runs the selected entry.
    int PreTranslateMessage(MSG* pMsg) override;

    // Rebuilds the tree from the command table; nothing while hidden.
    void FillTree();
    // Hands the selected entry's command line to the chat input; nothing
    // without a selection, for an id the table lacks or an empty line.
    void RunSelected();

    // The chat input's send (installed by the main dialog, which owns it).
    void SetSendHandler(std::function<void(const char*)> fn) { m_fnSend = std::move(fn); }

    CMyYvTree& GetTree() { return m_tree; }
    const std::vector<CYvTree::HTREEITEM>& GetItems() const { return m_vecItems; }

private:
    void OnShown() override;

    CMyYvTree m_tree;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvSlider m_sldTree;
    CMyYvButton m_btnOk;
    uibase::CWindowFrame m_frame;
    std::vector<CYvTree::HTREEITEM> m_vecItems;
    std::function<void(const char*)> m_fnSend;
};
