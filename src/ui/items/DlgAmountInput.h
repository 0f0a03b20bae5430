#pragma once
// The amount input (dialog 342): how many pieces of an item type to buy with
// the hero's second currency. It shows the largest amount allowed and why
// (bag room or currency), keeps the amount being typed, and OK sends the
// purchase. The picture, the captions and the drawing belong to the item
// windows' family.
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <string>

constexpr unsigned DLG_AMOUNT_INPUT = 342;

class CDlgAmountInput : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_AMOUNT_INPUT;
    static constexpr unsigned OWNER = 130;

    CDlgAmountInput() : CMyYvDialog(DLG_AMOUNT_INPUT) {}

    // Shows the window for the type (0 is ignored). A full bag only says so
    // (text 250174) and leaves the window as it was.
    void Open(std::uint32_t idType);
    // Open with the type kept from the last Open.
    void Reopen() { Open(m_idType); }

    // The +2, +5 and +10 buttons add to the typed amount; MAX puts the
    // maximum in. The edit holds text, as the player types it.
    void AddToAmount(unsigned nStep);
    void SetMaxAmount();
    void SetAmountText(const std::string& text) { m_strAmount = text; }
    // OK: an amount from 1 to the maximum is bought and the window closes;
    // any other posts UI command 96 with the type and the edit shows 1 again.
    void OnOk();
    void OnCancel() { ShowDialog(0); }

    std::uint32_t GetType() const { return m_idType; }
    unsigned GetMaxAmount() const { return m_nMax; }
    const std::string& GetAmountText() const { return m_strAmount; }
    const std::string& GetName() const { return m_strName; }
    // What the limit and maximum lines show.
    std::uint32_t GetLimitText() const { return m_idLimitText; }
    const std::string& GetMaxLine() const { return m_strMaxLine; }

private:
    std::uint32_t m_idType = 0;
    unsigned m_nMax = 0;
    std::uint32_t m_idLimitText = 0;
    std::string m_strName;
    std::string m_strMaxLine;
    std::string m_strAmount;
};
