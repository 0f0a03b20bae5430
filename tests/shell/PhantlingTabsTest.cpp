// The attribute window's initial-attribute, talent and skill tabs and the
// growth tab's header, played as a person does: the toolbar opens the host,
// the tab bar's detail tab the attribute window, and clicks on its tab bar
// switch the tabs; what they draw is read from the drawing journal.
#include "PhantlingWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgForgetSkill.h"
#include "ui/phantling/DlgPetAttribute.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "ui/phantling/DlgPhantlingInitAttr.h"
#include "ui/phantling/DlgPhantlingPoints.h"
#include "ui/phantling/DlgPhantlingRename.h"
#include "ui/phantling/DlgPhantlingSkill.h"
#include "ui/phantling/DlgPhantlingTalent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shared base for the tab tests. It seeds two Phantling types and short text formats, so an
// expected string such as "luck 33" shows both which text was used and which value reached it. A
// test joins its Phantlings first, opens a tab with OpenTab, and then reads control texts or the
// drawing journal through Frame.
class AttributeTabs : public testshell::PhantlingWindows {
protected:
    static constexpr std::uint32_t kTabType = 7;
    static constexpr std::uint32_t kCharacterType = 8;

    AttributeTabs() {
        for (std::uint32_t idType : {kTabType, kCharacterType})
            RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, idType,
                                         CRoleRecord().PutU32(PhantlingTypeLayout::FACE, 9));
        // Ids 201650 and 201654 share one format on purpose of neither test telling them apart; a
        // search for a "level" string cannot show which of the two was drawn.
        const std::pair<std::uint32_t, const char*> texts[] = {
            {251170, "tag %u"},      {160226, "no tag"},   {251171, "loyalty %u"},
            {251172, "hunger %u"},   {251173, "mood %u"},  {251174, "clean"},
            {251175, "nature [%s]"}, {201650, "level %u"}, {201651, "next:"},
            {201652, "needs:"},      {201653, "%u stars"}, {201654, "level %u"},
            {251156, "exp %u"},      {160513, "luck %u"},  {251158, "blood %u"},
            {160656, "dao %u"},
        };
        testshell::SetTexts(texts);
    }
    // Hovering leaves the pointer over a control. This body runs before the base fixture is torn
    // down, so the pointer moves to the corner while the windows still exist.
    ~AttributeTabs() override {
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    }
    CDlgPetAttribute& Window() { return Gi().m_CDlgPetAttribute; }

    // All joined Phantlings carry the same name, so tests tell them apart by id.
    CPhantling* Join(std::uint32_t id, int nPosition, std::uint32_t idType = kTabType) {
        return Own(id, nPosition, "Moss", idType);
    }
    // A failed ASSERT here leaves only this helper, not the calling test, so tests that depend on
    // the tab check its visibility again.
    void OpenTab(unsigned nTabButton) {
        OpenFromToolbar();
        Click(Gi().m_CDlgPhantlingHouse, CDlgPhantlingHouse::IDC_DETAIL);
        ASSERT_TRUE(Window().IsWindowVisible());
        Click(Window(), nTabButton);
    }
    // One frame: the pictures drawn from a picture file, as (section, x, y,
    // width, show way).
    struct SDrawn {
        // Compared field by field with expected pictures. The last two fields come from the
        // journal's x2 and b, which for picture calls are read here as the width and the show way.
        std::string section;
        int x, y, w, way;
        bool operator==(const SDrawn&) const = default;
    };
    // Empties the journal, paints the whole interface once and keeps the pictures whose text
    // starts with the file name and a colon. The comparison is case-sensitive. The journal stays
    // filled afterwards, so Drew and the string calls describe this same frame until the next
    // call.
    static std::vector<SDrawn> Frame(const std::string& file) {
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        std::vector<SDrawn> out;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture)) {
            if (c.text.rfind(file + ":", 0) != 0)
                continue;
            // The section lies between the first and the last colon. With a single colon the
            // length b - a - 1 wraps to npos, and substr then takes everything after it.
            const std::size_t a = c.text.find(':');
            const std::size_t b = c.text.rfind(':');
            out.push_back({c.text.substr(a + 1, b - a - 1), c.x1, c.y1, c.x2, c.b});
        }
        return out;
    }
    // The control must exist, since the pointer is used unchecked. Tests compare this rectangle
    // directly with the drawn positions.
    static RECT RectIn(CYvDialog& dlg, unsigned nCtrlId) {
        RECT rc{};
        dlg.GetCtrl(nCtrlId)->GetWindowRect(rc);
        return rc;
    }
};

TEST_F(AttributeTabs, TheTabBarShowsOneTabAndTheInitialTabReadsTheChosenPhantling) {
    using Init = CDlgPhantlingInitAttr;
    CPhantling* pLead = Join(11, 10);
    // The four values differ, so two controls reading each other's field would fail the checks
    // below.
    pLead->m_nInfoValue = 77;
    pLead->m_nLoyalty = 5;
    pLead->m_nMood = 6;
    pLead->m_nHunger = 7;
    Join(41, 40);
    OpenTab(CDlgPetAttribute::IDC_TAB_INITIAL);
    Init& tab = Gi().m_CDlgPhantlingInitAttr;
    EXPECT_TRUE(tab.IsWindowVisible());
    for (unsigned id : {365u, 367u, 368u})
        EXPECT_FALSE(Gi().GetWindow(id)->IsWindowVisible()) << id;
    EXPECT_EQ(TextOf(tab, Init::IDC_IDENTITY), "tag 77");
    EXPECT_EQ(TextOf(tab, Init::IDC_LOYALTY), "loyalty 5");
    EXPECT_EQ(TextOf(tab, Init::IDC_MOOD), "mood 6");
    EXPECT_EQ(TextOf(tab, Init::IDC_HUNGER), "hunger 7");
    EXPECT_EQ(TextOf(tab, Init::IDC_CLEANLINESS), "clean");
    // No personality name is found for this Phantling, so the brackets stay empty while the rest
    // of the text is still shown.
    EXPECT_EQ(TextOf(tab, Init::IDC_PERSONALITY), "nature []");
    for (unsigned id : Init::kInitialIds)
        EXPECT_EQ(TextOf(tab, id), "") << id;

    // A follower without a tag, chosen in the list.
    Click(Window(), CDlgPetAttribute::kListIds[9]);
    // Phantling 41 was joined without setting any of these fields. A tag of zero switches to a
    // text of its own, while a loyalty of zero is simply printed as 0.
    EXPECT_EQ(TextOf(tab, Init::IDC_IDENTITY), "no tag");
    EXPECT_EQ(TextOf(tab, Init::IDC_LOYALTY), "loyalty 0");

    // The other tabs take the tab's place and the chosen Phantling's id.
    Click(Window(), CDlgPetAttribute::IDC_TAB_TALENT);
    EXPECT_FALSE(tab.IsWindowVisible());
    EXPECT_TRUE(Gi().m_CDlgPhantlingTalent.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgPhantlingTalent.GetPhantlingId(), 41u);
    Click(Window(), CDlgPetAttribute::IDC_TAB_SKILL);
    EXPECT_FALSE(Gi().m_CDlgPhantlingTalent.IsWindowVisible());
    EXPECT_TRUE(Gi().m_CDlgPhantlingSkill.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgPhantlingSkill.GetPhantlingId(), 41u);
}

TEST_F(AttributeTabs, WithoutAPhantlingTheInitialTabShowsZeros) {
    using Init = CDlgPhantlingInitAttr;
    OpenTab(CDlgPetAttribute::IDC_TAB_INITIAL);
    Init& tab = Gi().m_CDlgPhantlingInitAttr;
    ASSERT_TRUE(tab.IsWindowVisible());
    // This differs from a Phantling whose tag is zero: with nobody chosen the number format is
    // used with 0, not the "no tag" text.
    EXPECT_EQ(TextOf(tab, Init::IDC_IDENTITY), "tag 0");
    EXPECT_EQ(TextOf(tab, Init::IDC_LOYALTY), "loyalty 0");
    EXPECT_EQ(TextOf(tab, Init::IDC_MOOD), "mood 0");
    EXPECT_EQ(TextOf(tab, Init::IDC_HUNGER), "hunger 0");
    // Id 0 stands for no chosen Phantling, and the talent tab holds it even though it was not
    // opened here.
    EXPECT_EQ(Gi().m_CDlgPhantlingTalent.GetPhantlingId(), 0u);
}

TEST_F(AttributeTabs, TheGrowthTabHeaderShowsTheScoresLuckAndCultivation) {
    using Points = CDlgPhantlingPoints;
    CPhantling* p = Join(11, 10);
    // Each header number has its own source: the two score bonuses feed the experience and
    // bloodline texts, quality feeds cultivation, and initial attribute 8 feeds luck.
    p->m_nScoreBonusA = 150;
    p->m_nScoreBonusB = 275;
    p->m_nQuality = 12;
    p->SetInitAttr(8, 33, true);
    OpenTab(CDlgPetAttribute::IDC_TAB_GROWTH);
    Points& tab = Gi().m_CDlgPhantlingPoints;
    ASSERT_TRUE(tab.IsWindowVisible());
    EXPECT_EQ(TextOf(tab, Points::IDC_EXP_SCORE), "exp 150");
    EXPECT_EQ(TextOf(tab, Points::IDC_LUCK), "luck 33");
    EXPECT_EQ(TextOf(tab, Points::IDC_BLOODLINE), "blood 275");
    EXPECT_EQ(TextOf(tab, Points::IDC_CULTIVATION), "dao 12");
    // Without a Phantling every number is 0.
    g_objHero.ClearPhantlings();
    // The hero's Phantlings and the host's lineup are emptied separately before index 0 is chosen
    // again, so the tab reads an empty selection. The pointer p must not be used from here on.
    Host().ClearLineup();
    Window().SelectIndex(0, true);
    EXPECT_EQ(TextOf(tab, Points::IDC_EXP_SCORE), "exp 0");
    EXPECT_EQ(TextOf(tab, Points::IDC_CULTIVATION), "dao 0");
}

// The talent and skill tabs' pictures and tips, from a small data set.
class AttributeTabsPainting : public AttributeTabs {
protected:
    // Supplies pictures and records for talents 12 and 15, and a characteristic for type 8 alone,
    // so that type 7 can serve as the type without one.
    AttributeTabsPainting() {
        for (const char* s : {"Phl_Detail_TalentGridBG", "Phl_Detail_TalentGridGrey"})
            GameDataSetQuery()->SetAni("ani/Control.Ani", s, {CMySize{64, 64}});
        // Section names are talent ids without the level: a slot value of 1203 is expected to draw
        // section "12" (1203 / 100) and to be level 3 (1203 % 100).
        for (const char* s : {"12", "15"})
            GameDataSetQuery()->SetAni("ani/Talent.ani", s, {CMySize{64, 64}});
        GameDataSetQuery()->SetAni("ani/Characteristic.ani", std::to_string(kCharacterType),
                                   {CMySize{64, 64}});
        RoleDataExQuery()->SetRecord(
            ROLETABLE_PHANTLING_CHARACTERISTIC, kCharacterType,
            CRoleRecord()
                .PutText(PhantlingCharacteristicLayout::NAME, "Thick Hide", 32)
                .PutText(PhantlingCharacteristicLayout::DESCRIPTION, "Shrugs blows off.", 256));
        const std::pair<std::uint32_t, const char*> talents[] = {{12, "Swift"}, {15, "Stout"}};
        for (const auto& [id, name] : talents)
            RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TALENT, id,
                                         CRoleRecord()
                                             .PutText(PhantlingTalentLayout::NAME, name, 32)
                                             .PutText(PhantlingTalentLayout::DESCRIPTION,
                                                      std::string(name) + " in battle.", 256));
    }
    // Searches for a part of any string in the journal, so it sees only what was drawn since the
    // last Frame call.
    static bool Drew(const std::string& text) {
        for (const std::string& s : plat::gfx::Strings())
            if (s.find(text) != std::string::npos)
                return true;
        return false;
    }
    // Only moves the pointer. The tip reaches the journal with the next Frame call.
    void HoverOver(CYvDialog& dlg, unsigned nCtrlId) {
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, CentreOf(*dlg.GetCtrl(nCtrlId)));
    }
};

TEST_F(AttributeTabsPainting, TalentSlotsDrawTheirPicturesGreyWhileInactive) {
    using Talent = CDlgPhantlingTalent;
    CPhantling* p = Join(11, 10);
    // Slots 0 and 2 hold talents, the others are empty. The value array decides activity: slot 0
    // has 1 and is drawn with way 0, slot 2 has 0 and is drawn with way 1.
    p->m_anTalent = {1203, 0, 1505, 0, 0};
    p->m_anTalentValue = {1, 0, 0, 0, 0};
    OpenTab(CDlgPetAttribute::IDC_TAB_TALENT);
    Talent& tab = Gi().m_CDlgPhantlingTalent;
    ASSERT_TRUE(tab.IsWindowVisible());
    const RECT rc0 = RectIn(tab, Talent::kSlotIds[0]);
    const RECT rc1 = RectIn(tab, Talent::kSlotIds[1]);
    const RECT rc2 = RectIn(tab, Talent::kSlotIds[2]);
    const int w = rc0.right - rc0.left;
    EXPECT_EQ(Frame("ani/Talent.ani"), (std::vector<SDrawn>{{"12", rc0.left, rc0.top, w, 0},
                                                            {"15", rc2.left, rc2.top, w, 1}}));
    // Every slot and the characteristic get the grid; empty slots the grey one.
    const auto grid = Frame("ani/Control.Ani");
    int nBackgrounds = 0;
    std::vector<int> greyAt;
    for (const SDrawn& d : grid) {
        // The comparison adds 1 or 0, which counts the background pictures.
        nBackgrounds += d.section == "Phl_Detail_TalentGridBG";
        if (d.section == "Phl_Detail_TalentGridGrey")
            greyAt.push_back(d.x);
    }
    // Five slots and one characteristic make six. The grey grid is expected at slots 1, 3 and 4,
    // in slot order, because the vectors are compared element by element.
    EXPECT_EQ(nBackgrounds, 6);
    EXPECT_EQ(greyAt, (std::vector<int>{rc1.left, RectIn(tab, Talent::kSlotIds[3]).left,
                                        RectIn(tab, Talent::kSlotIds[4]).left}));
    // A type without a characteristic draws none.
    EXPECT_TRUE(Frame("ani/Characteristic.ani").empty());
    // The type changes while the window is open, and the next frame must already show the new
    // characteristic, so the picture cannot depend on reopening the tab.
    p->m_idType = kCharacterType;
    const RECT rcChar = RectIn(tab, Talent::IDC_CHARACTERISTIC);
    EXPECT_EQ(Frame("ani/Characteristic.ani"),
              (std::vector<SDrawn>{{"8", rcChar.left, rcChar.top, rcChar.right - rcChar.left, 0}}));
    HoverOver(tab, Talent::IDC_CHARACTERISTIC);
    // No picture file has this name, so the empty result is ignored; the call is made to paint a
    // frame whose strings can be searched.
    Frame("none");
    EXPECT_TRUE(Drew("Thick Hide"));
    EXPECT_TRUE(Drew("Shrugs blows off."));
}

TEST_F(AttributeTabsPainting, ATalentTipNamesItsLevelAndWhatTheNextLevelAsks) {
    using Talent = CDlgPhantlingTalent;
    CPhantling* p = Join(11, 10);
    p->m_nLevel = 20;
    // Active 1203 is level 3, so its tip looks up the step for 1204. Inactive 1505 has not reached
    // its own level yet, so its tip looks up 1505 itself and not 1506.
    p->m_anTalent = {1203, 1505, 0, 0, 0};
    p->m_anTalentValue = {1, 0, 0, 0, 0};
    // The active talent has a next level that asks level 30; the inactive
    // one asks three stars for its own level.
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TALENT_STEP, RoleKey(kTabType, 1204),
                                 CRoleRecord().PutU32(PhantlingTalentStepLayout::LEVEL, 30));
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TALENT_STEP, RoleKey(kTabType, 1505),
                                 CRoleRecord().PutU32(PhantlingTalentStepLayout::STARS, 3));
    OpenTab(CDlgPetAttribute::IDC_TAB_TALENT);
    Talent& tab = Gi().m_CDlgPhantlingTalent;
    // Matches the whole string, unlike Drew, and masks off the top byte so that only the colour is
    // compared. The fallback 0xdead equals neither the red nor the blue expected below, so a
    // string that was not drawn fails both checks.
    auto colourOf = [](const std::string& text) {
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String))
            if (c.text == text)
                return static_cast<std::uint32_t>(c.colour & 0xffffff);
        return 0xdeadu;
    };

    // Each tip names the talent and its level; what the level asks stands
    // red until the Phantling meets it, then blue.
    const struct {
        unsigned nSlot;
        const char* pszName;
        const char* pszLevel;
        bool bNext;           // a next level is shown
        const char* pszAlso;  // drawn too (null: not looked for)
        const char* pszAsked; // what the level asks
        // Changes the Phantling until the demand is just met. Level 30 equals the level asked, so
        // the bound is inclusive; a base score of 300 is enough for three stars.
        std::function<void()> meet;
    } rows[] = {
        {Talent::kSlotIds[0], "Swift", "level 3", true, "needs:", "level 30",
         [p] { p->m_nLevel = 30; }},
        {Talent::kSlotIds[1], "Stout", "level 5", false, nullptr, "3 stars",
         [p] { p->m_nBaseScore = 300; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        HoverOver(tab, row.nSlot);
        Frame("none");
        EXPECT_TRUE(Drew(row.pszName));
        EXPECT_TRUE(Drew(row.pszLevel));
        // Compared with the flag rather than expected true, so the inactive talent's tip must not
        // show a next level.
        EXPECT_EQ(Drew("next:"), row.bNext);
        if (row.pszAlso != nullptr) {
            EXPECT_TRUE(Drew(row.pszAlso));
        }
        EXPECT_EQ(colourOf(row.pszAsked), 0xff0000u);
        row.meet();
        // The pointer has not moved since the first frame, so the tip must judge the demand afresh
        // when it is painted.
        Frame("none");
        EXPECT_EQ(colourOf(row.pszAsked), 0x0000ffu);
    }

    // An empty slot has no tip.
    HoverOver(tab, Talent::kSlotIds[2]);
    Frame("none");
    EXPECT_FALSE(Drew("needs:"));
}

TEST_F(AttributeTabsPainting, TheSkillTabShowsTheCharacteristicAndKeepsForgettingClosed) {
    using Skill = CDlgPhantlingSkill;
    Join(11, 10, kCharacterType);
    OpenTab(CDlgPetAttribute::IDC_TAB_SKILL);
    Skill& tab = Gi().m_CDlgPhantlingSkill;
    ASSERT_TRUE(tab.IsWindowVisible());
    const RECT rc0 = RectIn(tab, Skill::kSlotIds[0]);
    // The first skill slot carries the type's characteristic, under the type id 8 as its section.
    EXPECT_EQ(Frame("ani/Characteristic.ani"),
              (std::vector<SDrawn>{{"8", rc0.left, rc0.top, rc0.right - rc0.left, 0}}));
    HoverOver(tab, Skill::kSlotIds[0]);
    Frame("none");
    EXPECT_TRUE(Drew("Thick Hide"));

    // The forget button stands disabled: a click opens nothing.
    CYvCtrl* pForget = tab.GetCtrl(Skill::IDC_FORGET);
    EXPECT_TRUE(pForget->IsWindowVisible());
    EXPECT_FALSE(pForget->IsWindowEnabled());
    Click(tab, Skill::IDC_FORGET);
    // Drains the queue until nothing is left. A command posted by the click would otherwise still
    // be waiting, and the check that the dialog stays closed would pass too early.
    while (plat::window::PumpMessages() > 0) {
    }
    EXPECT_FALSE(Gi().m_CDlgForgetSkill.IsWindowVisible());
    // Its command asks for the confirmation of the shown Phantling.
    tab.SendMessageA(WM_COMMAND, MAKEWPARAM(Skill::IDC_FORGET, 0), 0);
    while (plat::window::PumpMessages() > 0) {
    }
    EXPECT_TRUE(Gi().m_CDlgForgetSkill.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgForgetSkill.GetPhantlingId(), 11u);
    // Closes the confirmation so that it does not stay open past this test.
    Gi().m_CDlgForgetSkill.ShowDialog(0);
}

} // namespace

namespace {

// The data set's language for the fixture's whole life, from before the
// interface builds its windows.
class ChineseDataSet {
protected:
    // The old name is copied before it is replaced, and a null name is kept as an empty string,
    // because building a std::string from null is undefined.
    ChineseDataSet() {
        const char* psz = GameDataSetQuery()->GetLanguageName();
        m_strBefore = psz != nullptr ? psz : "";
        GameDataSetQuery()->SetLanguageName("\xd6\xd0\xce\xc4"); // 中文
    }
    ~ChineseDataSet() { GameDataSetQuery()->SetLanguageName(m_strBefore); }

private:
    std::string m_strBefore;
};

// Bases are built in the order listed and destroyed in reverse. ChineseDataSet must stay first, so
// that the language is set before InGameDlg builds the windows and restored only after they are
// gone.
class RenameInChinese : private ChineseDataSet, public testshell::InGameDlg {
protected:
    RenameInChinese() : InGameDlg(1000777, 900000, true) {}
    // The hero is global and outlives the test, so the Phantling added to it has to be removed
    // here.
    ~RenameInChinese() override { g_objHero.ClearPhantlings(); }
};

TEST_F(RenameInChinese, TheNameEditTakesFifteenCharacters) {
    auto p = std::make_unique<CPhantling>();
    p->m_id = 11;
    p->m_idOwner = g_objHero.GetID();
    p->SetName("Moss");
    // Ownership passes to the hero and p is null afterwards, which is why the test uses the id 11
    // from here on.
    g_objHero.AddPhantling(std::move(p));
    CDlgPhantlingRename& dlg = m_pDlg->m_dlgGameInterface.m_CDlgPhantlingRename;
    // The second argument is the id of the Phantling to rename and must match one the hero already
    // has.
    m_pDlg->DispatchCommand(117, 11);
    ASSERT_TRUE(dlg.IsWindowVisible());
    // The cast gives null if the control is not an edit, and the assertion then stops the test
    // before the pointer is used.
    auto* pEdit = dynamic_cast<CYvEdit*>(dlg.GetCtrl(CDlgPhantlingRename::IDC_EDIT));
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetLimitText(), CDlgPhantlingRename::NAME_LIMIT_CHINESE);
    // Twenty characters are five more than fit. They go to the window manager, not to the edit, so
    // the dialog must have given the edit the focus on opening. The expected text is fifteen times
    // "a", so the old name "Moss" must not remain in it.
    for (int i = 0; i < 20; ++i)
        YvGuiMgrQuery()->DispatchMessage(WM_CHAR, 'a', 0);
    EXPECT_EQ(pEdit->GetWindowText(), std::string(15, 'a'));
    dlg.ShowDialog(0);
}

} // namespace
