#pragma once
// The legion window (dialog 349) and its member page (dialog 360) as far as
// the command rows drive them: the base page, and the red line that tells
// the hero about an appointment that concerns it.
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

class CDlgCorpsMember : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 360;
    static constexpr unsigned OWNER = 349;

    CDlgCorpsMember() : CMyYvDialog(IDD) {}

    // Reads the legion's appointment notice ("first second position") and
    // writes the line that concerns the hero, if any; the text id written,
    // 0 when none.
    static unsigned ShowAppointNotice();
};
