#pragma once
// The coat trade-in window (dialog 403) as far as its question's answer
// reaches it: the new coat picked and the old coat given, and the exchange
// request the answer sends to the NPC the hero talks to.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgCoatExchange : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 403;
    static constexpr unsigned OWNER = 130;

    CDlgCoatExchange() : CMyYvDialog(IDD) {}

    // The coats of the pending trade-in: the new coat's type, the old
    // coat's item id.
    void KeepCoats(std::uint32_t dwNewType, std::uint32_t idOldItem) {
        m_dwNewType = dwNewType;
        m_idOldItem = idOldItem;
    }
    std::uint32_t GetNewType() const { return m_dwNewType; }
    std::uint32_t GetOldItem() const { return m_idOldItem; }
    // UI 163: asks the NPC for the trade-in and closes; nothing without an
    // NPC.
    void SendExchange(std::uint32_t idNpc);

private:
    std::uint32_t m_dwNewType = 0;
    std::uint32_t m_idOldItem = 0;
};
