/*
 * Gives the shared CDepotWindow the control ids of dialog 161 and its money text, which
 * DepotMoneyText formats.
 */
#include "ui/items/DlgDepot.h"
#include "ui/main/MainWindowIds.h"

namespace {
constexpr SDepotWindowIds DEPOT1_IDS{1620, 1623, 1625, 1619, 1621, 1622, 1667,
                                     1387, 1388, 1626, 1627, 1624, 10,   0};
} // namespace

CDlgDepot::CDlgDepot() : CDepotWindow<IDD_CDlgDepot>(DEPOT1_IDS) {}

std::string CDlgDepot::MoneyTextOf(std::uint64_t u64Money) const {
    return DepotMoneyText(u64Money);
}
