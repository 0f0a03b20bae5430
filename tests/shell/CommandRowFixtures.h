/*
 * Gives command row tests a live main dialog and ways to see what a command did. A test dispatches
 * a command number to the dialog, then reads the outcome from the last chat line, the message box,
 * the posted UI commands or the records that reached the test peer. Some fixtures take their setup
 * from InGameDlg or PeerLinkedDlg, four share the PeerRows constructor, and two open the dialog in
 * SetUp. The hero, player set, role data and text data are global, so each destructor must undo
 * what its rows changed, or the next test inherits it.
 */
#pragma once
// What the command row tests (<area>RowsTest.cpp) stand on: the main dialog
// in game with the test peer where the rows send records, the state each
// fixture puts back, and the helpers that read what the rows did.
#include "PeerWindowsFixture.h"
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "browser/Browser.h"
#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "feature/AccountGuard.h"
#include "feature/Anagenesis.h"
#include "feature/BattleGrave.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/CaptureCage.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/FamilyData.h"
#include "feature/FriendList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/LeaveWordList.h"
#include "feature/NewAuction.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "feature/PhantlingBag.h"
#include "feature/PointReset.h"
#include "feature/Safeguard.h"
#include "feature/Shop.h"
#include "feature/SynData.h"
#include "feature/TeacherData.h"
#include "feature/TeamData.h"
#include "feature/Trade.h"
#include "feature/TrainingGround.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/RideSwordFly.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/SetupIni.h"
#include "shell/ShellTrace.h"
#include "support/PlaceholderTexts.h"
#include "support/SentRecords.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "tessary/ITessary.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTypes.h"
#include "ui/chat/VentickSink.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/AwardStage.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testshell {

inline constexpr OBJID kBattleStageHero = 1000888;

class BattleStageRows : public testshell::InGameDlg {
protected:
    BattleStageRows() : InGameDlg(kBattleStageHero, 900000) {}
    // A derived destructor body runs before the base destructor, so the battle, team and award
    // stage are put back while the InGameDlg part of the fixture still exists.
    ~BattleStageRows() override {
        QueryDefaultBattle()->Reset();
        // The factory is set through a free function, not held by the fixture, so one installed by
        // a row would otherwise stay in place for later tests.
        SetBattleMapFactory(nullptr);
        g_objHero.DeleteTeamMembers();
        CAwardStage::GetInstance().End();
    }

    CDlgMainButtons& Buttons() { return m_pDlg->m_dlgMainButtons; }
    CMyYvDialog& Window(unsigned nDialogId) {
        return *m_pDlg->m_dlgGameInterface.GetWindow(nDialogId);
    }
    // A fighter of the running battle.
    static void AddStageFighter(OBJID id, int nType, int nCamp, int x) {
        AddBattleFighter(id, nType, nCamp, x);
    }
};

inline constexpr OBJID kObservedRowsHero = 1000777;
inline constexpr std::uint16_t kObservedInfoType = 1126;

class ObservedPhantlingRows : public testshell::InGameDlg {
protected:
    ObservedPhantlingRows() : InGameDlg(kObservedRowsHero, 700000) {}
    ~ObservedPhantlingRows() override {
        g_objHero.SetPublishText("");
        VentickSink().ClearAll();
        VentickSink().SetPendingName("");
        // GetOtherPet returns a pointer that is checked here, so the cleanup also works for a hero
        // without that cache.
        if (COtherPet* pPets = g_objHero.GetOtherPet())
            pPets->Clear();
        g_objHero.ClearObservedPhantlings(1);
    }

    CDlgPhantlingHost& Host() { return m_pDlg->m_dlgGameInterface.m_CDlgPhantlingHost; }
    bool BoxUp(int nKind) { return m_pDlg->m_dlgMsgBox.IsShowingKind(nKind); }
    std::string BoxText() { return m_pDlg->m_dlgMsgBox.Text().GetWindowText(); }

    // The description of another player's Phantling as the cache keeps it.
    static void CacheObservedDescription(std::uint32_t id, std::uint32_t idType, int nLevel,
                                         std::uint32_t dwTime = 1) {
        // Needs a hero whose GetOtherPet is not null, since the result is used unchecked below.
        // Ownership passes to the cache with the move, so p must not be used afterwards. Life is
        // fixed at 50; a row that cares about the cache time passes its own dwTime.
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idType = idType;
        p->SetLife(50);
        p->m_nLevel = static_cast<std::uint32_t>(nLevel);
        g_objHero.GetOtherPet()->AddPhantling(std::move(p), dwTime);
    }
    static std::unique_ptr<CPhantling> MakeObservedPhantling(std::uint32_t id,
                                                             std::uint32_t idType) {
        // Only the id and the type are set; everything else keeps what the CPhantling constructor
        // gives it. The caller owns the result until it moves it on.
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idType = idType;
        return p;
    }
};

class FeatureAnswerRows : public testshell::PeerLinkedDlg {
protected:
    static constexpr OBJID kAnswerRowsHero = 1000555;

    FeatureAnswerRows() : PeerLinkedDlg(kAnswerRowsHero, 800000) {}
    ~FeatureAnswerRows() override {
        g_objHero.ClearPhantlings();
        g_objHero.GetTrade().Reset();
        if (CNewAuction* pAuction = g_objHero.GetNewAuction())
            pAuction->Reset();
        // The last result is overwritten with a value-initialised one, so a row that expects no
        // earlier answer does not see the previous test's.
        g_objHero.GetPointReset().SetLastResult(SPointResetResult{});
        g_objHero.GetPhantlingBag().Reset();
        RoleDataExQuery()->Clear();
        // Has to stay ahead of InitWeaponSkills below, which leaves the hero without proficiency
        // only once the weapon kinds are gone from the role data.
        RoleDataQuery()->Clear();
        // No weapon kinds are left: the hero keeps no proficiency.
        g_objHero.InitWeaponSkills();
    }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CMyYvDialog& Win(unsigned nDialogId) { return *Gi().GetWindow(nDialogId); }
    // 5 shows the window and 0 hides it. The id must name a window the game interface has, because
    // Win dereferences the lookup without a check.
    void Show(unsigned nDialogId, bool bShow) { Win(nDialogId).ShowDialog(bShow ? 5 : 0); }
    static std::pair<std::string, int> AnswerRowsLastLine() { return testshell::LastChatLine(); }

    // The UI commands the row posted, in order, without running them.
    std::vector<int> AnswerRowsPosted(std::uint32_t nCmd, int nArg) {
        // PostedBy gives pairs of command and argument; only the command is kept here. A command
        // posted twice appears twice, so the result can be compared for order and count alike.
        std::vector<int> ids;
        for (const auto& [nPosted, nArgPosted] : PostedBy(nCmd, nArg))
            ids.push_back(nPosted);
        return ids;
    }
};

// A role of the player set; the set owns it.
inline CPlayer* AnswerRowsAddRole(OBJID id) {
    auto* pRole = new CPlayer;
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer. After a failure the function carries on and still returns
    // the role.
    EXPECT_TRUE(pRole->CreateAt(1001, 1, id, nullptr));
    pRole->SetPos(4, 4);
    EXPECT_TRUE(g_objPlayerSet.AddPlayer(pRole));
    // The pointer is for looking at the role and stays valid only as long as the set keeps it; the
    // caller must not delete it while the set holds it.
    return pRole;
}

inline void AnswerRowsDeleteRole(CPlayer* p) {
    // Deletes the object without telling g_objPlayerSet, so a role that is still in the set must
    // not be passed. Null does nothing.
    delete p;
}

class FeatureTableRows : public testshell::PeerLinkedDlg {
protected:
    FeatureTableRows() : PeerLinkedDlg(1000555, 600000) {}
    ~FeatureTableRows() override {
        g_objHero.GetCaptureCage().Reset();
        g_objHero.GetLeaveWordList().SetCurrent("", "");
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CMyYvDialog& Win(unsigned nDialogId) { return *Gi().GetWindow(nDialogId); }
    bool BoxUp(int nKind) { return m_pDlg->m_dlgMsgBox.IsShowingKind(nKind); }
    std::string BoxText() { return m_pDlg->m_dlgMsgBox.Text().GetWindowText(); }
    void NoBox() { m_pDlg->m_dlgMsgBox.ShowDialog(0); }
    // Runs the row and lets the UI commands it posted arrive unhandled.
    void Run(std::uint32_t nCmd, int nArg) {
        m_pDlg->DispatchCommand(nCmd, nArg);
        // Pumping repeats until a pass handles nothing, because handling one message can post
        // another. When Run returns, the queue is empty and nothing is left to arrive during the
        // next row.
        while (plat::window::PumpMessages() > 0) {
        }
    }
};

class FeatureRowsTest : public testshell::InGameDlg {
protected:
    FeatureRowsTest() : InGameDlg(1000888, 700000) {}

    bool Shown(unsigned nDialogId) {
        return m_pDlg->m_dlgGameInterface.GetWindow(nDialogId)->IsWindowVisible();
    }
    void Show(unsigned nDialogId, bool bShow) {
        m_pDlg->m_dlgGameInterface.GetWindow(nDialogId)->ShowDialog(bShow ? 5 : 0);
    }
    // The last chat line's text and channel, or empty.
    static std::pair<std::string, int> FeatureLastLine() { return testshell::LastChatLine(); }
    // Runs the command and returns the UI commands it posted, in order,
    // without letting the main dialog run them; the dialog base's notice
    // of a window change is left out.
    std::vector<std::pair<int, int>> PostedBy(std::uint32_t nCmd, int nArg) {
        // The dispatch runs inside the callback, so only commands posted while CatchPosted is
        // calling it belong to this row.
        return CatchPosted([&] { m_pDlg->DispatchCommand(nCmd, nArg); });
    }
};

class HeroInfoRowsTest : public testshell::PeerLinkedDlg {
protected:
    static constexpr OBJID kHeroInfoHero = 1000999;

    HeroInfoRowsTest() : PeerLinkedDlg(kHeroInfoHero, 800000) {}
    ~HeroInfoRowsTest() override {
        // Phantlings at hand and those away are cleared by separate calls, and a row may have
        // filled either.
        g_objHero.ClearPhantlings();
        g_objHero.ClearAwayPhantlings();
    }
    CDlgGameInterface& Ui() { return m_pDlg->m_dlgGameInterface; }
    CMyYvDialog& Window(unsigned nId) { return *Ui().GetWindow(nId); }
    static CPhantling& OwnPhantling(OBJID id, std::uint16_t usPosition = 0) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_usPosition = usPosition;
        // Taken before the move, since p is null afterwards. Moving a unique_ptr leaves the object
        // where it is, so the reference is good for as long as the hero keeps this Phantling.
        CPhantling& ref = *p;
        g_objHero.AddPhantling(std::move(p));
        return ref;
    }
    static std::string HeroInfoLastLine() { return testshell::LastChatText(); }
};

// The main dialog in game on the small field, with the test peer as the
// server: what the row fixtures below stand on. Each fixture puts back the
// state its rows change between CloseGame and LeaveGame.
class PeerRows : public ::testing::Test {
protected:
    // bBattleOff: the default battle is made inactive before the dialog is.
    PeerRows(OBJID idHero, unsigned nClockStart, bool bBattleOff) : m_clock(nClockStart) {
        // PeerRows has no destructor of its own to undo this constructor. Each derived destructor
        // must call CloseGame, ClearHero and LeaveGame in that order, with its own cleanup between
        // them; otherwise the hooks and the global state stay behind.
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        if (bBattleOff)
            QueryDefaultBattle()->SetActive(false);
        m_pDlg = std::make_unique<COrlentDlg>();
        // ASSERT cannot be used in a constructor, so a failed Create is reported but the steps
        // below still run.
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        testsupport::EnterSmallFieldStage();
        // The reset comes before the id and positions, so nothing it clears can wipe them.
        // Position and synced position start out equal at (1, 1).
        g_objHero.Reset();
        g_objHero.SetID(idHero);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        g_objChatMsgList.Clear();
        // Connecting comes last, when the hero already has its id and place. The connection uses
        // m_peer, which is why CloseGame destroys the network while the members are still alive.
        peer::ConnectNetwork(m_peer);
    }
    // The players in view, the dialog and the connection go.
    void CloseGame() {
        // After this call m_pDlg is null, so Ui and anything else that goes through the dialog
        // must not be used in the rest of a derived destructor.
        g_objPlayerSet.DelAllPlayer(0);
        m_pDlg.reset();
        g_objNetwork.Destroy();
    }
    // The hero back to no one, and no chat lines.
    static void ClearHero() {
        g_objHero.Reset();
        g_objHero.SetID(0);
        g_objChatMsgList.Clear();
    }
    // Off the small field, back at the login screen, without the hooks.
    static void LeaveGame() {
        testsupport::LeaveSmallFieldStage();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        // The hooks were the first thing installed and are the last to go, so the steps before
        // this one still run with them in place.
        RemoveGameHooks();
    }
    std::vector<peer::Record> Sent() { return testsupport::SentRecords(m_peer); }
    CDlgGameInterface& Ui() { return m_pDlg->m_dlgGameInterface; }

    // Members are built in this order and destroyed in reverse: the working directory and the
    // clock exist before the constructor body creates the dialog, and outlive the dialog and the
    // peer.
    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock;
    peer::GamePeer m_peer;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

class BoxRows : public PeerRows {
protected:
    static constexpr OBJID kHeroId = 1000888;
    static constexpr OBJID kPhantlingId = 70000077;
    static constexpr OBJID kItemId = 501;
    static constexpr OBJID kPlayerId = 1000999;

    BoxRows() : PeerRows(kHeroId, 700000, true) {}
    ~BoxRows() override {
        CloseGame();
        g_objHero.ClearPhantlings();
        g_objHero.GetBooth().Close();
        g_objHero.GetSynData().Reset();
        g_objHero.ClearPublishRecords();
        g_objHero.SetSyndicateId(0);
        g_objHero.SetMoney(0);
        g_objHero.SetEmoney(0);
        RoleDataExQuery()->Clear();
        ClearHero();
        // The constructor turned the default battle off for these rows; it is turned off again in
        // case a row made it active.
        QueryDefaultBattle()->SetActive(false);
        GameDataSetQuery()->Clear();
        LeaveGame();
    }
    static std::string LastLine() { return testshell::LastChatText(); }
    // The first string of a record's list at `offset`.
    static std::string ListString(const peer::Record& rec, std::size_t offset) {
        // A count byte sits at offset, a length byte after it and the text from offset + 2. Both
        // bytes must be present before either is read: with offset 16 the record needs at least 18
        // bytes.
        if (rec.bytes.size() < offset + 2 || rec.Get<std::uint8_t>(offset) == 0)
            return {};
        const std::size_t len = rec.Get<std::uint8_t>(offset + 1);
        // A text of length 5 at offset 16 needs 16 + 2 + 5 = 23 bytes. A cut record gives an empty
        // string just as a missing one does, so an empty result alone does not tell which it was.
        if (rec.bytes.size() < offset + 2 + len)
            return {};
        return std::string(reinterpret_cast<const char*>(rec.bytes.data()) + offset + 2, len);
    }
    static void OwnPhantling() {
        auto p = std::make_unique<CPhantling>();
        p->m_id = kPhantlingId;
        g_objHero.AddPhantling(std::move(p));
    }
    static void PlayerInView() {
        // The player is handed to the set as a raw pointer, and CloseGame empties the set. It
        // stands at (2, 2), diagonally next to the hero at (1, 1). A failed assertion leaves only
        // this helper; the calling test goes on.
        auto* other = new CPlayer;
        other->m_Info.id = kPlayerId;
        other->SetPos(2, 2);
        other->SetSyncPos(2, 2);
        ASSERT_TRUE(g_objPlayerSet.AddPlayer(other));
    }
};

inline constexpr OBJID kShopHeroId = 1000777;
inline constexpr OBJID kShopNpcId = 300;
inline constexpr std::uint32_t kShopGoods = 1000001;
inline constexpr std::uint16_t kShopTypeItem = 1009;
inline constexpr std::uint16_t kShopTypeTrade = 1056;

class ShopTradeRows : public PeerRows {
protected:
    ShopTradeRows() : PeerRows(kShopHeroId, 500000, true) {
        testsupport::PlaceholderTexts({100039u, 100045u, 100083u, 250174u});
        // This text has its own format, so that a row can check the values filled in: with 3 and
        // Herb it reads "at most 3 of Herb".
        GameDataSetQuery()->SetStr(250178, "at most %u of %s");
    }
    ~ShopTradeRows() override {
        CloseGame();
        g_objHero.GetShop().Close();
        g_objHero.GetTrade().Reset();
        ClearHero();
        RoleDataExQuery()->Clear();
        GameDataSetQuery()->Clear();
        LeaveGame();
    }
    static std::string LastLine() { return testshell::LastChatAtChannel(); }
    // The goods' type record: its price in money and in the second currency,
    // and its stack limit.
    static void GoodsType(std::uint32_t dwPrice, std::uint32_t dwPrice2, std::uint8_t ucStack = 0) {
        // Fields not written here keep what a new CRoleRecord holds. The stack limit goes into a
        // single byte, so it can be at most 255, and it is 0 unless the row gives one.
        CRoleRecord record;
        record.PutText(ItemTypeLayout::NAME, "Herb", ItemTypeLayout::NAME_SIZE);
        record.PutU8(ItemTypeLayout::COUNT, ucStack);
        record.PutU32(ItemTypeLayout::PRICE, dwPrice);
        record.PutU32(ItemTypeLayout::PRICE2, dwPrice2);
        record.PutU8(ItemTypeLayout::POSITION, 0);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kShopGoods, record);
    }
    // A bag of n items, ids 55001 on, of another type than the goods.
    static void FillBag(int n) {
        // The bag is emptied first, so it ends with exactly n items whatever an earlier call left.
        // Taking index 0 each time avoids skipping items as the rest move up. With n = 0 the bag
        // is just empty.
        while (g_objHero.GetItemAmount() > 0)
            g_objHero.TakeBagItem(g_objHero.GetItemByIndex(0)->GetID());
        for (int i = 0; i < n; ++i) {
            auto pItem = std::make_unique<CItem>(55001 + i, 2000001);
            // Durability and its maximum are equal, so the two hundreds in the sum below cancel
            // and the sale price is a third of m_dwPrice.
            pItem->m_usDurability = 100;
            pItem->m_usMaxDurability = 100;
            pItem->m_dwPrice = 48; // sells for 100 x 48 / 100 / 3 = 16
            g_objHero.AddBagItem(std::move(pItem));
        }
    }
    void OpenShop() {
        m_pDlg->m_dlgGameInterface.m_CDlgShopSell.ShowDialog(5);
        // A shop opens only with its record (here without goods).
        RoleDataExQuery()->SetRecord(ROLETABLE_SHOP, kShopNpcId, CRoleRecord(ShopLayout::TYPES));
        g_objHero.GetShop().Open(kShopNpcId);
    }
    void DragBagItem(int nIndex) {
        // Value-initialised, so the fields not set here are zero. nIndex is the item's place in
        // the bag, as FillBag put it there.
        SDragInfo info{};
        info.nSrcKind = 3;
        info.nKind = 4;
        info.nSlot = nIndex;
        m_pDlg->m_dragMgr.StartDrag(1, &info);
    }
};

// SocialDecode chooses by these record types where to look for a text. Family records have their
// string list at byte 16 and legion records at byte 24; teacher records are decoded without one.
inline constexpr std::uint16_t kSocialFamilyType = 1312;
inline constexpr std::uint16_t kSocialLegionType = 1107;
inline constexpr std::uint16_t kSocialTeacherType = 1131;
inline constexpr std::size_t kSocialFamilyList = 16;
inline constexpr std::size_t kSocialLegionList = 24;

// What a request carried: its type, action, value and first text.
struct SSocialSent {
    std::uint16_t type = 0;
    int action = 0;
    std::uint32_t value = 0;
    std::string text;
    // Compares all four fields, so a row's whole list of sends can be checked against an expected
    // Sends in one comparison.
    bool operator==(const SSocialSent& o) const {
        return type == o.type && action == o.action && value == o.value && text == o.text;
    }
};

inline std::ostream& operator<<(std::ostream& os, const SSocialSent& s) {
    // GoogleTest prints a mismatch through this operator, which must stay in the type's namespace
    // to be found. A family request reads like {1312 action 5 value 7 "abc"}.
    return os << "{" << s.type << " action " << s.action << " value " << s.value << " \"" << s.text
              << "\"}";
}

// The first string of the record's list at `offset` (a count byte, then a
// length byte and the bytes of each string); empty when there is none.
inline std::string SocialFirstString(const peer::Record& rec, std::size_t offset) {
    // The record must reach at least to the count byte at offset. A count of zero means there is
    // no string, and then no length byte is looked for.
    if (rec.Get<std::uint8_t>(offset) == 0)
        return {};
    const std::size_t n = rec.Get<std::uint8_t>(offset + 1);
    // At offset 16 a length of 5 needs 23 bytes. A shorter record gives a visible marker, not an
    // empty text, so that the comparison in the test fails and shows why.
    if (offset + 2 + n > rec.bytes.size())
        return "<cut>";
    return std::string(rec.bytes.begin() + static_cast<std::ptrdiff_t>(offset + 2),
                       rec.bytes.begin() + static_cast<std::ptrdiff_t>(offset + 2 + n));
}

inline SSocialSent SocialDecode(const peer::Record& rec) {
    SSocialSent s;
    s.type = rec.type;
    // Action and value are read from the same places for every type. A type not handled below
    // comes back with an empty text and no size check.
    s.action = rec.Get<std::uint16_t>(4);
    s.value = rec.Get<std::uint32_t>(8);
    if (rec.type == kSocialFamilyType) {
        s.text = SocialFirstString(rec, kSocialFamilyList);
        // 71 fixed bytes and the count byte make 72 without a string. A string adds its length
        // byte and its text: "abc" gives 71 + 1 + 1 + 3 = 76. The count is looked at again because
        // a listed but empty string still has a length byte, which makes 73.
        EXPECT_EQ(rec.size, s.text.empty() && rec.Get<std::uint8_t>(kSocialFamilyList) == 0
                                ? 72u
                                : 71u + 1u + 1u + s.text.size());
    } else if (rec.type == kSocialLegionType) {
        s.text = SocialFirstString(rec, kSocialLegionList);
        // 31 fixed bytes and the count byte make 32; "abc" gives 31 + 1 + 1 + 3 = 36. An empty
        // text is taken here as no string at all, so no length byte is expected for it.
        EXPECT_EQ(rec.size, 31u + 1u + (s.text.empty() ? 0u : 1u + s.text.size()));
    } else if (rec.type == kSocialTeacherType) {
        EXPECT_EQ(rec.size, 20u);
    }
    return s;
}

class SocialRows : public PeerRows {
protected:
    static constexpr OBJID kHeroId = 1000555;

    SocialRows() : PeerRows(kHeroId, 700000, false) {}
    ~SocialRows() override {
        CloseGame();
        g_objHero.GetSynData().Reset();
        g_objHero.GetTeacherData().Reset();
        ClearHero();
        GameDataSetQuery()->Clear();
        RoleDataExQuery()->Clear();
        LeaveGame();
    }

    // Runs a row and returns what it sent.
    std::vector<SSocialSent> Run(std::uint32_t nCmd, int nArg = 0) {
        m_pDlg->DispatchCommand(nCmd, nArg);
        // Has to come between the dispatch and the read, so that what the row wrote gets from the
        // client's network to the peer. Window messages are not pumped here, so UI commands the
        // row posted stay unhandled.
        g_objNetwork.ProcessNetMsg();
        std::vector<SSocialSent> out;
        for (const peer::Record& rec : m_peer.ReadSentRecords())
            out.push_back(SocialDecode(rec));
        return out;
    }
    static std::string LastLine() { return testshell::LastChatText(); }
    bool Shown(unsigned nId) { return Ui().GetWindow(nId)->IsWindowVisible(); }
    unsigned Refreshes(unsigned nId) { return Ui().GetWindow(nId)->GetRefreshCount(); }
};

using Sends = std::vector<SSocialSent>;

namespace fs = std::filesystem;

class WindowCommands : public ::testing::Test {
protected:
    WindowCommands() { InstallGameHooks(); }
    ~WindowCommands() override {
        // The dialog goes first, before the role data and the GUI manager it worked with are
        // emptied.
        dlg.reset();
        RoleDataQuery()->Clear();
        plat::browser::SetLaunchEnabled(true);
        SetCurrentServerName(nullptr);
        YvGuiMgrQuery()->Reset();
        RemoveGameHooks();
    }
    void SetUp() override {
        // Done in SetUp, not in the constructor, because fatal assertions need a void function. If
        // it fails, GoogleTest skips the test body but still runs the destructor, where resetting
        // a null dlg is harmless.
        ASSERT_NO_FATAL_FAILURE(testshell::OpenMainDlgPastLogin(dlg));
        // Off while a row runs, so that a command for a web page starts no browser; the destructor
        // turns it back on.
        plat::browser::SetLaunchEnabled(false);
    }
    // The key of a posted link text, as the talk message posts it.
    int LinkKey(const std::string& link) {
        std::vector<int> keys;
        // A throwaway window takes the main dialog's place and notes the number that arrives with
        // command 1087, so the real dialog never handles the link. The callback returns 0 for
        // everything else.
        HWND hWnd = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM l) {
            if (msg == WM_MAINCMD && w == 1087)
                keys.push_back(static_cast<int>(l));
            return LRESULT{0};
        });
        HWND hBefore = g_hMainDlgWnd.load();
        g_hMainDlgWnd = hWnd;
        PostMainDlgCmdText(1087, link);
        // The post is only delivered by pumping, so this must finish before the handle is put back
        // and the window destroyed. The callback also writes to the local keys, which must still
        // exist then.
        while (plat::window::PumpMessages() > 0) {
        }
        g_hMainDlgWnd = hBefore;
        DestroyWindow(hWnd);
        // The first key is returned, or -1 when no such command arrived.
        return keys.empty() ? -1 : keys[0];
    }

    testsupport::TempCwd cwd;
    std::unique_ptr<COrlentDlg> dlg;
};

// The hero's window rows in the game, on the small field, with the test peer
// as the server.
class HeroRows : public PeerRows {
protected:
    static constexpr OBJID kHeroId = 1000777;
    static constexpr OBJID kPhantlingId = 70000011;

    HeroRows() : PeerRows(kHeroId, 500000, false) {}
    ~HeroRows() override {
        CloseGame();
        g_objHero.ClearPhantlings();
        ClearHero();
        RoleDataExQuery()->Clear();
        LeaveGame();
    }
    static void PlaceHero(int x, int y) {
        // Both positions are set together, as in the PeerRows constructor, so the hero has no
        // difference between where it is and where it was last synced.
        g_objHero.SetPos(x, y);
        g_objHero.SetSyncPos(x, y);
    }
    // The last chat line's text and channel, or empty.
    static std::pair<std::string, int> LastLine() { return testshell::LastChatLine(); }
    CPhantling& OwnPhantling() {
        auto p = std::make_unique<CPhantling>();
        p->m_id = kPhantlingId;
        CPhantling& ref = *p;
        g_objHero.AddPhantling(std::move(p));
        return ref;
    }
    void Drag(int nSrcKind, int nSlot) {
        // Unlike ShopTradeRows::DragBagItem, the source kind is the caller's choice and nKind
        // stays zero.
        SDragInfo info{};
        info.nSrcKind = nSrcKind;
        info.nSlot = nSlot;
        m_pDlg->m_dragMgr.StartDrag(1, &info);
    }
};

using peer::GamePeer;

inline constexpr OBJID kAutoRunHero = 1000123;

class AutoRunCommands : public ::testing::Test {
protected:
    AutoRunCommands() { InstallGameHooks(); }
    ~AutoRunCommands() override {
        QueryAutoRun().Reset();
        dlg.reset();
        g_objNetwork.Destroy();
        g_objHero.Reset();
        // The seek destination and the seek lock are put back by hand after the reset, so that no
        // later test starts with a hero still on its way.
        g_objHero.SetSeekDestination(-1, 0, 0);
        g_objHero.SetSeekLock(false);
        // The hero's reset keeps the mini map's target.
        g_objHero.GetMiniMap().ClearTarget();
        RoleDataQuery()->Clear();
        plat::effect3d::Reset();
        RemoveGameHooks();
    }
    void SetUp() override {
        // Cleared here as well as in the destructor, so a test starts without 3D effects whatever
        // ran before it.
        plat::effect3d::Reset();
        g_objHero.Reset();
        g_objHero.SetID(kAutoRunHero);
        ASSERT_NO_FATAL_FAILURE(testshell::OpenMainDlgPastLogin(dlg));
        ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
        // Set once the dialog is open. Command 4023 now only adds to arrivals, so a test can count
        // how often it came. The callback holds this, which is fine because the destructor resets
        // dlg while the fixture still exists.
        dlg->SetCommand(4023, [this](int) { ++arrivals; });
    }
    void MakeLeader() {
        // The hero's own id goes in first and 1000124 second. The assertion confirms that the hero
        // is then the leader, so a row does not go on with the wrong role unnoticed.
        g_objHero.AddTeamMember(kAutoRunHero);
        g_objHero.AddTeamMember(kAutoRunHero + 1);
        ASSERT_TRUE(g_objHero.IsTeamLeader());
    }
    // The team destinations the client wrote (type 1023 action 23).
    std::vector<std::pair<int, int>> SentDestinations() {
        // Gets pending writes to the peer before it reads them. Each match gives the two 16-bit
        // numbers at bytes 12 and 14 as a pair, in the order sent; other records are skipped.
        g_objNetwork.ProcessNetMsg();
        std::vector<std::pair<int, int>> out;
        for (const peer::Record& rec : peer.ReadSentRecords())
            if (rec.type == 1023 && rec.Get<std::uint16_t>(4) == 23)
                out.emplace_back(rec.Get<std::uint16_t>(12), rec.Get<std::uint16_t>(14));
        return out;
    }
    bool Marked(const char* pszName) const { return dlg->m_effectSet.HasEffect(pszName); }
    void Pending(POINT pt, const char* pszName) {
        // Writes the three seek fields straight into the dialog, so a test can start with a seek
        // already pending without running the command that would set it up.
        dlg->m_bSeekPending = true;
        dlg->m_ptSeek = pt;
        dlg->m_strSeekName = pszName;
    }

    testsupport::TempCwd cwd;
    testsupport::ManualClock clock{300000};
    GamePeer peer;
    std::unique_ptr<COrlentDlg> dlg;
    int arrivals = 0;
};

} // namespace testshell
