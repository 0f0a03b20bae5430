#pragma once
// The other combat-power window (dialog 464): the hero's combat-power
// bonuses beside level, stars and equipment - legion, item ranks, nobility
// and the Phantlings appointed to positions 6-8 - one row each for those
// that are not 0, packed from the top, each with a tip button that opens
// its tip. The rows are written when the window is shown.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/BattlePowerShared.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>

class CDlgBattlePowerDetail;
class CDlgBattlePowerTip;

class CDlgBattlePowerOther : public CMainWindow<IDD_CDlgBattlePowerOther, IDD_CDlgBattlePower> {
public:
    static constexpr int ROWS = 14;
    // The row kinds written; 0 is an empty row.
    static constexpr int KIND_LEGION = 3;
    static constexpr int KIND_RANK_HEADING = 5;
    static constexpr int KIND_ITEM_RANK = 7;
    static constexpr int KIND_NOBILITY = 11;
    static constexpr int KIND_APPOINT6 = 12;
    static constexpr int KIND_APPOINT7 = 13;
    static constexpr int KIND_APPOINT8 = 14;

    enum : unsigned {
        IDC_TITLE = 3475,
        IDC_HELP = 3476,
        IDC_CLOSE = 3477,
        IDC_BACK = 3505,
        IDC_CLOSE2 = 3506,
    };
    struct SRow {
        CMyYvStatic* pLabel = nullptr;
        CMyYvStatic* pValue = nullptr;
        CMyYvButton* pDetail = nullptr;
        CMyYvButton* pTip = nullptr;
        int nKind = 0;
    };
    // The controls of row r (1-14).
    static unsigned LabelId(int nRow);
    static unsigned ValueId(int nRow);
    static unsigned TipId(int nRow);
    static unsigned DetailId(int nRow);
    // The tip a row of that kind opens; 0 for none.
    static int TipKindOf(int nRowKind);

    void SetWindows(CDlgBattlePowerDetail* pDetail, CDlgBattlePowerTip* pTip) {
        m_pDetail = pDetail;
        m_pTip = pTip;
    }
    // Writes the rows from the hero; nothing while hidden.
    void Fill();
    const SRow& GetRow(int nRow) const { return m_rows[static_cast<std::size_t>(nRow - 1)]; }

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;
    void OnHidden() override;

    void OnTip(int nRow);
    void UpdateButtonFrames();

    CDlgBattlePowerDetail* m_pDetail = nullptr; // not owned
    CDlgBattlePowerTip* m_pTip = nullptr;       // not owned
    std::array<SRow, ROWS> m_rows{};
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnBack;
    CMyYvButton m_btnClose2;
    std::array<CMyYvStatic, ROWS> m_staLabels;
    std::array<CMyYvStatic, ROWS> m_staValues;
    std::array<CMyYvButton, ROWS> m_btnDetails;
    std::array<battlepower::CFramedButton, ROWS> m_btnTips;
};
