#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

using namespace handlershared;

namespace {

// Preview values that put an object on the map rather than a role in view.

} // namespace

void HandleNpc(const CMsgNpc& msg) {
    switch (msg.GetEvent()) {
    case NPCEVENT_DELETE:
    case NPCEVENT_DELETE2:
        g_objPlayerSet.DelPlayer(msg.GetId(), 1);
        break;
    case NPCEVENT_PLACE_PREVIEW:
        g_objHero.SetPlacementPreview(static_cast<int>(msg.GetData()),
                                      IsMapObjectKind(msg.GetValue()) ? 1 : 0);
        break;
    default:
        break;
    }
}
