#pragma once
// The long-term booth browser (dialog 437): the booth whose goods it lists.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgLongBoothList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 437;
    static constexpr unsigned OWNER = 130;

    CDlgLongBoothList() : CMyYvDialog(IDD) {}

    void SetBoothId(std::uint32_t id) { m_idBooth = id; }
    std::uint32_t GetBoothId() const { return m_idBooth; }

private:
    std::uint32_t m_idBooth = 0;
};
