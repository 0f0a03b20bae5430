#include "handling/HandlerShared.h"

#include "feature/CardManager.h"
#include "role/Hero.h"

namespace handlershared {

void AddCard(int nCard) {
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->AddCard(nCard);
}

} // namespace handlershared
