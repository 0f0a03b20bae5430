#pragma once
// The Phantling rename window (dialog 372): shows the current name of one of
// the hero's own Phantlings and takes a new one in its edit; OK hands the
// name to the main dialog (UI 118), which asks the server.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <string>

class CDlgPhantlingRename : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingRename;
    static constexpr unsigned OWNER = 130;
    // The edit's limit: a Chinese data set's characters take two bytes.
    static constexpr int NAME_LIMIT_CHINESE = 15;
    static constexpr int NAME_LIMIT = 31;
    enum : unsigned { IDC_CANCEL = 1605, IDC_OK = 1610, IDC_EDIT = 1607, IDC_CURRENT = 2819 };

    CDlgPhantlingRename() : CMyYvDialog(IDD) {}

    using CMyYvDialog::Refresh;
    // UI 117: for an own Phantling, shows the window with its current name
    // (the edit empty) and keeps its id; anything else changes nothing.
    void Refresh(std::uint32_t idPhantling);
    void ShowFor(std::uint32_t idPhantling) { Refresh(idPhantling); }
    std::uint32_t GetPhantlingId() const { return m_idPhantling; }
    void SetName(const char* pszName) { m_strName = pszName != nullptr ? pszName : ""; }
    const std::string& GetName() const { return m_strName; }
    // Takes the edit's text as the name, asks the main dialog and hides.
    void OnOK();

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;

    std::uint32_t m_idPhantling = 0;
    std::string m_strName;
    std::array<CMyYvButton, 2> m_buttons;
    CMyYvEdit m_edit;
    CMyYvStatic m_current;
};
