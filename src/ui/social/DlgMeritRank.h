#pragma once
// The merit ranking (dialog 412): the nobility's ranked list and, apart from
// it, the hero's own line.
#include "ui/base/MyYvDialog.h"

class CDlgMeritRank : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 412;
    static constexpr unsigned OWNER = 349;

    CDlgMeritRank() : CMyYvDialog(IDD) {}

    void RefreshList() { Refresh(); }
    void RefreshHeroInfo() { ++m_nHeroInfoRefreshes; }
    unsigned GetHeroInfoRefreshes() const { return m_nHeroInfoRefreshes; }

private:
    unsigned m_nHeroInfoRefreshes = 0;
};
