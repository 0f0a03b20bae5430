#pragma once
// The legion diplomacy window (dialog 393): the list of allied and hostile
// legions, the entry the player selected in it, and the legion name the
// player entered to declare an enemy.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgCorps;

class CDlgCorpsDiplomacy : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 393;
    static constexpr unsigned OWNER = 349;

    // A repeated alliance request to the same player waits this long.
    static constexpr std::uint32_t ALLY_REPEAT_MS = 30000;

    CDlgCorpsDiplomacy() : CMyYvDialog(IDD) {}

    void SetLegionWindow(CDlgCorps* pCorps) { m_pCorps = pCorps; }
    // The legion window back on this page when it is hidden.
    void ReopenWithDiplomacy();
    // The picks of modes 10 (ask a legion's leader for an alliance) and 11
    // (declare the clicked player's legion an enemy); a refused target arms
    // the pick again.
    void OnClickAlly(std::uint32_t idPlayer);
    void OnClickEnemy(std::uint32_t idPlayer);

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
    CDlgCorps* m_pCorps = nullptr;
    std::uint32_t m_idLastAlly = 0;
    std::uint32_t m_dwLastAllyTime = 0;
};
