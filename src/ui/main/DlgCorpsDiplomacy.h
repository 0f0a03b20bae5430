#pragma once
// The legion diplomacy window (dialog 393): the list of allied and hostile
// legions, and the entry the player selected in it.
#include "ui/base/MyYvDialog.h"

class CDlgCorpsDiplomacy : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 393;
    static constexpr unsigned OWNER = 349;

    CDlgCorpsDiplomacy() : CMyYvDialog(IDD) {}

    void RefreshList() { Refresh(); }
    // The selected legion's lines are read again; the list stays.
    void RefreshSelected() { ++m_nSelectedRefreshes; }
    unsigned GetSelectedRefreshes() const { return m_nSelectedRefreshes; }

private:
    unsigned m_nSelectedRefreshes = 0;
};
