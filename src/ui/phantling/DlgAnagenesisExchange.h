#pragma once
// The crystal exchange beside the transformation window (dialog 371): the
// kind a transformation lacks, and up to two offers of higher crystals that
// make it up (1 green = 100 pink, 1 purple = 100 green = 10000 pink).
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

enum : unsigned {
    ANAEXCHANGE_IDC_NEEDED_NAME = 2814,
    ANAEXCHANGE_IDC_NEEDED = 2815,
    ANAEXCHANGE_IDC_NEEDED_NAME2 = 2816,
    ANAEXCHANGE_IDC_ROW1_NAME = 2817,
    ANAEXCHANGE_IDC_CLOSE = 2818,
    ANAEXCHANGE_IDC_ROW1_OK = 2819,
    ANAEXCHANGE_IDC_ROW2_OK = 2820,
    ANAEXCHANGE_IDC_ROW1_STOCK = 2821,
    ANAEXCHANGE_IDC_ROW1_SPEND = 2822,
    ANAEXCHANGE_IDC_ROW1_GET = 2823,
    ANAEXCHANGE_IDC_ROW2_NAME = 2824,
    ANAEXCHANGE_IDC_ROW2_STOCK = 2825,
    ANAEXCHANGE_IDC_ROW2_SPEND = 2826,
    ANAEXCHANGE_IDC_ROW2_GET = 2827,
};

class CDlgAnagenesisExchange : public CMainWindow<IDD_CDlgAnagenesisExchange, IDD_CDlgAnagenesis> {
public:
    // One row's pending exchange.
    struct SExchange {
        std::uint8_t ucSource = 0;
        std::uint8_t ucTarget = 0;
        std::uint16_t usCount = 0;
    };

    CDlgAnagenesisExchange();
    ~CDlgAnagenesisExchange() override;

    // Fills the offers for nAmount crystals of kind nKind (1-3).
    void ShowExchange(int nKind, std::uint32_t dwAmount);
    const SExchange& GetPending(int nRow) const { return m_pending.at(nRow); }

    YV_DIALOG_HOOKS();

private:
    struct SRow {
        CMyYvStatic name;
        CMyYvStatic stock;
        CMyYvStatic spend;
        CMyYvStatic get;
        CMyYvButton ok;
    };
    void FillRow(int nRow, std::uint8_t ucSource, std::uint8_t ucTarget, std::uint32_t dwCount,
                 std::uint32_t dwRate);
    void ShowRow(int nRow, bool bShow);
    void Exchange(int nRow);

    CMyYvStatic m_staNeededName;
    CMyYvStatic m_staNeeded;
    CMyYvStatic m_staNeededName2;
    uibase::CWindowFrame m_frame;
    std::array<SRow, 2> m_rows;
    std::array<SExchange, 2> m_pending{};
};
