#include "ui/trade/DlgCoatExchange.h"

#include "network/msg/MsgItem.h"

namespace {
constexpr int ITEMACT_COAT_EXCHANGE = 57;
constexpr int COAT_SHOW_NONE = 0;
} // namespace

void CDlgCoatExchange::SendExchange(std::uint32_t idNpc) {
    if (idNpc == 0)
        return;
    CMsgItem msg;
    if (msg.Create(idNpc, m_dwNewType, 0, m_idOldItem, ITEMACT_COAT_EXCHANGE))
        msg.Send();
    ShowDialog(COAT_SHOW_NONE);
}
