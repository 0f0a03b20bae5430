#pragma once
// The forget-skill confirmation (dialog 374): shown for one Phantling.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgForgetSkill : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 374;
    static constexpr unsigned OWNER = 130;
    CDlgForgetSkill() : CMyYvDialog(IDD) {}

    void ShowFor(std::uint32_t idPhantling) {
        m_idPhantling = idPhantling;
        ShowDialog(5);
    }
    std::uint32_t GetPhantlingId() const { return m_idPhantling; }

private:
    std::uint32_t m_idPhantling = 0;
};
