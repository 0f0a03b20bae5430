#pragma once
// The school-grade grid (dialog 401): a 9 x 9 choice opened by an NPC, in the
// mode the NPC's command names.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgGradeGrid : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 401;
    static constexpr unsigned OWNER = 130;

    CDlgGradeGrid() : CMyYvDialog(IDD) {}

    void Open(int nMode, std::uint32_t idNpc) {
        m_nMode = nMode;
        m_idNpc = idNpc;
        ShowDialog(5);
    }
    int GetMode() const { return m_nMode; }
    std::uint32_t GetNpc() const { return m_idNpc; }

private:
    int m_nMode = 0;
    std::uint32_t m_idNpc = 0;
};
