// The hero's gem requests.
#include "role/Hero.h"

#include "network/msg/MsgGem.h"

void CHero::TakeOutGem(OBJID idItem, std::uint32_t idGem, int nPos) {
    if (FindBagItem(idItem) == nullptr || (nPos != 1 && nPos != 2))
        return;
    CMsgGem msg;
    if (msg.Create(GetID(), idItem, idGem, nPos, GEM_TAKEOUT))
        msg.Send();
}
