#include "ui/trade/DlgAuctionList.h"

#include "network/msg/MsgAuction.h"

namespace {

constexpr int AUCTIONOPT_LIST = 1;

} // namespace

void CDlgAuctionList::SendQuery() {
    if (!IsWindowVisible())
        return;
    CMsgAuctionOpt msg;
    if (msg.Create(AUCTIONOPT_LIST, 0, 0, 0))
        msg.Send();
}
