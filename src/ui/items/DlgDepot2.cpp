#include "ui/items/DlgDepot2.h"

#include "role/Hero.h"

namespace {
// The warehouse kind an NPC's warehouse is opened with.
constexpr int DEPOT2_OPEN_KIND = 10;
} // namespace

bool CDlgDepot2::OpenForNpc(std::uint32_t idNpc) {
    if (!IsWindowVisible())
        return false;
    g_objHero.SetDepotNpc(idNpc);
    g_objHero.OpenDepot2(idNpc, DEPOT2_OPEN_KIND);
    m_nPage = 0;
    return true;
}
