// What the hero's own booth asks of the hero: goods leave the bag and the
// Phantling list while they are up and come back when they are taken down.
#include "role/Hero.h"

#include "feature/Booth.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"

#include <utility>

namespace {

class CHeroBoothHost final : public IBoothHost {
public:
    CItem* FindBagItem(std::uint32_t id) override { return g_objHero.FindBagItem(id); }
    std::unique_ptr<CItem> TakeBagItem(std::uint32_t id) override {
        return g_objHero.TakeBagItem(id);
    }
    // A bag with no place left (the server filled it while the good was up)
    // still must hold the item once: it waits in the second list.
    void ReturnItem(std::unique_ptr<CItem> pItem) override {
        if (!pItem)
            return;
        const bool bHeld = g_objHero.FindBagItem(pItem->GetID()) != nullptr;
        if (bHeld || g_objHero.GetItemAmount() < CHero::BAG_ITEM_LIMIT) {
            g_objHero.AddBagItem(std::move(pItem));
            return;
        }
        LogMsg("booth: bag full, item %u kept apart", static_cast<unsigned>(pItem->GetID()));
        g_objHero.AddItem2(std::move(pItem));
    }
    CPhantling* FindOwnPhantling(std::uint32_t id) override { return g_objHero.GetPhantling(id); }
    std::unique_ptr<CPhantling> TakeOwnPhantling(std::uint32_t id) override {
        return g_objHero.DelPhantling(id, false);
    }
    // The list replaces a Phantling of the same id, so it is held once.
    void ReturnPhantling(std::unique_ptr<CPhantling> pPhantling) override {
        g_objHero.AddPhantling(std::move(pPhantling));
    }
    bool GoToBoothRole(std::uint32_t idBooth) override {
        CRole* pRole = FindRoleById(idBooth);
        if (pRole == nullptr)
            return false;
        g_objHero.GoToRole(pRole);
        return true;
    }
    const char* GetHeroName() override { return g_objHero.GetName(); }
    void SetHeroBoothCry(const char* pszText) override { g_objHero.SetBoothCry(pszText); }
    const char* GetRoleName(std::uint32_t idRole) override {
        CRole* pRole = FindRoleById(idRole);
        return pRole != nullptr ? pRole->GetName() : nullptr;
    }
    int GetBagItemAmount() override { return g_objHero.GetItemAmount(); }
    std::uint64_t GetMoney() override { return g_objHero.GetMoney(); }
    std::uint64_t GetEmoney() override { return g_objHero.GetEmoney(); }
    void SetMoney(std::uint64_t u64Money) override { g_objHero.SetMoney(u64Money); }
    void SetEmoney(std::uint64_t u64Emoney) override { g_objHero.SetEmoney(u64Emoney); }
};

CHeroBoothHost g_heroBoothHost;

} // namespace

void CHero::InstallBoothHost(bool bInstall) {
    SetBoothHost(bInstall ? &g_heroBoothHost : nullptr);
}
