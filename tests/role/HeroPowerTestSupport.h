#pragma once
// The hero at level 50 with its weapon position set and an empty extended
// role data: its combat power, and the item values it asks the server for.
#include "HeroPeerSupport.h"

#include "battle/Battle.h"
#include "feature/BattleGrave.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "network/msg/MsgFightPower.h"
#include "role/RoleBattleView.h"

#include <memory>
#include <vector>

namespace roletest {

class HeroPowerTest : public HeroPeerTest {
protected:
    HeroPowerTest() {
        RoleDataExQuery()->Clear();
        g_objHero.SetLevel(50);
        g_objHero.SetActiveWeaponPos(4);
    }
    ~HeroPowerTest() override {
        RoleDataExQuery()->Clear();
        if (m_bViewInstalled)
            SetRoleBattleView(QueryDefaultBattle());
        if (CBattleGrave* pGrave = g_objHero.GetBattleGrave())
            pGrave->Reset();
    }

    static std::unique_ptr<CItem> Item(OBJID id, std::uint32_t type, std::uint8_t gem1 = 0,
                                       std::uint8_t gem2 = 0, std::uint32_t plus = 0,
                                       std::uint16_t durability = 100) {
        auto item = std::make_unique<CItem>();
        item->m_id = id;
        item->m_idType = type;
        item->m_ucGem[0] = gem1;
        item->m_ucGem[1] = gem2;
        item->m_dwAddition = plus * 10000;
        item->m_usDurability = durability;
        return item;
    }
    // The next better type is known and within the hero's level: the item is
    // up to date. Planted: the level each case needs on either side of the
    // hero's, which no shipped grade asks.
    static void KnownUpgrade(std::uint32_t type, std::uint8_t level) {
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, type + 10,
                                     CRoleRecord().PutU8(ITEMTYPE_REQ_LEVEL, level));
    }
    // A Phantling of that score (hundredths); one in the battle grave
    // counts only while a battle is shown, so the fixture shows one.
    void AddPhantling(OBJID id, std::uint32_t score, bool bGrave = false) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_nBaseScore = score;
        if (bGrave) {
            if (!m_bViewInstalled) {
                SetRoleBattleView(&m_shownBattle);
                m_bViewInstalled = true;
            }
            g_objHero.GetBattleGrave()->AddPhantling(id, true, 0, 0);
        }
        g_objHero.AddPhantling(std::move(p));
    }
    struct SShownBattle : IRoleBattleView {
        bool IsActive() const override { return true; }
    };
    SShownBattle m_shownBattle;
    bool m_bViewInstalled = false;
};

} // namespace roletest
