#pragma once
// The name prompt (dialog 389) the legion's diplomacy and the family's
// relations share: the player types a legion or family name, or (for a
// legion) picks one of its players on the map instead.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

class CDlgCorps;

enum : unsigned {
    NAMEINPUT_IDC_TITLE = 2896,
    NAMEINPUT_IDC_PROMPT = 2890,
    NAMEINPUT_IDC_EDIT = 2891,
    NAMEINPUT_IDC_OK = 2892,
    NAMEINPUT_IDC_CANCEL = 2893,
    NAMEINPUT_IDC_CLOSE = 2895,
    NAMEINPUT_IDC_PICK = 2988,
    NAMEINPUT_IDC_HELP = 2894,
};

class CDlgNameInput : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgNameInput;
    static constexpr unsigned OWNER = 130;
    // The prompt's kinds: a family name, a legion name.
    static constexpr int KIND_FAMILY = 1;
    static constexpr int KIND_LEGION = 2;
    // Characters a name may have.
    static constexpr int NAME_CHARS_MAX = 15;

    CDlgNameInput() : CMyYvDialog(IDD) {}

    void SetLegionWindow(CDlgCorps* pCorps) { m_pCorps = pCorps; }

    YV_DIALOG_HOOKS();

    // Shows the prompt asking for that kind of name; a prompt text replaces
    // the one shown.
    void Open(int nKind, const char* pszPrompt);
    int GetKind() const { return m_nKind; }
    // Hides the prompt when it asks for that kind of name.
    void CloseIfKind(int nKind);

    void OnOK();
    void OnPick();
    void OnCancel();

    CMyYvEdit& GetEdit() { return m_edtName; }
    const std::string& GetPrompt() const { return m_staPrompt.GetWindowText(); }
    bool IsPickShown() const { return m_btnPick.IsWindowVisible(); }

private:
    int m_nKind = 0;
    CDlgCorps* m_pCorps = nullptr;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staPrompt;
    CMyYvEdit m_edtName;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnPick;
};
