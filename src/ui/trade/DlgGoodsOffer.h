#pragma once
// The goods offer (dialog 522): three fixed goods beside the weapon
// composition window, each with its picture, plus mark, description and buy
// button. Buying hands the row's item type to the amount input, which asks
// the amount and buys.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgAmountInput;

// The control ids of layout 522.
enum : unsigned {
    GOODSOFFER_IDC_PICTURE0 = 4021,
    GOODSOFFER_IDC_TEXT0 = 4024,
    GOODSOFFER_IDC_BUY0 = 4027,
    GOODSOFFER_IDC_HELP = 1621,
    GOODSOFFER_IDC_CLOSE = 1692,
};

class CDlgGoodsOffer : public CMainWindow<IDD_CDlgGoodsOffer, 130> {
public:
    static constexpr int ROWS = 3;

    // The amount input the buy buttons open (the interface sets it).
    void SetAmountInput(CDlgAmountInput* p) { m_pAmountInput = p; }

    // Pictures with their plus marks and the descriptions: every showing.
    void FillRows();
    // Rows 0 to 2 open the amount input for their goods; others do nothing.
    void BuyRow(int nRow);
    // The item type of a row (0 outside the rows).
    static std::uint32_t RowType(int nRow);

    const CMyYvImage& Picture(int nRow) const { return m_imgPicture[nRow]; }
    const CMyYvStatic& Text(int nRow) const { return m_staText[nRow]; }
    // The item type whose tip the last drawing showed (0: none).
    std::uint32_t GetTipType() const { return m_idTipType; }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;

    void ShowFlyTip();

    CMyYvImage m_imgPicture[ROWS];
    CMyYvStatic m_staText[ROWS];
    CMyYvButton m_btnBuy[ROWS];
    uibase::CWindowFrame m_frame;
    CDlgAmountInput* m_pAmountInput = nullptr;
    std::uint32_t m_idTipType = 0;
};
