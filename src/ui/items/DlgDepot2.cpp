/*
 * Runs the second warehouse on the shared CDepotWindow: showing the window opens the keeper's
 * package, and the overrides add comma-grouped money and the VIP check for taking out.
 */
#include "ui/items/DlgDepot2.h"

#include "feature/ChatMsgList.h"
#include "role/Hero.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

namespace {
constexpr SDepotWindowIds DEPOT2_IDS{3305, 3313, 3310, 3303, 3304, 3302, 3308,
                                     3311, 3312, 3306, 3307, 3309, 40,   1};
// Taking out of the members' warehouse needs a VIP level above this.
constexpr int DEPOT2_VIP_TAKE_OUT = 3;
constexpr std::uint32_t DEPOT2_TEXT_VIP = 201123;
} // namespace

CDlgDepot2::CDlgDepot2() : CDepotWindow<IDD_CDlgDepot2>(DEPOT2_IDS) {}

void CDlgDepot2::OnShown() {
    OpenForNpc(KEEPER_NPC);
}

bool CDlgDepot2::OpenForNpc(std::uint32_t idNpc) {
    if (!IsWindowVisible())
        return false;
    OpenPackageAt(idNpc);
    return true;
}

std::string CDlgDepot2::MoneyTextOf(std::uint64_t u64Money) const {
    if (u64Money == 0)
        return "";
    const std::string digits = std::to_string(u64Money);
    if (digits.size() < 4 || digits.size() > 12)
        return digits;
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 12345 gets one before
        // index 2 and reads 12,345.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// VIP level 3 is still refused with the red line; 4 is the first that passes.
bool CDlgDepot2::CanTakeOut() {
    if (g_objHero.GetVipLevel() > DEPOT2_VIP_TAKE_OUT)
        return true;
    ItemRedLine(DEPOT2_TEXT_VIP);
    return false;
}
