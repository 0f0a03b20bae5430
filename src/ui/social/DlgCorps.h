#pragma once
// The legion window (dialog 349) as far as the command rows drive it: its
// base page.
#include "ui/base/MyYvDialog.h"

class CDlgCorps : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 349;
    static constexpr unsigned OWNER = 130;
    static constexpr int PAGE_BASE = 0;

    CDlgCorps() : CMyYvDialog(IDD) {}

    void OpenBasePage() { m_nPage = PAGE_BASE; }
    void SetPage(int nPage) { m_nPage = nPage; }
    int GetPage() const { return m_nPage; }

private:
    int m_nPage = PAGE_BASE;
};
