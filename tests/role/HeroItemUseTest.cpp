// Using a bag item: the types kept for a pick with their own cursor, the
// weapons and belts held back while the hero plays a pose, the potions that
// would restore nothing (with the error sound), the placement objects and
// the effect and sound a use shows, checked on the test peer.
#include "HeroPeerSupport.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgItem.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "support/PlaceholderTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace heroitemuse {

constexpr OBJID kItem = 4501;
constexpr OBJID kPhantling = 3101;
constexpr std::uint32_t kPotion = 1000000;    // type position 10
constexpr std::uint32_t kBlade = 500100;      // type position 4
constexpr std::uint32_t kBelt = 160100;       // type position 6
constexpr std::uint32_t kCap = 110100;        // type position 1
constexpr std::uint32_t kPlacement = 3000123; // type position 30
constexpr std::uint32_t kCharm = 2000500;     // kept for a pick (type flag)

class HeroItemUseTest : public roletest::HeroPeerTest {
protected:
    HeroItemUseTest() {
        testsupport::PlaceholderTexts({100030u, 100046u, 10462u, 10463u});
        CRoleRecord charm(400);
        charm.PutU8(ItemTypeLayout::TYPE_FLAGS, ItemTypeLayout::TYPE_FLAG_KEPT);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kCharm, charm);
        g_objHero.SetMaxLife(100);
        g_objHero.SetLife(100);
        plat::sound::Reset();
    }
    ~HeroItemUseTest() override {
        g_objHero.ClearPhantlings();
        g_objHero.m_Info.nAction = 0;
        RoleDataExQuery()->ClearTable(ROLETABLE_ITEM_TYPE_INFO);
        GameDataSetQuery()->Clear();
        g_objChatMsgList.Clear();
        plat::sound::Reset();
    }
    static std::unique_ptr<CItem> Item(std::uint32_t idType, std::uint16_t usLife = 0,
                                       std::uint16_t usMana = 0) {
        auto p = std::make_unique<CItem>(kItem, idType);
        p->m_usDurability = p->m_usMaxDurability = 10;
        p->m_usAttr[0] = usLife;
        p->m_usAttr[1] = usMana;
        return p;
    }
    static CPhantling* AddPhantling(std::uint32_t nLife, std::uint32_t nMaxLife) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = kPhantling;
        p->m_anAttr[0] = nMaxLife;
        p->SetLife(nLife);
        CPhantling* pRaw = p.get();
        g_objHero.AddPhantling(std::move(p));
        return pRaw;
    }
    static std::string LastLine() {
        const SChatReport* p = g_objChatMsgList.GetLast();
        return p != nullptr ? p->text + " @" + std::to_string(p->channel) : "";
    }
};

// What a use sends, says and plays, by the item and the hero's state.
TEST_F(HeroItemUseTest, AUseSendsOrRefusesByTheItemsPositionAndTheHerosState) {
    struct Case {
        const char* what;
        std::uint32_t idType;
        std::uint16_t usLife; // the item's life and mana values
        std::uint16_t usMana;
        int nPose;              // the hero's action code
        int nHeroLife;          // of 100
        int nPhantlingLife;     // of 100; -1: no Phantling
        int nAction;            // the action sent, -1 none
        std::uint32_t dwValue8; // its value at 8
        std::uint32_t dwRole12; // and the role at 12
        std::uint32_t dwData16; // and the data at 16
        const char* pszLine;    // the red line, or ""
        bool bErrorSound;
    };
    const Case cases[] = {
        {"a blade while at rest is worn", kBlade, 0, 0, 0, 100, -1, 5, 1, kHeroId, 4, "", false},
        {"a blade during pose 3 is held back", kBlade, 0, 0, 3, 100, -1, -1, 0, 0, 0,
         "text 100046 @2017", false},
        {"a blade during a walk (110) is worn", kBlade, 0, 0, 110, 100, -1, 5, 1, kHeroId, 4, "",
         false},
        {"a cap during a pose is worn", kCap, 0, 0, 8, 100, -1, 5, 1, kHeroId, 1, "", false},
        {"a life potion for the wounded hero", kPotion, 60, 0, 0, 50, -1, 4, 1, kHeroId, 0, "",
         false},
        {"a life potion for the unhurt hero", kPotion, 60, 0, 0, 100, -1, -1, 0, 0, 0,
         "text 10462 @2017", true},
        {"a life potion for a wounded Phantling", kPotion, 60, 0, 0, 100, 40, 4, 2, kPhantling, 0,
         "", false},
        {"a life potion for an unhurt Phantling", kPotion, 60, 0, 0, 50, 100, -1, 0, 0, 0,
         "text 10462 @2017", true},
        {"a mana potion for the drained hero", kPotion, 0, 30, 0, 100, -1, 4, 1, kHeroId, 0, "",
         false},
        {"a mana potion for a Phantling asks nothing of mana", kPotion, 0, 30, 0, 100, 100, 4, 2,
         kPhantling, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.AddBagItem(Item(c.idType, c.usLife, c.usMana));
        g_objHero.SetActiveWeaponPos(4);
        g_objHero.m_Info.nAction = c.nPose;
        g_objHero.SetLife(c.nHeroLife);
        g_objHero.SetMaxMana(100);
        g_objHero.SetMana(c.usMana != 0 ? 10 : 100);
        if (c.nPhantlingLife >= 0)
            AddPhantling(static_cast<std::uint32_t>(c.nPhantlingLife), 100);
        g_objChatMsgList.Clear();
        plat::sound::Reset();
        Sent();
        const bool bSent = g_objHero.UseItem(kItem, true, c.nPhantlingLife >= 0 ? kPhantling : 0);
        const auto sent = Sent();
        if (c.nAction < 0) {
            EXPECT_FALSE(bSent);
            EXPECT_TRUE(sent.empty());
        } else {
            EXPECT_TRUE(bSent);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, 1009);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kItem);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), c.dwValue8);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(12), c.dwRole12);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(16), c.dwData16);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(24), c.nAction);
        }
        EXPECT_EQ(LastLine(), c.pszLine);
        EXPECT_EQ(plat::sound::Calls("Sound/error.wav").size(), c.bErrorSound ? 1u : 0u);
        g_objHero.TakeBagItem(kItem);
        g_objHero.ClearPhantlings();
    }
}

// The required profession byte is matched as the item tips colour it: 0 or
// the hero's profession tens, so the bag and the battle bar agree.
TEST_F(HeroItemUseTest, TheRequiredProfessionIsTheHerosTens) {
    testsupport::PlaceholderTexts({201291u});
    const std::uint32_t nOldProfession = g_objHero.GetProfession();
    g_objHero.SetProfession(21);
    g_objHero.SetMaxMana(100);
    g_objHero.SetMana(10);
    struct Case {
        std::uint8_t ucReq;
        bool bUsed;
    };
    for (const Case& c :
         {Case{0, true}, Case{2, true}, Case{12, false}, Case{20, false}, Case{1, false}}) {
        SCOPED_TRACE(static_cast<int>(c.ucReq));
        auto p = Item(kPotion, 0, 30);
        p->m_ucReqProfession = c.ucReq;
        g_objHero.AddBagItem(std::move(p));
        g_objChatMsgList.Clear();
        Sent();
        EXPECT_EQ(g_objHero.UseItem(kItem, true, 0), c.bUsed);
        EXPECT_EQ(Sent().size(), c.bUsed ? 1u : 0u);
        EXPECT_EQ(LastLine(), c.bUsed ? "" : "text 201291 @2017");
        g_objHero.TakeBagItem(kItem);
    }
    g_objHero.SetProfession(nOldProfession);
}

// Equipping a weapon or a belt from the bag waits while the hero plays a
// pose; other slots do not.
TEST_F(HeroItemUseTest, WeaponsAndBeltsAreNotChangedDuringAPose) {
    struct Case {
        std::uint32_t idType;
        int nSlot;
        int nPose;
        bool bSent;
    };
    for (const Case& c :
         {Case{kBlade, 4, 1, false}, Case{kBlade, 4, 9, true}, Case{kBelt, 6, 8, false},
          Case{kBelt, 6, 0, true}, Case{kCap, 1, 5, true}}) {
        SCOPED_TRACE(std::to_string(c.idType) + " in pose " + std::to_string(c.nPose));
        g_objHero.AddBagItem(Item(c.idType));
        g_objHero.m_Info.nAction = c.nPose;
        g_objChatMsgList.Clear();
        Sent();
        EXPECT_EQ(g_objHero.EquipItem(c.nSlot, kItem), c.bSent);
        EXPECT_EQ(Sent().size(), c.bSent ? 1u : 0u);
        EXPECT_EQ(LastLine(), c.bSent ? "" : "text 100030 @2017");
        g_objHero.TakeBagItem(kItem);
    }
}

// In the air a worn item may still change, and of the weapons only one of
// the first base type: the shipped blade (a second-hand weapon) and any
// other weapon stay silent; a worn-out weapon of the first base type is
// refused for its durability.
TEST_F(HeroItemUseTest, WhileFlyingOnlyAWeaponOfTheFirstBaseTypeIsTakenUp) {
    constexpr std::uint32_t kShippedBlade = 410010; // Bronze_Blade, type position 5
    constexpr std::uint32_t kOtherWeapon = 510100;  // type position 4, base type 10000
    testsupport::PlaceholderTexts({201689u});
    struct Case {
        const char* what;
        std::uint32_t idType;
        std::uint16_t usDurability;
        int nSlotSent; // -1: nothing sent
        const char* pszLine;
    };
    const Case cases[] = {
        {"the shipped blade", kShippedBlade, 10, -1, ""},
        {"a weapon of another base type", kOtherWeapon, 10, -1, ""},
        {"a weapon of the first base type", kBlade, 10, 4, ""},
        {"a worn-out weapon of the first base type", kBlade, 0, -1, "text 201689 @2017"},
        {"a cap", kCap, 10, 1, ""},
    };
    const DWORD dwStatus = g_objHero.GetStatus(0);
    g_objHero.CRole::SetStatus(0x88000000, 0);
    g_objHero.SetActiveWeaponPos(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CItem> pItem = Item(c.idType);
        pItem->m_usDurability = c.usDurability;
        g_objHero.AddBagItem(std::move(pItem));
        g_objChatMsgList.Clear();
        Sent();
        EXPECT_EQ(g_objHero.UseItem(kItem, true, 0), c.nSlotSent >= 0);
        const auto sent = Sent();
        if (c.nSlotSent < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 5);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(16), static_cast<std::uint32_t>(c.nSlotSent));
        }
        EXPECT_EQ(LastLine(), c.pszLine);
        g_objHero.TakeBagItem(kItem);
    }
    g_objHero.CRole::SetStatus(dwStatus, 0);
}

// A type kept for a pick waits on the cursor: the hero keeps it as its
// special-use item and asks for the pick (UI 4044); a placement object
// starts the preview of its object and is what the placement then names.
// Neither sends anything yet.
TEST_F(HeroItemUseTest, KeptTypesAndPlacementObjectsWaitForThePlayer) {
    g_objHero.AddBagItem(Item(kCharm));
    Sent();
    Commands();
    EXPECT_TRUE(g_objHero.UseItem(kItem, true, 0));
    EXPECT_TRUE(Sent().empty());
    const auto posted = Commands();
    EXPECT_EQ(CountCommand(posted, UICMD_USE_ITEM_PICK), 1);
    EXPECT_EQ(g_objHero.GetSpecialUseItem(), kItem);
    EXPECT_EQ(g_objHero.GetSpecialUseMode(), 1);
    g_objHero.TakeBagItem(kItem);

    g_objHero.AddBagItem(Item(kPlacement));
    EXPECT_TRUE(g_objHero.UseItem(kItem, true, 0));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_objHero.GetPlacementItem(), kItem);
    EXPECT_TRUE(g_objHero.IsPreviewObject());
    g_objHero.ClearPlacementPreview();
    g_objHero.TakeBagItem(kItem);
}

// The use of a type with a use-effect record shows its effect on the hero
// and plays its sound where the hero stands, before the request goes out;
// a record without the flags shows and plays nothing.
TEST_F(HeroItemUseTest, AUseShowsItsEffectAndPlaysItsSound) {
    namespace IL = ItemTypeLayout;
    struct Case {
        std::uint8_t ucFlags;
        bool bEffect;
        bool bSound;
    };
    for (const Case& c : {Case{IL::USE_EFFECT_SHOWN | IL::USE_SOUND_PLAYED, true, true},
                          Case{IL::USE_EFFECT_SHOWN, true, false},
                          Case{IL::USE_SOUND_PLAYED, false, true}, Case{0, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.ucFlags));
        CRoleRecord type(500);
        type.PutU8(IL::USE_FLAGS2, c.ucFlags);
        type.PutText(IL::USE_EFFECT, "potion_glow", IL::USE_EFFECT_SIZE);
        type.PutText(IL::USE_SOUND, "sound/gulp.wav", IL::USE_SOUND_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kPotion, type);
        g_objHero.ClearEffects();
        plat::sound::Reset();
        g_objHero.SetLife(50);
        g_objHero.AddBagItem(Item(kPotion, 60));
        Sent();
        EXPECT_TRUE(g_objHero.UseItem(kItem, true, 0));
        EXPECT_EQ(Sent().size(), 1u);
        EXPECT_EQ(g_objHero.TestEffect("potion_glow") != 0, c.bEffect);
        const auto calls = plat::sound::Calls("sound/gulp.wav");
        ASSERT_EQ(calls.size(), c.bSound ? 1u : 0u);
        if (c.bSound) {
            EXPECT_EQ(calls[0].op, "play3d");
            EXPECT_EQ(calls[0].range, 2000);
        }
        g_objHero.TakeBagItem(kItem);
    }
}

} // namespace heroitemuse
