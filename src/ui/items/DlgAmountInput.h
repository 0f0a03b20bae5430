#pragma once
// The amount input (dialog 342): how many pieces of an item type to buy with
// the hero's second currency. It shows the largest amount allowed and why
// (bag room or currency), keeps the amount being typed, and OK sends the
// purchase. The picture, the captions and the drawing belong to the item
// windows' family.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

// The control ids of layout 342.
enum : unsigned {
    AMOUNTINPUT_IDC_PICTURE = 1877,
    AMOUNTINPUT_IDC_NAME = 1878,
    AMOUNTINPUT_IDC_LABEL1 = 1849,
    AMOUNTINPUT_IDC_LABEL2 = 1880,
    AMOUNTINPUT_IDC_LIMIT = 1885,
    AMOUNTINPUT_IDC_MAX_LINE = 1886,
    AMOUNTINPUT_IDC_EDIT = 1879,
    AMOUNTINPUT_IDC_ADD2 = 1881,
    AMOUNTINPUT_IDC_ADD5 = 1882,
    AMOUNTINPUT_IDC_ADD10 = 1883,
    AMOUNTINPUT_IDC_MAX = 1884,
    AMOUNTINPUT_IDC_OK = 1610,
    AMOUNTINPUT_IDC_CANCEL = 1605,
};

class CDlgAmountInput : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgAmountInput;
    static constexpr unsigned OWNER = 130;

    CDlgAmountInput() : CMyYvDialog(IDD) {}

    // Shows the window for the type (0 is ignored). A full bag only says so
    // (text 250174) and leaves the window as it was.
    void Open(std::uint32_t idType);
    // Open with the type kept from the last Open: the hero's second
    // currency changed while the window shows (UI command 4057).
    void Reopen() { Open(m_idType); }

    // The +2, +5 and +10 buttons add to the typed amount; MAX puts the
    // maximum in. The edit holds text, as the player types it.
    void AddToAmount(unsigned nStep);
    void SetMaxAmount();
    void SetAmountText(const std::string& text) { m_edtAmount.SetWindowTextA(text.c_str()); }
    // OK: an amount from 1 to the maximum is bought and the window closes;
    // any other posts UI command 96 with the type and the edit shows 1 again.
    void OnOk();
    void OnCancel() { ShowDialog(0); }

    std::uint32_t GetType() const { return m_idType; }
    unsigned GetMaxAmount() const { return m_nMax; }
    const std::string& GetAmountText() const { return m_edtAmount.GetWindowText(); }
    const std::string& GetName() const { return m_strName; }
    // What the limit and maximum lines show.
    std::uint32_t GetLimitText() const { return m_idLimitText; }
    const std::string& GetMaxLine() const { return m_strMaxLine; }

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    CMyYvButton m_btnPicture;
    CMyYvStatic m_staName;
    CMyYvStatic m_staLabel1;
    CMyYvStatic m_staLabel2;
    CMyYvStatic m_staLimit;
    CMyYvStatic m_staMaxLine;
    CMyYvEdit m_edtAmount;
    CMyYvButton m_btnAdd2;
    CMyYvButton m_btnAdd5;
    CMyYvButton m_btnAdd10;
    CMyYvButton m_btnMax;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    std::uint32_t m_idType = 0;
    unsigned m_nMax = 0;
    std::uint32_t m_idLimitText = 0;
    std::string m_strName;
    std::string m_strMaxLine;
};
