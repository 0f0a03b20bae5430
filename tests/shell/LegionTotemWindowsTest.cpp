// The legion's Phantling totems and contribution windows in game, driven by
// clicks: the species list with its prices and its registered Phantlings,
// the registration window taking a dragged Phantling, the hero's own
// registrations, and the contribution and rose rankings. Records come from
// the test peer through the program's own handlers; requests are read back
// at the peer.
#include "LegionWindowsFixture.h"

#include "feature/Phantling.h"
#include "feature/PhantlingTotem.h"
#include "feature/SynContribution.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "peer/DemoRecords.h"
#include "roledata/RoleData.h"
#include "shell/ProgramPath.h"
#include "support/TestSupport.h"
#include "ui/base/DragManager.h"
#include "ui/social/DlgCorpsContributeList.h"
#include "ui/social/DlgCorpsContributeRank.h"
#include "ui/social/DlgCorpsTotem.h"
#include "ui/social/DlgTotemList.h"
#include "ui/social/DlgTotemRegister.h"

#include <functional>
#include <iterator>
#include <tuple>

namespace {

constexpr OBJID kTotemHero = 1000711;
// The record types seen at the test peer: 1107 carries legion actions both ways, so LegionSent
// filters on it and SendLegionUntil delivers it; 1106 brings the summary, 1310 a page of species
// and 1309 a page of registered Phantlings.
constexpr std::uint16_t kTotemSynType = 1107;
constexpr std::uint16_t kTotemInfoType = 1106;
constexpr std::uint16_t kTotemSpeciesType = 1310;
constexpr std::uint16_t kTotemEntryType = 1309;
// The constructor names these three species in the Phantling type table; the expected cell and
// title texts are built from those names.
constexpr std::uint32_t kMossback = 3101;
constexpr std::uint32_t kEmberkin = 3102;
constexpr std::uint32_t kGloomfin = 3103;

using TotemSends = std::vector<std::pair<int, std::uint32_t>>;

// One species line as SendSpecies packs it. The level on screen is growth divided by 100, so 250
// reads level 2 and 10000 reads level 100.
struct STotemSpecies {
    std::uint32_t id;
    std::uint32_t count;
    std::uint32_t growth;
    bool bOpened;
};

// The summary values that the tests vary; SendSummary copies them over the defaults of the shared
// legion summary.
struct STotemSummary {
    std::uint16_t usRank = 1000;
    // A species price is counted in units of 10000 of these funds: a price of 500 needs 5000000,
    // so the default 4000000 does not pay for one.
    std::uint64_t funds = 4000000;
    std::uint32_t contributions[4] = {1200, 300, 40, 5}; // financial, exploit, education, Phantling
    // Red first, then white: the rose test sets 1234 and 8 and reads 1,234 on the red page and 8
    // on the white one.
    std::uint32_t roses[2] = {0, 0};
};

// Fixture for the totem and contribution windows. The constructor fills in texts and species
// names, the Send helpers play the server and wait until the program has taken the record, Press
// and PressRow click, and LegionSent reads what the program asked in return. A test usually
// empties LegionSent before the click it wants to examine.
class LegionTotems : public legiontest::LegionChiefDlg {
protected:
    LegionTotems() : LegionChiefDlg(kTotemHero) {
        // Each text becomes "t" and its id, so an expectation such as t200031 names the string
        // that the window chose and does not depend on the shipped wording.
        for (std::uint32_t id :
             {250240u, 200035u, 200001u, 200002u, 200003u, 200004u, 200058u, 200011u, 200022u,
              200024u, 200027u, 200031u, 200380u, 200381u, 200382u, 200663u, 200732u, 250289u,
              250288u, 250278u, 250290u, 200642u, 200643u, 200647u, 200648u, 200649u, 200650u,
              200651u, 200500u, 200501u, 200502u, 200509u, 200460u, 200461u, 200508u, 200633u,
              200667u, 200668u, 200780u, 200781u, 200782u, 200783u})
            GameDataSetQuery()->SetStr(id, "t" + std::to_string(id));
        // These texts take an argument, so the placeholder stays in and the result shows both the
        // string id and the value put into it, as in "t200023 Mossback".
        for (std::uint32_t id :
             {200012u, 200016u, 200023u, 200034u, 200036u, 200037u, 200026u, 200652u, 200653u,
              200654u, 200655u, 200656u, 200657u, 200658u, 200634u, 200635u, 200636u, 200637u,
              200638u, 200639u, 200640u, 200641u, 200467u, 200468u, 200507u})
            GameDataSetQuery()->SetStr(id, "t" + std::to_string(id) + " %s");
        // The formats taking numbers must come after the two loops: 200016, 200036, 200037, 200022
        // and 200026 are set there too, and the later text is the one that counts.
        GameDataSetQuery()->SetStr(200016, "level %d");
        GameDataSetQuery()->SetStr(200036, "totems %d");
        GameDataSetQuery()->SetStr(200037, "%d registered");
        GameDataSetQuery()->SetStr(200010, "opened %d, costs %d");
        GameDataSetQuery()->SetStr(200009, "open the %d+1th for %d?");
        GameDataSetQuery()->SetStr(200022, "score %d");
        GameDataSetQuery()->SetStr(200025, "%s number %d");
        GameDataSetQuery()->SetStr(200026, "value %d");
        GameDataSetQuery()->SetStr(200644, "reach %s (%s)");
        GameDataSetQuery()->SetStr(200645, "%s %s %s");
        for (std::uint32_t id : {200659u, 200660u, 200661u, 200662u})
            GameDataSetQuery()->SetStr(id, "p" + std::to_string(id));
        for (const auto& [id, name] :
             {std::pair{kMossback, "Mossback"}, {kEmberkin, "Emberkin"}, {kGloomfin, "Gloomfin"}}) {
            CRoleRecord type;
            type.PutText(PhantlingTypeLayout::NAME, name, PhantlingTypeLayout::NAME_SIZE);
            RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, id, type);
        }
    }
    // The hero, the network object and the role data are reached through globals and would carry
    // over into the next test, so everything the tests touch is put back here. The question box
    // and the windows are hidden first, while the network and the hero's data are still in place.
    ~LegionTotems() override {
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        // The windows are of different classes, so each pointer is cast to the common base to give
        // the list a single element type.
        for (CMyYvDialog* pDlg : {static_cast<CMyYvDialog*>(&Ui().m_CDlgCorps),
                                  static_cast<CMyYvDialog*>(&Ui().m_CDlgTotemRegister),
                                  static_cast<CMyYvDialog*>(&Ui().m_CDlgCorpsTotem),
                                  static_cast<CMyYvDialog*>(&Ui().m_CDlgCorpsContributeRank),
                                  static_cast<CMyYvDialog*>(&Ui().m_CDlgContribution)})
            pDlg->ShowDialog(0);
        m_pDlg->GetDragManager()->EndDrag();
        g_objNetwork.Destroy();
        g_objHero.GetSynData().Reset();
        g_objHero.GetPhantlingTotem().Reset();
        g_objHero.GetSynContribution().Reset();
        g_objHero.ClearSyndicate();
        g_objHero.ClearPhantlings();
        RoleDataExQuery()->ClearTable(ROLETABLE_PHANTLING_TYPE);
    }

    CDlgTotemList& List() { return Ui().m_CDlgTotemList; }

    static void Press(const CYvDialog& dlg, unsigned id) { testshell::PressCtrl(dlg, id); }
    // A press on a row of a list (menus included).
    static void PressRow(CMyYvList& list, int nRow) { testshell::ClickListRow(list, nRow, 10); }
    static std::vector<std::string> Rows(CMyYvList& list) { return testshell::ListRows(list); }

    // Returns the legion actions sent since the last call, in order, as pairs of the action
    // (offset 4) and the id field (offset 8). Reading uses the records up, including those of
    // other types, which are dropped. A call with its result ignored therefore clears the slate
    // for the next expectation.
    TotemSends LegionSent() {
        g_objNetwork.ProcessNetMsg();
        TotemSends out;
        for (const peer::Record& rec : m_peer.ReadSentRecords())
            if (rec.type == kTotemSynType)
                out.emplace_back(rec.Get<std::uint16_t>(4), rec.Get<std::uint32_t>(8));
        return out;
    }
    // The summary of legion 5 (three members, level 3, led by the hero),
    // the roses in its fourth and fifth values.
    void SendSummary(const STotemSummary& s) {
        legiontest::SLegionSummary summary;
        summary.usRank = s.usRank;
        std::copy(std::begin(s.contributions), std::end(s.contributions),
                  std::begin(summary.contributions));
        summary.funds = s.funds;
        summary.five[1] = s.roses[0];
        summary.five[2] = s.roses[1];
        Deliver(kTotemInfoType, legiontest::LegionSummaryRecord(kTotemHero, summary),
                Ui().m_CDlgCorpsMember);
        // The summary asks the legion's name; that is not what these tests read.
        LegionSent();
    }
    // A legion action record with its lines (and the two small values).
    void SendLegion(std::uint16_t usAction, std::uint32_t id, const std::vector<std::string>& lines,
                    const CMyYvDialog& watched, std::uint16_t usValue = 0,
                    std::uint16_t usValue2 = 0) {
        // The count is taken before the record goes out, so that a later change can only come from
        // a refresh after that point. This works just for records that make the watched window
        // refresh; for others use SendLegionUntil with a condition of its own.
        const unsigned nBefore = watched.GetRefreshCount();
        SendLegionUntil(
            usAction, id, lines, [&] { return watched.GetRefreshCount() != nBefore; }, usValue,
            usValue2);
    }
    // The condition should be false before the call and become true through the record, otherwise
    // the wait proves nothing about its handling.
    void SendLegionUntil(std::uint16_t usAction, std::uint32_t id,
                         const std::vector<std::string>& lines, const std::function<bool()>& taken,
                         std::uint16_t usValue = 0, std::uint16_t usValue2 = 0) {
        DeliverUntil(kTotemSynType,
                     testsupport::SyndicatePayload(usAction, id, lines, usValue, usValue2), taken);
    }
    void SendSpecies(std::uint32_t dwTotal, std::uint32_t dwTitle, std::uint8_t ucOpened,
                     const std::vector<STotemSpecies>& species) {
        // A header of 12 bytes is followed by 16 bytes a species, and bytes not written stay zero.
        // With three species the record has 60 bytes; the third starts at 12 + 32 = 44 and its
        // opened flag sits at 56.
        peer::Bytes p(12 + 16 * species.size(), 0);
        // The total counts species over all the pages and decides whether Next shows, while the
        // second value is the number in the title. They are separate, as with 10 and 7 in the
        // paging test.
        peer::Put<std::uint32_t>(p, 0, dwTotal);
        peer::Put<std::uint32_t>(p, 4, dwTitle);
        peer::Put<std::uint16_t>(p, 8, static_cast<std::uint16_t>(species.size()));
        // The number of species opened so far sets the price of the next one: with 5 opened, the
        // sixth is priced.
        p[10] = ucOpened;
        for (std::size_t i = 0; i < species.size(); ++i) {
            peer::Put<std::uint32_t>(p, 12 + 16 * i, species[i].id);
            peer::Put<std::uint32_t>(p, 16 + 16 * i, species[i].count);
            peer::Put<std::uint32_t>(p, 20 + 16 * i, species[i].growth);
            p[24 + 16 * i] = species[i].bOpened ? 1 : 0;
        }
        Deliver(kTotemSpeciesType, p, List());
    }
    // The legion window on its totem page, for a hero of that rank.
    void OpenTotems(const STotemSummary& s) {
        // The summary goes first because the totem page reads the hero's rank and the funds from
        // it. The requests made by opening the base page are then read away, which leaves the
        // tab's own request, action 19 for page 0, to be checked alone.
        SendSummary(s);
        Ui().m_CDlgCorps.ShowDialog(5);
        Ui().m_CDlgCorps.OpenBasePage();
        LegionSent();
        Press(Ui().m_CDlgCorps, CORPS_IDC_TAB_TOTEM);
        EXPECT_EQ(LegionSent(), (TotemSends{{19, 0}}));
        // A failed ASSERT leaves this helper and not the calling test, which would run on with the
        // page closed.
        ASSERT_TRUE(List().IsWindowVisible());
    }
    static std::string LastTotemLine() { return testshell::LastChatText(); }
    // Gives the hero a Phantling directly, without a server record. The hero takes over the
    // object, and the destructor's ClearPhantlings removes it again.
    static void OwnPhantling(std::uint32_t id, std::uint32_t idType, std::uint32_t nScore,
                             const char* pszName, bool bRegistered = false) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idType = idType;
        p->m_nBaseScore = nScore;
        p->m_bTotemMark = bRegistered ? 1 : 0;
        p->SetName(pszName);
        g_objHero.AddPhantling(std::move(p));
    }
};

TEST(LegionTotemPrice, TheNthSpeciesCostsByItsBand) {
    // The ordinal counts from 1 and 0 costs nothing. The cases sit on both sides of each step: 8
    // and 9, 13 and 14, 19 and 20, 25 and 26, 29 and 30. Above 30 the price stays at 3000.
    const std::pair<int, int> cases[] = {{0, 0},     {1, 500},   {6, 500},   {8, 500},   {9, 1000},
                                         {13, 1000}, {14, 1500}, {19, 1500}, {20, 2000}, {25, 2000},
                                         {26, 2500}, {29, 2500}, {30, 3000}, {75, 3000}};
    for (const auto& [nOrdinal, nPrice] : cases)
        EXPECT_EQ(CDlgTotemList::OpenPrice(nOrdinal), nPrice) << nOrdinal;
}

TEST_F(LegionTotems, TheSpeciesListPagesItsTotemsAndOpensOneForItsPrice) {
    STotemSummary s;
    s.usRank = 900;
    s.funds = 4999999; // one short of 500 x 10000
    OpenTotems(s);
    // Three rows for three looks: Mossback is opened and still growing, Emberkin is at level 100
    // with its own prefix and colour, and Gloomfin is not opened, so texts stand in place of its
    // count and level.
    SendSpecies(
        10, 7, 5,
        {{kMossback, 4, 250, true}, {kEmberkin, 12, 10000, true}, {kGloomfin, 0, 0, false}});
    EXPECT_EQ(List().GetTitle(), "totems 7");
    const std::vector<std::vector<std::string>> cells = {{"Mossback", "4", "level 2"},
                                                         {"t200012 Emberkin", "12", "level 100"},
                                                         {"Gloomfin", "t200058", "t200011"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(List().SpeciesCell(r, c).GetWindowText(), cells[r][c]) << r << " " << c;
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(List().SpeciesCell(0, c).GetFontColor(), 0u);
        EXPECT_EQ(List().SpeciesCell(1, c).GetFontColor(), 0x00FF00u) << "the top level is green";
    }
    EXPECT_EQ(List().SpeciesCell(2, 2).GetFontColor(), 0xFF0000u);
    // The button's picture follows the row's state: an opened species leads to its details, an
    // unopened one offers opening. Row 3 has no species and so no button.
    EXPECT_EQ(List().RowButton(0).GetBackGroundAni(), "Faction_particularBtn");
    EXPECT_EQ(List().RowButton(2).GetBackGroundAni(), "Pet_totemopen_Btn");
    EXPECT_FALSE(List().RowButton(3).IsWindowVisible());
    // Page 0 has nothing before it, and 3 rows shown out of a total of 10 leave more to come.
    EXPECT_FALSE(List().GetCtrl(TOTEMLIST_IDC_BACK)->IsWindowVisible());
    EXPECT_TRUE(List().GetCtrl(TOTEMLIST_IDC_NEXT)->IsWindowVisible());

    // The sixth species costs 500: the funds fall one short, nothing goes.
    Press(List(), CDlgTotemList::ROW_BUTTONS[2]);
    EXPECT_EQ(LastTotemLine(), "opened 5, costs 500");
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(67));
    EXPECT_TRUE(LegionSent().empty());
    // Exactly 500 x 10000 must be enough. The new funds have to arrive by a summary before the
    // press, since the window judges by the last one received.
    s.funds = 5000000;
    SendSummary(s);
    Press(List(), CDlgTotemList::ROW_BUTTONS[2]);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(67));
    m_pDlg->m_dlgMsgBox.OnOK();
    // The messages are pumped so that the confirmed answer has run its course before the sent
    // requests are read.
    plat::window::PumpMessages();
    EXPECT_EQ(LegionSent(), (TotemSends{{30, kGloomfin}}));
    // The server marks it opened and the row follows.
    SendLegion(30, kGloomfin, {}, List());
    EXPECT_EQ(List().SpeciesCell(2, 2).GetWindowText(), "level 0");

    // Next asks page 1; back from there page 0 again.
    Press(List(), TOTEMLIST_IDC_NEXT);
    EXPECT_EQ(List().GetPage(), 1);
    // Pages hold eight species, so on page 1 eight come before this row; 8 + 1 reaches the total
    // of 9 and Next goes away.
    SendSpecies(9, 7, 6, {{kGloomfin, 0, 0, true}});
    EXPECT_FALSE(List().GetCtrl(TOTEMLIST_IDC_NEXT)->IsWindowVisible()) << "1 + 8 of 9";
    Press(List(), TOTEMLIST_IDC_BACK);
    EXPECT_EQ(List().GetPage(), 0);
    // One request came from Next and one from Back. Reading them here also keeps them out of the
    // expectation for the next press.
    ASSERT_EQ(LegionSent().size(), 2u);
    // Page 0 is delivered again so that row 0 is Mossback once more; the last record held Gloomfin
    // there.
    SendSpecies(10, 7, 6,
                {{kMossback, 4, 250, true}, {kEmberkin, 12, 10000, true}, {kGloomfin, 0, 0, true}});

    // An opened species lists its registered Phantlings, five a page.
    Press(List(), CDlgTotemList::ROW_BUTTONS[0]);
    EXPECT_EQ(List().GetMode(), CDlgTotemList::MODE_REGISTERED);
    EXPECT_EQ(LegionSent(), (TotemSends{{20, kMossback}}));
    EXPECT_EQ(Ui().m_CDlgCorps.GetTitle(), "t200034 Mossback");
    // This record differs from the species one: the total is at 4, the count at 10, and entries
    // take 24 bytes after the same 12 byte header.
    peer::Bytes p(12 + 24 * 2, 0);
    peer::Put<std::uint32_t>(p, 4, 7);
    peer::Put<std::uint16_t>(p, 10, 2);
    const std::pair<const char*, std::uint32_t> entries[] = {{"Ana", 0}, {"Bo", 1}};
    for (std::size_t i = 0; i < 2; ++i) {
        peer::Put<std::uint32_t>(p, 12 + 24 * i, entries[i].second);
        peer::Put<std::uint32_t>(p, 16 + 24 * i, 4);
        peer::Put<std::uint32_t>(p, 20 + 24 * i, 900);
        peer::Put<std::uint16_t>(p, 24 + 24 * i, 350);
        // Only the letters are copied; the zeros of the buffer end the name. It starts 14 bytes
        // into its entry, so it must stay under 10 letters or it would run into the next entry or
        // past the record.
        std::memcpy(p.data() + 26 + 24 * i, entries[i].first, std::strlen(entries[i].first));
    }
    Deliver(kTotemEntryType, p, List());
    // The title repeats the 4 of Mossback's species row; the 7 in this record goes to the paging.
    EXPECT_EQ(List().GetTitle(), "4 registered");
    // Bo's entry traced: place 1 counts from 0 and shows as 2, the 4 shows as 5, the score 900
    // stays as it is, and 350 divided by 100 shows as 3.
    const std::vector<std::string> row2 = {"2", "5", "900", "Bo", "3"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(List().EntryCell(1, c).GetWindowText(), row2[static_cast<std::size_t>(c)]);
    EXPECT_FALSE(List().EntryCell(2, 0).IsWindowVisible());
    EXPECT_TRUE(List().GetCtrl(TOTEMLIST_IDC_NEXT)->IsWindowVisible()) << "2 of 7 shown";

    // Back from page 0 of the registered list returns to the species: the
    // frame keeps back and next at hand in both modes.
    List().Show();
    Press(List(), TOTEMLIST_IDC_BACK);
    EXPECT_EQ(List().GetMode(), CDlgTotemList::MODE_SPECIES);
    // The 5 is the id of the fixture's legion, and action 19 asks species page 0 afresh.
    EXPECT_EQ(LegionSent(), (TotemSends{{9, 5}, {19, 0}}));
}

TEST_F(LegionTotems, AnOfficerBelowNineHundredCannotOpenASpecies) {
    STotemSummary s;
    s.usRank = 880;
    OpenTotems(s);
    SendSpecies(1, 1, 0, {{kGloomfin, 0, 0, false}});
    // The same unopened species gives a hero of rank 900 an open button in the test above; rank
    // 880 gets none.
    EXPECT_FALSE(List().RowButton(0).IsWindowVisible());
    // The handler is called directly because a hidden button cannot take a click; it must neither
    // ask nor send.
    List().OnRowButton(1);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(67));
    EXPECT_TRUE(LegionSent().empty());
}

// The demo's Pip (five stars with the shipped tables) may register; Moss
// (two stars) is too weak. Both come as the demo server describes them.
TEST_F(LegionTotems, TheDemosPipRegistersAndMossIsTooWeak) {
    // The shipped tables go with the test, whatever it finds.
    struct SClearRoleData {
        // A failed ASSERT returns from the test body at once, and a destructor still runs then,
        // while a clearing statement at the end would be skipped.
        ~SClearRoleData() {
            RoleDataQuery()->Clear();
            RoleDataExQuery()->Clear();
        }
    } clearAtEnd;
    LoadProgramRoleData(testsupport::RepoDir().string() + "/");
    for (const auto& [id, idType, name] :
         {std::tuple{3000001u, 1101u, "Pip"}, std::tuple{3000002u, 1102u, "Moss"}}) {
        const peer::Bytes p = peer::demo::PhantlingPayload(id, g_objHero.GetID(), idType, 12, 0, 0);
        Serve(_MSG_PHANTLINGINFO, peer::WithList(p, {name, ""}),
              [id = id] { return g_objHero.GetPhantling(id) != nullptr; });
    }
    ASSERT_EQ(g_objHero.GetPhantling(3000001)->GetStars(), 5u);
    OpenTotems(STotemSummary{});
    Press(Ui().m_CDlgCorps, CORPS_IDC_TAB_BILLBOARD);
    CDlgTotemRegister& reg = Ui().m_CDlgTotemRegister;
    ASSERT_TRUE(reg.IsWindowVisible());
    const auto dropOnPortrait = [&](std::uint32_t id) {
        // The second value carries the Phantling's id; the window takes its candidate from the
        // drag in progress when the portrait is pressed.
        const SDragInfo info{29, static_cast<int>(id), 0, 0, 0, 0};
        m_pDlg->GetDragManager()->StartDrag(1, &info);
        Press(reg, TOTEMREG_IDC_PORTRAIT);
        m_pDlg->GetDragManager()->EndDrag();
    };
    dropOnPortrait(3000002);
    EXPECT_EQ(LastTotemLine(), "t200031");
    EXPECT_EQ(reg.GetSelected(), 0u);
    dropOnPortrait(3000001);
    EXPECT_EQ(reg.GetSelected(), 3000001u);
    EXPECT_EQ(reg.GetText(TOTEMREG_IDC_SCORE), "score 538");
}

TEST_F(LegionTotems, TheRegistrationWindowTakesADraggedPhantlingAndFollowsTheServer) {
    OpenTotems(STotemSummary{});
    // One Phantling for each case: 499 is refused, 800 is chosen and registered, and Ember is
    // already marked as registered yet can still be dropped here.
    OwnPhantling(71001, kMossback, 499, "Weakling");
    OwnPhantling(71002, kMossback, 800, "Moss");
    OwnPhantling(71003, kEmberkin, 900, "Ember", true);
    // The third tab on the totem page leads to the registration window.
    Press(Ui().m_CDlgCorps, CORPS_IDC_TAB_BILLBOARD);
    CDlgTotemRegister& reg = Ui().m_CDlgTotemRegister;
    ASSERT_TRUE(reg.IsWindowVisible());
    EXPECT_FALSE(Ui().m_CDlgCorps.IsWindowVisible());
    // Mode 1 waits for a Phantling, 2 shows the chosen one and 3 the finished registration. The
    // test goes through them in order, is set back to 2 by hand and returns to 1 with the
    // cancelling reply.
    EXPECT_EQ(reg.GetMode(), 1);

    // Unlike the helper in the test before, this one leaves the drag running, so EndDrag has to
    // come before the next drop.
    const auto dropOnPortrait = [&](std::uint32_t id) {
        const SDragInfo info{29, static_cast<int>(id), 0, 0, 0, 0};
        m_pDlg->GetDragManager()->StartDrag(1, &info);
        Press(reg, TOTEMREG_IDC_PORTRAIT);
    };
    // Too weak a Phantling is refused.
    dropOnPortrait(71001);
    EXPECT_EQ(LastTotemLine(), "t200031");
    EXPECT_EQ(reg.GetSelected(), 0u);
    EXPECT_TRUE(reg.HasPreview());
    // A strong one is chosen; a second drop replaces it.
    m_pDlg->GetDragManager()->EndDrag();
    dropOnPortrait(71003);
    EXPECT_EQ(reg.GetSelected(), 71003u);
    m_pDlg->GetDragManager()->EndDrag();
    dropOnPortrait(71002);
    EXPECT_EQ(reg.GetSelected(), 71002u);
    EXPECT_EQ(reg.GetMode(), 2);
    EXPECT_EQ(reg.GetText(TOTEMREG_IDC_SCORE), "score 800");
    EXPECT_EQ(reg.GetText(TOTEMREG_IDC_SPECIES), "t200023 Mossback");
    EXPECT_EQ(reg.GetText(TOTEMREG_IDC_NAME), "Moss");
    LegionSent();
    Press(reg, TOTEMREG_IDC_CONFIRM);
    EXPECT_EQ(LegionSent(), (TotemSends{{21, 71002}}));
    // The button goes as soon as the request is out, so a second click cannot register the same
    // Phantling again while the reply is awaited.
    EXPECT_FALSE(reg.IsShown(TOTEMREG_IDC_CONFIRM));

    // Reply 25 marks it registered and shows what it became.
    SendLegionUntil(25, 71002, {"6 2"}, [&] { return reg.GetMode() == 3; });
    EXPECT_EQ(reg.GetMode(), 3);
    EXPECT_EQ(g_objHero.GetPhantling(71002)->m_bTotemMark, 1u);
    EXPECT_EQ(reg.GetText(TOTEMREG_IDC_DONE_SPECIES), "Mossback number 3");
    EXPECT_EQ(reg.GetText(TOTEMREG_IDC_DONE_VALUE), "value 6");

    // Confirming a registered Phantling asks to cancel instead.
    reg.SetMode(2);
    Press(reg, TOTEMREG_IDC_CONFIRM);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(91));
    m_pDlg->m_dlgMsgBox.OnOK();
    plat::window::PumpMessages();
    EXPECT_EQ(LegionSent(), (TotemSends{{22, 71002}}));
    // Action 22 was only the request; the mark and the selection are cleared when reply 23 comes.
    SendLegionUntil(23, 71002, {}, [&] { return reg.GetMode() == 1; });
    EXPECT_EQ(reg.GetMode(), 1);
    EXPECT_EQ(reg.GetSelected(), 0u);
    EXPECT_EQ(g_objHero.GetPhantling(71002)->m_bTotemMark, 0u);

    // Hidden and shown again it starts over, without a preview.
    reg.ShowDialog(0);
    EXPECT_FALSE(reg.HasPreview());
    reg.ShowDialog(5);
    EXPECT_EQ(reg.GetMode(), 1);
    EXPECT_EQ(reg.GetText(TOTEMREG_IDC_NAME), "");

    // Its button for the hero's own registrations opens that window, which
    // asks page 0.
    LegionSent();
    Press(reg, TOTEMREG_IDC_MINE);
    EXPECT_FALSE(reg.IsWindowVisible());
    EXPECT_TRUE(Ui().m_CDlgCorpsTotem.IsWindowVisible());
    EXPECT_EQ(LegionSent(), (TotemSends{{66, 0}}));
}

TEST_F(LegionTotems, TheHerosOwnRegistrationsPageAndCancel) {
    SendSummary(STotemSummary{});
    CDlgCorpsTotem& mine = Ui().m_CDlgCorpsTotem;
    mine.ShowDialog(5);
    EXPECT_EQ(LegionSent(), (TotemSends{{66, 0}}));
    // None held: no rows, no cancel buttons, no page controls.
    SendLegion(66, 0, {}, mine);
    EXPECT_TRUE(Rows(mine.GetList()).empty());
    for (unsigned id : CDlgCorpsTotem::CANCEL_BUTTONS)
        EXPECT_FALSE(mine.GetCtrl(id)->IsWindowVisible()) << id;
    for (unsigned id : {CORPSTOTEM_IDC_PAGE, CORPSTOTEM_IDC_PREV, CORPSTOTEM_IDC_NEXT})
        EXPECT_FALSE(mine.GetCtrl(id)->IsWindowVisible()) << id;

    // 23 held (one line short of a field is left out): three pages.
    std::vector<std::string> lines = {"Broken 100 5"};
    for (int i = 0; i < 23; ++i)
        lines.push_back("P" + std::to_string(i) + " 350 " + std::to_string(1234567 + i) + " " +
                        std::to_string(72000 + i));
    SendLegion(66, 0, lines, mine);
    std::vector<std::string> rows = Rows(mine.GetList());
    // Ten rows make a page, so 23 registrations fill two pages and leave three rows for the third.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "P0              3     1,234,567");
    EXPECT_EQ(mine.GetPageText(), "1/3");
    EXPECT_TRUE(mine.GetCtrl(CORPSTOTEM_IDC_NEXT)->IsWindowVisible());
    EXPECT_FALSE(mine.GetCtrl(CORPSTOTEM_IDC_PREV)->IsWindowVisible());

    // The last page shows its own three records.
    Press(mine, CORPSTOTEM_IDC_NEXT);
    Press(mine, CORPSTOTEM_IDC_NEXT);
    EXPECT_EQ(LegionSent(), (TotemSends{{66, 1}, {66, 2}}));
    // The record again holds all the lines, and the window picks its own part: page 2 starts at 2
    // x 10 = 20, which is P20.
    SendLegion(66, 0, lines, mine);
    rows = Rows(mine.GetList());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].substr(0, 3), "P20");
    EXPECT_EQ(mine.GetPageText(), "3/3");
    EXPECT_TRUE(mine.GetCtrl(CDlgCorpsTotem::CANCEL_BUTTONS[2])->IsWindowVisible());
    EXPECT_FALSE(mine.GetCtrl(CDlgCorpsTotem::CANCEL_BUTTONS[3])->IsWindowVisible());

    // A row's cancel asks, and hiding the window takes the question away.
    Press(mine, CDlgCorpsTotem::CANCEL_BUTTONS[1]);
    // Row 1 of page 2 is entry 20 + 1 = 21, whose id is 72000 + 21. The id is kept while the
    // question stands.
    EXPECT_EQ(mine.GetPending(), 72021u);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(113));
    mine.ShowDialog(0);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(113));
    EXPECT_TRUE(LegionSent().empty());
    // Shown again (page 0), the answer goes out once.
    mine.ShowDialog(5);
    SendLegion(66, 0, lines, mine);
    Press(mine, CDlgCorpsTotem::CANCEL_BUTTONS[0]);
    m_pDlg->m_dlgMsgBox.OnOK();
    plat::window::PumpMessages();
    // The first request comes from showing the window again, the second from the confirmed answer.
    EXPECT_EQ(LegionSent(), (TotemSends{{66, 0}, {22, 72000}}));
    // Running the command again by hand finds no registration waiting for an answer, so nothing
    // more is sent.
    m_pDlg->DispatchCommand(164, 0);
    EXPECT_TRUE(LegionSent().empty());
    // A cancelled registration asks the page again while the window shows.
    m_pDlg->DispatchCommand(1213, 0);
    EXPECT_EQ(LegionSent(), (TotemSends{{66, 0}}));
}

TEST_F(LegionTotems, TheContributionRankingFillsOnlyForItsKindAndPage) {
    STotemSummary s;
    s.usRank = 620;
    SendSummary(s);
    CDlgCorpsContributeRank& rank = Ui().m_CDlgCorpsContributeRank;
    // The base page's financial detail opens it on kind 1, page 0.
    Ui().m_CDlgCorps.ShowDialog(5);
    Ui().m_CDlgCorps.OpenBasePage();
    LegionSent();
    // The detail buttons have consecutive ids in the order of the kinds, so an offset of 1 is kind
    // 1.
    Press(Ui().m_CDlgCorpsBase, CORPSBASE_IDC_DETAIL_TOTAL + 1);
    ASSERT_TRUE(rank.IsWindowVisible());
    EXPECT_FALSE(Ui().m_CDlgCorps.IsWindowVisible());
    EXPECT_EQ(LegionSent(), (TotemSends{{65, 1}}));

    // Thresholds: position lines 3 and 4 only, kind thresholds set.
    SendLegionUntil(64, 0, {"0 1 0 1 1 0 0 800 900 1000 2000 3000 4000"},
                    [] { return g_objHero.GetSynContribution().GetThreshold(2) == 1; });
    // An answer for another kind is not this window's.
    SendLegion(65, 3, {"Ana 1000 10"}, rank, 0, 3);
    EXPECT_TRUE(Rows(rank.GetList()).empty());
    SendLegion(65, 1, {"Ana 1000 5000", "Bo 510 4000"}, rank, 0, 3);
    EXPECT_EQ(Rows(rank.GetList()),
              (std::vector<std::string>{"1  Ana             t250289      5000",
                                        "2  Bo              t250278      4000"}));
    EXPECT_EQ(rank.GetText(CONTRIBRANK_IDC_PAGE), "1/3");
    EXPECT_EQ(rank.GetText(CONTRIBRANK_IDC_VALUE_HEAD), "t200648");
    EXPECT_EQ(rank.GetText(CONTRIBRANK_IDC_VALUE), "t200655 1,200");
    EXPECT_EQ(rank.GetText(CONTRIBRANK_IDC_HINT), "t200780 t200780 t200780")
        << "1200 financial is above T10 (1000)";
    EXPECT_EQ(rank.GetText(2991), "t200636 800");
    EXPECT_EQ(rank.GetText(2992), "t200637 900");
    EXPECT_FALSE(rank.IsShown(2997));
    EXPECT_EQ(rank.GetText(2999), "t200638 4,000");
    EXPECT_EQ(rank.GetText(3002), "t200641 1,000");

    // The menu switches the kind on the page shown; page 1 numbers from 11.
    Press(rank, CONTRIBRANK_IDC_NEXT);
    EXPECT_EQ(LegionSent(), (TotemSends{{65, 1}}));
    Press(rank, CONTRIBRANK_IDC_MENU_BTN);
    PressRow(rank.GetMenu(), 2);
    EXPECT_EQ(rank.GetKind(), 2);
    EXPECT_FALSE(rank.GetMenu().IsWindowVisible());
    // LegionSent gives only the action and the id field, which here is the kind. The page stands
    // at offset 16, so the whole record is read.
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 2u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 1u) << "the page shown";
    // Page 1 of 2 is the last one, so Next goes, and its first row is numbered 1 x 10 + 1 = 11.
    SendLegion(65, 2, {"Cy 0 70"}, rank, 1, 2);
    EXPECT_EQ(Rows(rank.GetList()),
              (std::vector<std::string>{"11 Cy              t250290      70"}));
    EXPECT_EQ(rank.GetText(CONTRIBRANK_IDC_HINT), "") << "exploit 300 is not above T11";
    EXPECT_FALSE(rank.GetCtrl(CONTRIBRANK_IDC_NEXT)->IsWindowVisible());

    // A vice-leader always gets the leaders' hint; no page count hides paging.
    s.usRank = 990;
    SendSummary(s);
    SendLegion(65, 2, {}, rank, 1, 0);
    EXPECT_EQ(rank.GetText(CONTRIBRANK_IDC_HINT), "t200642");
    for (unsigned id : {CONTRIBRANK_IDC_PAGE, CONTRIBRANK_IDC_PREV, CONTRIBRANK_IDC_NEXT})
        EXPECT_FALSE(rank.GetCtrl(id)->IsWindowVisible()) << id;

    // How to earn opens beside it with the kind's text; hiding closes both.
    Press(rank, CONTRIBRANK_IDC_HOW);
    ASSERT_TRUE(Ui().m_CDlgContribution.IsWindowVisible());
    EXPECT_EQ(Ui().m_CDlgContribution.GetInfoText(), "t200668");
    rank.ShowDialog(0);
    EXPECT_FALSE(Ui().m_CDlgContribution.IsWindowVisible());
}

TEST_F(LegionTotems, TheRosePageListsItsColourAndLeadsToTheContributionKinds) {
    g_objHero.SetSex(2);
    STotemSummary s;
    s.roses[0] = 1234;
    s.roses[1] = 8;
    SendSummary(s);
    Ui().m_CDlgCorps.ShowDialog(5);
    Ui().m_CDlgCorps.OpenBasePage();
    LegionSent();
    // The white rose detail opens page 6 on white and asks only white.
    Press(Ui().m_CDlgCorpsBase, CORPSBASE_IDC_WHITE_F);
    CDlgCorpsContributeList& roses = Ui().m_CDlgCorpsContributeList;
    ASSERT_TRUE(roses.IsWindowVisible());
    // Action 62 asks a rose list with the colour as its id: 0 is red, 1 white and 2 pink, the same
    // order as the first menu rows.
    EXPECT_EQ(LegionSent(), (TotemSends{{62, 1}}));
    EXPECT_EQ(roses.GetText(CONTRIBLIST_IDC_COUNT), "8");
    EXPECT_EQ(roses.GetText(CONTRIBLIST_IDC_COUNT_LABEL), "t200461");
    SendLegion(62, 0, {"Ana 1000 99"}, roses);
    EXPECT_TRUE(Rows(roses.GetList()).empty()) << "a red list is not the white page's";
    SendLegion(62, 1, {"Ana 1000 99", "Bo 510 7"}, roses);
    EXPECT_EQ(Rows(roses.GetList()), (std::vector<std::string>{"1  Ana             t250289    99",
                                                               "2  Bo              t250278    7"}));
    EXPECT_EQ(roses.GetText(CONTRIBLIST_IDC_RANKING_LABEL), "t200507 t200501");
    EXPECT_EQ(roses.GetText(CONTRIBLIST_IDC_TOP_LABEL), "t200508");

    // The menu: red shows the hero's red count with commas; pink always 0.
    Press(roses, CONTRIBLIST_IDC_MENU_BTN);
    PressRow(roses.GetMenu(), 0);
    EXPECT_EQ(LegionSent(), (TotemSends{{62, 0}}));
    // No reply is delivered after the switch, so the list is refreshed by hand to bring the count
    // up to date for the new colour.
    roses.RefreshList();
    EXPECT_EQ(roses.GetText(CONTRIBLIST_IDC_COUNT), "1,234");
    Press(roses, CONTRIBLIST_IDC_MENU_BTN);
    PressRow(roses.GetMenu(), 2);
    roses.RefreshList();
    EXPECT_EQ(roses.GetText(CONTRIBLIST_IDC_COUNT), "0");
    LegionSent();
    // Entry 6 is contribution kind 3: the ranking opens on it.
    Press(roses, CONTRIBLIST_IDC_MENU_BTN);
    PressRow(roses.GetMenu(), 6);
    EXPECT_TRUE(Ui().m_CDlgCorpsContributeRank.IsWindowVisible());
    EXPECT_EQ(Ui().m_CDlgCorpsContributeRank.GetKind(), 3);
    EXPECT_FALSE(Ui().m_CDlgCorps.IsWindowVisible());
    const TotemSends sent = LegionSent();
    ASSERT_FALSE(sent.empty());
    // Other requests may go out on the way to the ranking, so only the last one is compared.
    EXPECT_EQ(sent.back(), (std::pair<int, std::uint32_t>{65, 3}));

    // Back from the ranking: a rose entry opens the legion window on that
    // colour's list; the totem and base buttons on their pages.
    CDlgCorpsContributeRank& rank = Ui().m_CDlgCorpsContributeRank;
    Press(rank, CONTRIBRANK_IDC_MENU_BTN);
    // The rose entries follow the contribution kinds in this menu, and row 6 is white, which is
    // colour 1 on the rose page.
    PressRow(rank.GetMenu(), 6);
    EXPECT_FALSE(rank.IsWindowVisible());
    EXPECT_TRUE(Ui().m_CDlgCorps.IsWindowVisible());
    EXPECT_EQ(Ui().m_CDlgCorps.GetPage(), CDlgCorps::PAGE_CONTRIBUTE_LIST);
    EXPECT_EQ(roses.GetKind(), 1);
    for (const auto& [nButton, nPage] :
         {std::pair{CONTRIBRANK_IDC_TOTEMS, CDlgCorps::PAGE_TOTEM_LIST},
          std::pair{CONTRIBRANK_IDC_BASE, CDlgCorps::PAGE_BASE}}) {
        // Each round starts with the legion window hidden and the ranking shown, so that the
        // button alone accounts for both changes checked below.
        Ui().m_CDlgCorps.ShowDialog(0);
        rank.ShowDialog(5);
        Press(rank, nButton);
        EXPECT_FALSE(rank.IsWindowVisible()) << nButton;
        EXPECT_TRUE(Ui().m_CDlgCorps.IsWindowVisible()) << nButton;
        EXPECT_EQ(Ui().m_CDlgCorps.GetPage(), nPage) << nButton;
    }
}

} // namespace
