#pragma once
// The line-up notice (dialog 516): when the leader or a deputy place of the
// hero's battle line-up is empty it proposes the hero's best suitable
// Phantlings for them and, on OK, promotes them through the host. It looks
// by itself every few seconds once the game has run a little, never during
// a battle, and shows at most once until a new suitable Phantling re-arms
// it (UI 4042).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgPhantlingHost;

class CDlgPetAutoAppoint : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPetAutoAppoint;
    static constexpr unsigned OWNER = 130;
    static constexpr int ROWS = 3;
    // Nothing is proposed this soon after entering the game.
    static constexpr std::uint32_t ENTER_DELAY_MS = 5000;
    static constexpr std::uint32_t CHECK_INTERVAL_MS = 3000;
    // A Phantling at most this many levels above the hero may be proposed.
    static constexpr int LEVEL_MARGIN = 5;
    enum : unsigned {
        IDC_TITLE = 3978,
        IDC_LINE1 = 3979,
        IDC_LINE2 = 3980,
        IDC_OK = 3991,
        IDC_CANCEL = 3990,
        IDC_CLOSE = 3976,
        IDC_HELP = 3977,
    };
    struct SRow {
        CMyYvStatic name, stars, slot;
    };

    CDlgPetAutoAppoint() : CMyYvDialog(IDD) {}

    void SetHost(CDlgPhantlingHost* pHost) { m_pHost = pHost; }
    // The look for empty places, each frame in game.
    void Process();
    // A new suitable Phantling arrived: the notice may show again.
    void Rearm() { m_bDone = false; }
    bool IsDone() const { return m_bDone; }
    // Fills the proposals; true when any is set.
    bool ProposeLineup();
    void OnOK();

    std::uint32_t GetProposedLeader() const { return m_idLeader; }
    std::uint32_t GetProposedDeputy(int n) const { return n == 0 ? m_idDeputy1 : m_idDeputy2; }
    std::uint32_t GetLastCheck() const { return m_dwLastCheck; }
    const SRow& GetRow(int r) const { return m_rows[static_cast<std::size_t>(r)]; }

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;
    void OnHidden() override;

    // The hero holds it and it is at most LEVEL_MARGIN levels above him.
    static bool IsLineupEligible(std::uint32_t idPhantling);
    void Fill();

    CDlgPhantlingHost* m_pHost = nullptr; // not owned
    std::uint32_t m_dwLastCheck = 0;
    bool m_bDone = false;
    std::uint32_t m_idLeader = 0;
    std::uint32_t m_idDeputy1 = 0;
    std::uint32_t m_idDeputy2 = 0;
    std::array<SRow, ROWS> m_rows;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staLine1, m_staLine2;
    CMyYvButton m_btnOk, m_btnCancel;
};
