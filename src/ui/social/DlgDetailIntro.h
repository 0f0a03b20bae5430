#pragma once
// The detailed introduction (dialog 422) the relations window's blessing
// line opens: one fixed text of the data set.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

class CDlgDetailIntro : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgDetailIntro;
    static constexpr unsigned OWNER = IDD_CDlgRelationList;
    static constexpr std::uint32_t TEXT_INTRO = 200751;

    CDlgDetailIntro() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    const std::string& GetText() const { return m_staText.GetWindowText(); }

private:
    void OnShown() override;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staText;
};
