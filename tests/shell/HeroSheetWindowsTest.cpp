// The hero's character windows played as a person does: the attribute
// sheet opened by the server's window request, its title window with pages,
// wearing and hiding, and the view of another player's equipment opened by
// the observe pick. Requests are checked where the loopback peer receives
// them; the clock is the manual one.
#include "PeerWindowsFixture.h"
#include "ui/base/ItemTypes.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/HeroBless.h"
#include "feature/Item.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "network/msg/MsgName.h"
#include "peer/ActionRecord.h"
#include "peer/GamePeer.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "support/ListRecords.h"
#include "ui/main/DlgEquipView.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgHeroAttribute.h"
#include "ui/main/DlgTitle.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace herosheet {

constexpr OBJID kSheetHero = 1000881;
constexpr OBJID kObserved = 1000882;
// SentRecords keeps only requests of these three types; a test for another type has to add its
// layout there.
constexpr std::uint16_t kTitleType = 1130;
constexpr std::uint16_t kExpBallType = 2055;
constexpr std::uint16_t kObserveType = 1164;

// One request as the peer read it: its type and three fields.
struct SentRequest {
    std::uint16_t type;
    std::uint32_t a;
    std::uint32_t b;
    std::uint32_t c;
    // Memberwise equality lets whole vectors be compared, so an extra, missing or reordered
    // request fails a test.
    bool operator==(const SentRequest&) const = default;
};

// Seeds the texts and title records, opens windows through server records or clicks, and reads
// back what the windows sent. The hero, the role data and the windows are globals, so the
// destructor has to undo what the tests leave on them.
class HeroSheetWindows : public testshell::PeerWindows {
protected:
    HeroSheetWindows()
        : PeerWindows(kSheetHero, 500000,
                      {{200251, "Sword School"},
                       {200252, "Bow School"},
                       {201179, "School: %s%s"},
                       {201223, "full"},
                       {201224, "%d left"},
                       {201286, "unknown"},
                       {201166, "Level %.2f"},
                       {201164, "%s"},
                       {250063, "none worn"},
                       {250065, "worn already"},
                       {160401, "no crystal"},
                       {160403, "not here"},
                       {250002, "Fire"},
                       {251410, "Element %s"},
                       {251411, "Tip %s"},
                       {251370, "Legion %s"},
                       {10075, "none"},
                       {160190, "Power %u"}}) {
        // Title n gets the name "Title" and the description "About" followed by n; n is also the
        // bit of that title in the mask given to SetTitles.
        for (std::uint32_t id = 0; id < 8; ++id)
            RoleDataQuery()->SetRecord(ROLETABLE_TITLE, id,
                                       CRoleRecord()
                                           .PutText(TitleLayout::NAME, "Title" + std::to_string(id),
                                                    TitleLayout::NAME_SIZE)
                                           .PutText(TitleLayout::DESCRIPTION,
                                                    "About" + std::to_string(id),
                                                    TitleLayout::DESCRIPTION_SIZE));
        // The property title has its own table, keyed by category: record 3 is the one that
        // PropertyTitle switches on.
        RoleDataQuery()->SetRecord(
            ROLETABLE_RECORD_TITLE, 3,
            CRoleRecord()
                .PutText(TitleLayout::NAME, "Brave", TitleLayout::NAME_SIZE)
                .PutText(TitleLayout::DESCRIPTION, "Won by valour", TitleLayout::DESCRIPTION_SIZE));
        g_objHero.SetName("Hero");
        g_objHero.SetLevel(30);
    }
    ~HeroSheetWindows() override {
        // The windows are closed first, while the hero still has the state they show; the hero's
        // titles, crystal, equipment and family are cleared after that.
        for (unsigned id : {317u, 289u, 258u})
            Gi().GetWindow(id)->ShowDialog(0);
        g_objHero.ClearTitles();
        g_objHero.SetTitle(0);
        g_objHero.SetExpCrystal(0);
        g_objHero.GetDummy(0).ClearEquipment();
        g_objHero.ResetFamily();
    }
    CDlgHeroAttribute& Sheet() { return Gi().m_CDlgHeroAttribute; }
    CDlgTitle& Titles() { return Gi().m_CDlgTitle; }
    CDlgEquipView& View() { return Gi().m_CDlgEquipView; }

    // The requests of the three types the windows send, in order.
    std::vector<SentRequest> SentRecords() {
        // Both queues are worked off before reading. Reading also consumes the requests: a bare
        // call in a test throws away what was sent so far, so that the next call returns only what
        // follows.
        Pump();
        g_objNetwork.ProcessNetMsg();
        std::vector<SentRequest> out;
        for (const peer::Record& r : m_peer.ReadSentRecords()) {
            // The field offsets are 4, 8 and 12 for each type, but the widths differ: the title
            // request has a 16-bit third field, the crystal request a 16-bit second one and the
            // observe request an 8-bit second one. Reading them wider would take in neighbouring
            // bytes.
            if (r.type == kTitleType)
                out.push_back({r.type, r.Get<std::uint32_t>(4), r.Get<std::uint32_t>(8),
                               r.Get<std::uint16_t>(12)});
            else if (r.type == kExpBallType)
                out.push_back({r.type, r.Get<std::uint32_t>(4), r.Get<std::uint16_t>(8),
                               r.Get<std::uint32_t>(12)});
            else if (r.type == kObserveType)
                out.push_back({r.type, r.Get<std::uint32_t>(4), r.Get<std::uint8_t>(8),
                               r.Get<std::uint32_t>(12)});
        }
        return out;
    }
    static POINT CentreOf(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    // Packs the point as a mouse message carries it, with x in the low word and y in the high
    // word; the casts cut each to 16 bits.
    static LPARAM At(POINT pt) {
        return MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
    }
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId) { Click(dlg, nCtrlId); }
    // A press on a row of the title list.
    void ChooseRow(int nRow) {
        CMyYvList& list = Titles().GetList();
        RECT rc{};
        // A row that is not on the current page fails here. The assertion leaves only this helper,
        // so the calling test goes on without a new choice.
        ASSERT_TRUE(list.GetItemRect(nRow, rc)) << nRow;
        RECT rcList{};
        list.GetWindowRect(rcList);
        // The row's rectangle is relative to the list, so the list's own corner is added to the
        // row's middle. With the list at x 100 and a row from 10 to 50, the press falls at x 130.
        const POINT pt{rcList.left + (rc.left + rc.right) / 2,
                       rcList.top + (rc.top + rc.bottom) / 2};
        // The sheet is open as well, so the title window is raised before the press to be the one
        // that receives it.
        Titles().BringWindowToTop();
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, At(pt));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, At(pt));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, At(pt));
        Pump();
    }
    std::vector<std::string> Rows() { return testshell::ListRows(Titles().GetList()); }
    // The hero's property values give the property title "Brave" (category
    // 3 above 200) or none.
    static void PropertyTitle(bool bHas) {
        // The categories count from 1 and the array from 0, so category 3 is values[2]; 300 lies
        // above the needed 200.
        std::uint16_t values[TITLE_CATEGORY_AMOUNT] = {};
        values[2] = bHas ? 300 : 0;
        g_objHero.SetTitleRecord(values);
        // The text is worked out only when a title is given. Calling this with false after true
        // does not take the title away again, which is why tests order their cases with false
        // first.
        if (bHas)
            g_objHero.UpdateTitleText();
    }
    // The server's window request for the sheet: 1010 action 126, kind 13
    // with its flag.
    void OpenSheetAsTheServerAsks() {
        // The wait ends as soon as the sheet is visible. With the sheet already open it would end
        // before the record was handled, so callers close it between two openings.
        Serve(1010, peer::ActionPayload(kSheetHero, 126, 10013),
              [&] { return Sheet().IsWindowVisible(); });
    }
    static std::string LastLine() { return testshell::LastChatText(); }
};

// A page holds six rows and the property title takes one of them. Seven owned titles split into
// six and one; with the property title, six owned titles do the same, and "Title5" moves to the
// second page.
TEST_F(HeroSheetWindows, TheTitlePagesPutThePropertyTitleFirst) {
    struct Case {
        const char* what;
        bool bProperty;
        std::uint32_t dwMask; // the titles owned, one bit each
        std::vector<std::string> page0;
        std::vector<std::string> page1; // empty: the next page does not open
    };
    // Without a property title first: once the property values gave one,
    // the hero keeps it.
    const Case cases[] = {
        {"seven without one",
         false,
         0b1111111,
         {"Title0", "Title1", "Title2", "Title3", "Title4", "Title5"},
         {"Title6"}},
        {"a property title and three", true, 0b1011, {"Brave", "Title0", "Title1", "Title3"}, {}},
        {"a property title and six",
         true,
         0b111111,
         {"Brave", "Title0", "Title1", "Title2", "Title3", "Title4"},
         {"Title5"}},
    };
    // The rounds share the hero and the windows: each gives a new mask, opens the title window
    // from the sheet, walks the pages and closes the sheet again.
    for (const Case& c : cases) {
        PropertyTitle(c.bProperty);
        g_objHero.SetTitles(c.dwMask, 5);
        Sheet().ShowDialog(5);
        ClickOn(Sheet(), HEROATTR_TITLE);
        ASSERT_TRUE(Titles().IsWindowVisible()) << c.what;
        EXPECT_EQ(Rows(), c.page0) << c.what;
        ClickOn(Titles(), TITLE_IDC_NEXT);
        if (c.page1.empty()) {
            // Four rows fit on one page, so the next button must leave the page at 0.
            EXPECT_EQ(Titles().GetPage(), 0) << c.what;
        } else {
            EXPECT_EQ(Rows(), c.page1) << c.what;
            ClickOn(Titles(), TITLE_IDC_NEXT);
            EXPECT_EQ(Titles().GetPage(), 1) << c.what << ": no page past the last";
        }
        // Hidden with the sheet, it opens again on its first page.
        Sheet().ShowDialog(0);
        EXPECT_FALSE(Titles().IsWindowVisible()) << c.what;
        EXPECT_EQ(Titles().GetPage(), 0) << c.what;
    }
    // The list was asked of the server once only.
    const std::vector<SentRequest> sent = SentRecords();
    // Three openings, but a single request with action 4.
    const std::vector<SentRequest> titleAsks(1, SentRequest{kTitleType, kSheetHero, 0, 4});
    // Opening the sheet also asks for the crystal's state, so the title requests are picked out
    // before comparing.
    std::vector<SentRequest> asked;
    for (const SentRequest& s : sent)
        if (s.type == kTitleType)
            asked.push_back(s);
    EXPECT_EQ(asked, titleAsks);
}

// The rows are "Brave", "Title0", "Title1" and "Title3". The number sent is not the row: the
// property title goes out as 255, and an owned title as its bit plus one, so row 2, which is title
// 1, goes out as 2.
TEST_F(HeroSheetWindows, WearingAndHidingSendTheTitleNumberOrSayWhyNot) {
    PropertyTitle(true);
    g_objHero.SetTitles(0b1011, 5); // titles 0, 1 and 3
    Sheet().ShowDialog(5);
    ClickOn(Sheet(), HEROATTR_TITLE);
    // Drops the requests caused by opening the two windows, so that only the wear requests are
    // compared below.
    SentRecords();
    ChooseRow(0);
    EXPECT_EQ(Titles().GetCtrl(TITLE_IDC_DESCRIPTION)->GetWindowText(), "Won by valour");
    ClickOn(Titles(), TITLE_IDC_WEAR);
    ChooseRow(2);
    EXPECT_EQ(Titles().GetCtrl(TITLE_IDC_DESCRIPTION)->GetWindowText(), "About1");
    ClickOn(Titles(), TITLE_IDC_WEAR);
    const std::vector<SentRequest> worn = {{kTitleType, kSheetHero, 255, 3},
                                           {kTitleType, kSheetHero, 2, 3}};
    EXPECT_EQ(SentRecords(), worn);

    // The server's answer: the second title is worn.
    peer::Bytes shown(16, 0);
    // The payload starts after the four-byte record header, so its offsets 0, 4 and 8 are the
    // offsets 4, 8 and 12 that SentRecords reads.
    peer::Put<std::uint32_t>(shown, 0, kSheetHero);
    peer::Put<std::uint32_t>(shown, 4, 2);
    peer::Put<std::uint16_t>(shown, 8, 3);
    Serve(kTitleType, shown, [] { return g_objHero.GetTitle() == 2u; });
    // The same row as before, but the hero now wears title number 2, so the button answers with a
    // line of text. The comparison below also proves that this click sent nothing.
    ChooseRow(2);
    ClickOn(Titles(), TITLE_IDC_WEAR);
    EXPECT_EQ(LastLine(), "worn already");
    ClickOn(Titles(), TITLE_IDC_HIDE);
    // Hiding uses the same action 3 with title number 0.
    const std::vector<SentRequest> hidden = {{kTitleType, kSheetHero, 0, 3}};
    EXPECT_EQ(SentRecords(), hidden);
    g_objHero.SetTitle(0);
    // With no title worn there is nothing to hide: the player gets a text and the server no
    // request.
    ClickOn(Titles(), TITLE_IDC_HIDE);
    EXPECT_EQ(LastLine(), "none worn");
    EXPECT_TRUE(SentRecords().empty());
}

TEST_F(HeroSheetWindows, AnOpenTitleWindowCountsTheTitlesDownEachMinute) {
    // Two titles with one minute left each, so a single step brings both to 0.
    g_objHero.SetTitles(0b11, 1);
    Sheet().ShowDialog(5);
    ClickOn(Sheet(), HEROATTR_TITLE);
    Gi().Process(); // the count-down starts
    // Exactly 60000 ms after the start does not count yet; the step needs more than that, and the
    // extra second below supplies it.
    m_clock.Advance(60000);
    Gi().Process();
    EXPECT_EQ(g_objHero.GetTitleValue(0), 1u) << "a whole minute has not passed";
    m_clock.Advance(1000);
    Gi().Process();
    EXPECT_EQ(g_objHero.GetTitleValue(0), 0u);
    EXPECT_EQ(g_objHero.GetTitleValue(1), 0u);
    // A second full minute with the values at 0. They are unsigned, so a further decrement would
    // wrap to a huge number instead of staying at 0.
    m_clock.Advance(61000);
    Gi().Process();
    EXPECT_EQ(g_objHero.GetTitleValue(0), 0u) << "0 stays 0";
}

// The expected schools fit the tens of the profession: 23 gives 200252 and 11 gives 200251, while
// 7 has no school and leaves both the word and the icon empty. The crystal's tip counts what is
// missing up to 10: 3 gives "7 left" and 10 gives "full".
TEST_F(HeroSheetWindows, TheServersWindowRequestOpensTheSheetWithItsRows) {
    struct Case {
        std::uint32_t dwProfession;
        int nCrystal;
        const char* school;
        const char* icon;
        const char* crystalTip;
    };
    const Case cases[] = {
        {23, 10, "School: Bow School", "HeroAttribute_ShooterIcon", "full"},
        {7, 3, "School: ", "", "7 left"},
        {11, -1, "School: Sword School", "HeroAttribute_CombatantIcon", "unknown"},
    };
    for (const Case& c : cases) {
        g_objHero.SetProfession(c.dwProfession);
        // The hero holds the crystal unsigned, so -1 becomes 0xFFFFFFFF, the value that the sheet
        // shows as "unknown".
        g_objHero.SetExpCrystal(static_cast<std::uint32_t>(c.nCrystal));
        OpenSheetAsTheServerAsks();
        EXPECT_EQ(Sheet().TextCtrl(HEROATTR_SCHOOL).GetWindowText(), c.school) << c.dwProfession;
        EXPECT_EQ(Sheet().PictureCtrl(HEROATTR_PROFESSION).GetBackGroundAni(), c.icon);
        EXPECT_EQ(Sheet().GetCtrl(HEROATTR_CRYSTAL)->GetTip(), c.crystalTip) << c.nCrystal;
        EXPECT_FALSE(Sheet().GetCtrl(HEROATTR_NAME)->IsWindowVisible());
        EXPECT_EQ(Sheet().GetCtrl(HEROATTR_NAME)->GetWindowText(), "Hero");
        // Closed so that the next server request really has to open the sheet and fill its rows
        // anew.
        Sheet().ShowDialog(0);
    }
    // Level 255 shows the level alone.
    g_objHero.SetLevel(255);
    OpenSheetAsTheServerAsks();
    EXPECT_EQ(Sheet().TextCtrl(HEROATTR_LEVEL).GetWindowText(), "Level 255.00");
    // Every opening asked the crystal's state.
    int nAsks = 0;
    for (const SentRequest& s : SentRecords())
        nAsks += s == SentRequest{kExpBallType, 0, 9, 0} ? 1 : 0;
    // Three openings in the loop and one for level 255.
    EXPECT_EQ(nAsks, 4);
}

// The family information the server sends at entry makes the hero a member
// of that family: the sheet's family row names it (by the name record), and
// a family position without a text of its own adds no word.
TEST_F(HeroSheetWindows, TheFamilyRowNamesTheFamilyTheServersInformationGives) {
    // The family row takes two words, the family's name and the hero's position. The second stays
    // empty in both checks, which leaves the space at the end of the expected text.
    testshell::SetTexts({{201162, "Family: %s %s"}, {200058, "None"}, {0, ""}});
    OpenSheetAsTheServerAsks();
    EXPECT_EQ(Sheet().TextCtrl(HEROATTR_FAMILY_TEXT).GetWindowText(), "Family: None ");
    Sheet().ShowDialog(0);

    // The family's information and its name come in separate records. Each Serve waits for its own
    // effect on the hero, so the sheet is opened only when both are there.
    Serve(_MSG_FAMILY,
          testsupport::FamilyPayload(1, 7, {"7 Oaks Hero 3 0 52000 1 100 0 1 0 0 0 800"}),
          [] { return g_objHero.GetFamilyData().GetInfo().idFamily == 7; });
    peer::Bytes name(9, 0);
    // The id stands at offset 4 and the action at 8; the list of names is appended directly behind
    // these nine bytes.
    peer::Put<std::uint32_t>(name, 4, 7);
    peer::Put<std::uint8_t>(name, 8, NAMEACT_FAMILY);
    peer::AppendList(name, std::vector<std::string>{"Oaks"});
    Serve(_MSG_NAME, name, [] { return g_objHero.GetFamilyName(7) != nullptr; });
    OpenSheetAsTheServerAsks();
    EXPECT_EQ(Sheet().TextCtrl(HEROATTR_FAMILY_TEXT).GetWindowText(), "Family: Oaks ");
}

TEST_F(HeroSheetWindows, TheHeldTurnButtonTurnsAndRestingOnTheCrystalAsksItsState) {
    OpenSheetAsTheServerAsks();
    SentRecords();
    // The angle is compared as a difference, so the test does not depend on the angle the sheet
    // starts with.
    const float fStart = Sheet().GetTurnAngle();
    const POINT left = CentreOf(*Sheet().GetCtrl(HEROATTR_TURN_LEFT));
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, At(left));
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, At(left));
    // The first pass sees the button held at the starting time and the second sees it a second
    // later, so the turn covers exactly 1000 ms, which is 80 to the left.
    Gi().Process();
    m_clock.Advance(1000);
    Gi().Process();
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, At(left));
    EXPECT_FLOAT_EQ(Sheet().GetTurnAngle(), fStart - 80.0F);

    // Resting 25 s on the crystal asks after more than 10 and 20 seconds.
    const POINT crystal = CentreOf(*Sheet().GetCtrl(HEROATTR_CRYSTAL));
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, At(crystal));
    // The passes fall at 0 to 25 seconds. That is past two waits of more than ten seconds but
    // short of a third, hence two requests; the one from opening the sheet was dropped at the
    // start.
    for (int i = 0; i <= 25; ++i) {
        Gi().Process();
        m_clock.Advance(1000);
    }
    const std::vector<SentRequest> asks(2, SentRequest{kExpBallType, 0, 9, 0});
    EXPECT_EQ(SentRecords(), asks);
    // Reopening keeps the angle.
    Sheet().ShowDialog(0);
    Sheet().ShowDialog(5);
    EXPECT_FLOAT_EQ(Sheet().GetTurnAngle(), fStart - 80.0F);
}

// The same button is clicked in four situations: no crystal in the bag, a crystal in a special
// region, a crystal in an allowed place, and a crystal already waiting on the cursor. Only the
// third sends a request.
TEST_F(HeroSheetWindows, TheCrystalButtonUsesTheBagsCrystalOnTheHero) {
    OpenSheetAsTheServerAsks();
    SentRecords();
    ClickOn(Sheet(), HEROATTR_CRYSTAL);
    EXPECT_EQ(LastLine(), "no crystal");
    auto pCrystal = std::make_unique<CItem>(7001, CDlgHeroAttribute::kCrystalItemType);
    // The bag takes over the item here. A failure stops the test, since the clicks below need a
    // crystal in the bag.
    ASSERT_TRUE(g_objHero.AddBagItem(std::move(pCrystal)));
    g_objHero.SetStatus(ROLESTATUS_SPECIAL_REGION, 0);
    ClickOn(Sheet(), HEROATTR_CRYSTAL);
    EXPECT_EQ(LastLine(), "not here");
    // Takes away the special region, the only obstacle left, so the next click goes through.
    g_objHero.SetStatus(0, 0);
    ClickOn(Sheet(), HEROATTR_CRYSTAL);
    const std::vector<SentRequest> used = {{kExpBallType, kSheetHero, 3, 600}};
    EXPECT_EQ(SentRecords(), used);
    // Using the crystal also puts it on the cursor and marks it in the bag's grid; the cursor's
    // entry is what blocks the next click.
    EXPECT_EQ(g_objHero.GetCursorItem(), 7001u);
    const std::vector<int> marked = {7001};
    EXPECT_EQ(Gi().m_CDlgHeroBag.ItemGrid().GetPutInItems(), marked);
    // While it waits on the cursor a second click does nothing.
    ClickOn(Sheet(), HEROATTR_CRYSTAL);
    EXPECT_TRUE(SentRecords().empty());
    // The fixture's destructor does not clear the cursor, so the test does it itself.
    g_objHero.SetCursorItem(0);
}

// Goes the whole way from the pick to the filled view: the press opens the view and sends the
// observe request, and the server's item and power records then change what the view shows.
TEST_F(HeroSheetWindows, TheObservePickShowsThePlayersItemsAndLabels) {
    testshell::CTestRole* pRole = HoverRole(kObserved, 11);
    pRole->SetName("Mira");
    // Without a legion the label can be filled at once, with the text for none.
    pRole->SetSyndicateId(0);
    // Status 0x20 keeps the player out of the ordinary focus, as the pick
    // wants it.
    pRole->SetStatus(0x20, 0);
    g_objPlayerSet.Process();
    // The observe pick, then a press on the player.
    m_pDlg->DispatchCommand(UICMD_TOGGLE_PLAYER_PICK, 1);
    // The command only switches the pick on; the press and release on the player make the choice.
    m_pDlg->OnLButtonDown(0, POINT{300, 200});
    m_pDlg->OnLButtonUp(0, POINT{300, 200});
    Pump();
    ASSERT_TRUE(View().IsWindowVisible());
    const std::vector<SentRequest> asked = {{kObserveType, kObserved, 2, 0}};
    EXPECT_EQ(SentRecords(), asked);
    EXPECT_EQ(View().Label(CDlgEquipView::IDC_LEGION).GetWindowText(), "Legion none");

    // The server's items: a cap on the head and a two-slot treasure.
    const auto item = [](std::uint32_t id, std::uint32_t type, int pos) {
        // Id, type and position stand at offsets 0, 4 and 14. The bytes not written here stay 0.
        peer::Bytes p(48, 0);
        peer::Put<std::uint32_t>(p, 0, id);
        peer::Put<std::uint32_t>(p, 4, type);
        peer::Put<std::uint8_t>(p, 12, 4);
        peer::Put<std::uint8_t>(p, 13, 1);
        peer::Put<std::uint8_t>(p, 14, static_cast<std::uint8_t>(pos));
        return p;
    };
    // Items are made of their types: the shipped item types.
    LoadItemTables((testsupport::RepoDir() / "data/roledata/items.txt").string());
    // Counted before the item is served and compared with "greater", because the number of redraws
    // for one item is not fixed here.
    const unsigned nFills = View().GetPictureRefreshCount();
    // The item belongs to the observed player, so it must arrive on dummy 0 and not in the hero's
    // own equipment.
    Serve(1008, item(6001, 111001, 1), [&] {
        return g_objHero.GetDummy(0).GetEquipment(CDlgEquipView::POS_HEAD, 0) != nullptr;
    });
    EXPECT_GT(View().GetPictureRefreshCount(), nFills) << "the item redraws the slots";
    // The combat power the server tells of the player.
    peer::Bytes power(60, 0);
    peer::Put<std::uint32_t>(power, 0, kObserved);
    peer::Put<std::uint8_t>(power, 4, 2);
    peer::Put<std::uint32_t>(power, 8, 4321);
    Serve(kObserveType, power,
          [&] { return View().Label(CDlgEquipView::IDC_POWER).GetWindowText() == "Power 4321"; });
    // The item types were loaded into a global table, so they are removed again for the tests that
    // follow.
    RoleDataExQuery()->ClearTable(ROLETABLE_ITEM_TYPE_INFO);
}

// Here the player's look is copied to the dummy directly, without the pick or any server record,
// and ShowTargetPlayer is called after each change of the role.
TEST_F(HeroSheetWindows, TheViewsLabelsFollowTheShownPlayer) {
    testshell::CTestRole* pRole = HoverRole(kObserved, 11);
    pRole->SetSyndicateId(77);
    g_objHero.GetDummy(0).CopyPlayerLook(pRole);
    SentRecords();
    struct Case {
        std::uint32_t dwElement;
        const char* label;
    };
    // A marker text: with an element value of 0 the label must be left as it is, so "before" has
    // to survive the first case. With 35000 the element has a name, which goes into both the label
    // and its tip.
    View().Label(CDlgEquipView::IDC_ELEMENT).SetWindowTextA("before");
    for (const Case& c : {Case{0, "before"}, Case{35000, "Element Fire"}}) {
        pRole->SetFiveElementValue(c.dwElement);
        View().ShowTargetPlayer();
        EXPECT_EQ(View().Label(CDlgEquipView::IDC_ELEMENT).GetWindowText(), c.label);
    }
    EXPECT_EQ(View().Label(CDlgEquipView::IDC_ELEMENT).GetTip(), "Tip Fire");
    EXPECT_EQ(View().GetKeptLegion(), 77u);
    // Player B without a legion, then the legion notice: no legion shows.
    pRole->SetSyndicateId(0);
    View().ShowTargetPlayer();
    // The view had kept legion 77. After the player lost it, the notice must not bring the old
    // legion back.
    m_pDlg->DispatchCommand(UICMD_LEGION_CHANGED, 0);
    EXPECT_EQ(View().Label(CDlgEquipView::IDC_LEGION).GetWindowText(), "Legion none");
}

TEST_F(HeroSheetWindows, TreasuresShowTheirSuitBlocksAndHover) {
    testshell::CTestRole* pRole = HoverRole(kObserved, 11);
    g_objHero.GetDummy(0).CopyPlayerLook(pRole);
    // Suit 900 is given the number 2 in its record, matching the two sub-slots that the treasure
    // below fills.
    RoleDataExQuery()->SetRecord(ROLETABLE_SUIT_PIECES, 900, CRoleRecord().PutU32(0, 2));
    auto* pTreasure = new CItem(6101, 530001);
    // Each bit stands for one sub-slot: 0b0011 fills the first and second, 0b0100 on the other
    // item fills the third. As their bits do not overlap, both items fit on the same position.
    pTreasure->SetStateFlags(0b0011);
    pTreasure->m_idSuit = 900;
    ASSERT_TRUE(g_objHero.GetDummy(0).SetEquipment(CDlgEquipView::POS_TREASURE, pTreasure));
    auto* pSmall = new CItem(6102, 530002);
    pSmall->SetStateFlags(0b0100);
    ASSERT_TRUE(g_objHero.GetDummy(0).SetEquipment(CDlgEquipView::POS_TREASURE, pSmall));
    View().ShowTargetPlayer();
    EXPECT_TRUE(View().SlotPicture(CDlgEquipView::IDC_TREASURE1).HasPicture());
    EXPECT_TRUE(View().SlotPicture(CDlgEquipView::IDC_TREASURE2).HasPicture());
    EXPECT_TRUE(View().SlotPicture(CDlgEquipView::IDC_TREASURE1).TestFgEffect("CompleteTrump"));
    EXPECT_TRUE(View().SlotPicture(CDlgEquipView::IDC_TREASURE2).TestFgEffect("CompleteTrump"));
    // Empties the recorder, so that only the blocks drawn by the next Show are counted.
    plat::gfx::Reset();
    View().Show();
    const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
    RECT rc{};
    View().SlotPicture(CDlgEquipView::IDC_TREASURE2).GetWindowRect(rc);
    int nCovers = 0;
    for (const auto& b : blocks)
        nCovers += b.colour == 0x80000000u && b.x1 == rc.left && b.y1 == rc.top ? 1 : 0;
    EXPECT_EQ(nCovers, 1) << "the second sub-slot is covered, the first not";

    // The mouse over the third treasure: position 9, sub-slot 2.
    const POINT third = CentreOf(View().SlotPicture(CDlgEquipView::IDC_TREASURE3));
    View().BringWindowToTop();
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, At(third));
    int nPos = 0;
    int nIndex = 0;
    EXPECT_TRUE(View().GetHoverSlot(&nPos, &nIndex));
    // The sub-slots count from 0, so the third treasure has index 2, the same as its bit in the
    // state flags.
    EXPECT_EQ(std::make_pair(nPos, nIndex), std::make_pair(9, 2));
}

} // namespace herosheet
