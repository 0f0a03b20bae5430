// The hero's gem requests.
#include "role/Hero.h"

#include "foundation/BaseFunc.h"
#include "network/msg/MsgGem.h"

namespace {

// pszCall serves the log line alone: it names the call that failed, since both gem requests share
// this function.
void SendGem(const char* pszCall, OBJID idUser, OBJID idItem, std::uint32_t idGem, int nPos,
             std::uint16_t usAction) {
    CMsgGem msg;
    if (msg.Create(idUser, idItem, idGem, nPos, usAction))
        msg.Send();
    else
        LogMsg(BRISEL_LOG_STAR "IF_SUC(%s)" BRISEL_LOG_STAR " failed in %s, %d", pszCall,
               "HeroItem", __LINE__);
}

} // namespace

// The item and the gem must both be in the bag and nPos must be 1 or 2; otherwise nothing is sent.
void CHero::InsertGem(OBJID idItem, OBJID idGem, int nPos) {
    if (FindBagItem(idItem) == nullptr || FindBagItem(idGem) == nullptr || (nPos != 1 && nPos != 2))
        return;
    SendGem("msg.Create(this->GetID(), idItem, idGem, nPos)", GetID(), idItem, idGem, nPos,
            GEM_INSERT);
}

// Here idGem goes out without a bag lookup; the item alone must be in the bag.
void CHero::TakeOutGem(OBJID idItem, std::uint32_t idGem, int nPos) {
    if (FindBagItem(idItem) == nullptr || (nPos != 1 && nPos != 2))
        return;
    SendGem("msg.Create(this->GetID(), idItem, idGem, nPos, GEM_TAKEOUT)", GetID(), idItem, idGem,
            nPos, GEM_TAKEOUT);
}
