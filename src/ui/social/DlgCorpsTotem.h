#pragma once
// The legion totem window (dialog 407) with its slots.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgCorpsTotem : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 407;
    static constexpr unsigned OWNER = 349;

    CDlgCorpsTotem() : CMyYvDialog(IDD) {}

    void RefreshSlots() { ++m_nSlotRefreshes; }
    unsigned GetSlotRefreshCount() const { return m_nSlotRefreshes; }
    void KeepCancel(std::uint32_t idPhantling) { m_idPending = idPhantling; }
    std::uint32_t GetPending() const { return m_idPending; }
    // UI 164: cancels the pending Phantling's registration once.
    void CancelRegister();

private:
    unsigned m_nSlotRefreshes = 0;
    std::uint32_t m_idPending = 0;
};
