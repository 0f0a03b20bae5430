#pragma once
// The detailed introduction (dialog 422) the relations window's blessing
// line opens: one fixed text of the data set.
#include "ui/main/MainWindowIds.h"
#include "ui/social/FramedBodyWindow.h"

class CDlgDetailIntro : public CFramedBodyWindow<CMyYvStatic> {
public:
    static constexpr unsigned IDD = IDD_CDlgDetailIntro;
    static constexpr unsigned OWNER = IDD_CDlgRelationList;
    static constexpr std::uint32_t TEXT_INTRO = 200751;

    CDlgDetailIntro();

    int OnInitDialog() override;

    const std::string& GetText() const { return m_body.GetWindowText(); }

private:
    void OnShown() override;
};
