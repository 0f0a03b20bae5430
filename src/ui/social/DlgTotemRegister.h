#pragma once
// The totem registration window (dialog 357) with its mode.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgTotemRegister : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 357;
    static constexpr unsigned OWNER = 349;

    CDlgTotemRegister() : CMyYvDialog(IDD) {}

    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    void KeepCancel(std::uint32_t idPhantling) { m_idCancel = idPhantling; }
    std::uint32_t GetCancel() const { return m_idCancel; }
    // UI 153: cancels the kept Phantling's registration.
    void CancelRegister();

private:
    int m_nMode = 0;
    std::uint32_t m_idCancel = 0;
};
