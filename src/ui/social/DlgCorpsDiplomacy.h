#pragma once
// The legion diplomacy window (dialog 393): the list of allied and hostile
// legions, the entry the player selected in it, and the legion name the
// player entered to declare an enemy.
#include "ui/base/MyYvDialog.h"

class CDlgCorpsDiplomacy : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 393;
    static constexpr unsigned OWNER = 349;

    CDlgCorpsDiplomacy() : CMyYvDialog(IDD) {}

    void RefreshList() { Refresh(); }
    // The allied list, then the enemy list, asked of the server.
    void QueryLists();
    // The selected legion's lines are read again; the list stays.
    void RefreshSelected() { ++m_nSelectedRefreshes; }
    unsigned GetSelectedRefreshes() const { return m_nSelectedRefreshes; }

    // UI 158: the entered legion becomes an enemy unless it is an ally
    // (200433), an enemy already (200434) or the hero's own (200490). False
    // for an empty name, which changes nothing.
    bool OnNameEntered(const char* pszName);

private:
    unsigned m_nSelectedRefreshes = 0;
};
