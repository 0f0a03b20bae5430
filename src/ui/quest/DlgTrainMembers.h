#pragma once
// The training ground's members window (dialog 544): it asks the server for
// a page of the ground's players.
#include "ui/main/ItemWindow.h"

class CDlgTrainMembers : public CMainWindow<544, 130> {
public:
    // Asks the ground for the page; the answer refreshes the window.
    void QueryPage(int nPage);
    int GetPage() const { return m_nPage; }

private:
    int m_nPage = 0;
};
