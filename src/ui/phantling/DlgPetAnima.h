#pragma once
// The Phantling soul signing list (dialog 410), opened for one Phantling in
// one of its two modes.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgPetAnima : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 410;
    static constexpr unsigned OWNER = 130;

    CDlgPetAnima() : CMyYvDialog(IDD) {}

    void Open(std::uint32_t idPhantling, int nMode) {
        m_idPhantling = idPhantling;
        m_nMode = nMode;
        ShowDialog(5);
        Refresh();
    }
    std::uint32_t GetPhantling() const { return m_idPhantling; }
    int GetMode() const { return m_nMode; }

private:
    std::uint32_t m_idPhantling = 0;
    int m_nMode = 0;
};
