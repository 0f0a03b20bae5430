// The server's warehouse lists (type 1102): the two packages are listed
// whole, grow by the entries sent, or lose one item.
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"

#include <memory>

namespace {

// The item of an entry, built from its type as every item is. The
// warehouse keeps every entry it is sent: one whose type the tables lack
// keeps its id and type, so it still shows and can be taken out.
std::shared_ptr<CItem> MakePackageItem(const SMsgPackageEntry& e) {
    auto pItem = std::make_shared<CItem>();
    if (!pItem->Create(e.id, e.idType)) {
        LogMsg("package entry: item %u of type %u kept without its type record", e.id, e.idType);
        pItem->m_id = e.id;
        pItem->m_idType = e.idType;
    }
    pItem->m_bValid = e.ucValid;
    pItem->m_ucGem[0] = e.ucGem1;
    pItem->m_ucGem[1] = e.ucGem2;
    pItem->m_nAmount = e.ucByteValue;
    pItem->m_dwAddition = e.dwAddition;
    pItem->LoadAddition();
    pItem->m_usDurability = e.usDurability;
    pItem->m_dwStoredExp = e.dwStoredExp;
    return pItem;
}

// Adds the entries (at most nLimit of them) to the package.
void AddPackageEntries(const CMsgPackage& msg, int nDepot, int nLimit) {
    const int nCount = msg.GetEntryCount();
    for (int i = 0; i < nCount && i < nLimit; ++i) {
        SMsgPackageEntry e{};
        if (msg.GetEntry(i, e))
            g_objHero.AddDepotItem(nDepot, MakePackageItem(e));
    }
}

} // namespace

void HandlePackage(const CMsgPackage& msg) {
    constexpr int ALL = 0x10000;
    int nDepot = 0;
    switch (msg.GetAction()) {
    case PACKAGE_QUERY:
        g_objHero.ClearDepot(0);
        AddPackageEntries(msg, 0, ALL);
        break;
    case PACKAGE_ADD:
        AddPackageEntries(msg, 0, ALL);
        break;
    case PACKAGE_DEPOSIT:
        // A deposit answered without its entry changes nothing.
        if (msg.GetEntryCount() == 0)
            return;
        AddPackageEntries(msg, 0, 1);
        break;
    case PACKAGE_WITHDRAW:
        g_objHero.DelDepotItem(0, msg.GetItemId());
        break;
    case PACKAGE_QUERY2:
        nDepot = 1;
        g_objHero.ClearDepot(1);
        AddPackageEntries(msg, 1, ALL);
        break;
    case PACKAGE_ADD2:
    case PACKAGE_ADD2_MORE:
        nDepot = 1;
        AddPackageEntries(msg, 1, ALL);
        break;
    case PACKAGE_DEPOSIT2:
        if (msg.GetEntryCount() == 0)
            return;
        nDepot = 1;
        AddPackageEntries(msg, 1, 1);
        break;
    case PACKAGE_WITHDRAW2:
        nDepot = 1;
        g_objHero.DelDepotItem(1, msg.GetItemId());
        break;
    default:
        return;
    }
    PostCmdToMainWnd(nDepot == 0 ? UICMD_DEPOT_ITEMS_CHANGED : UICMD_DEPOT_CHANGED, 0);
}
