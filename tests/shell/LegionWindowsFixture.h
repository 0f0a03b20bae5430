/*
 * Builds the server's two legion records, hands them to the program, and turns the requests that
 * come back into (action, value) pairs the tests compare whole. The constructor loads recognisable
 * strings, so a text read from a window tells which string id was shown. OpenMembers chains the
 * other helpers: summary first, then the toolbar and the chooser, then the member tab, then the
 * list lines. The windows and the hero are global state, so the destructor hides and resets what a
 * test may have left behind.
 */
#pragma once
// The legion windows' fixture: the hero in game against the test peer, the
// legion records sent through the program's own handlers, clicks injected
// through its dispatch, and the requests read back at the peer.
#include "PeerWindowsFixture.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Guide.h"
#include "feature/SynData.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/ListRecords.h"
#include "support/SentRecords.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgHeroAttribute.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgCorpsAppoint.h"
#include "ui/social/DlgCorpsBase.h"
#include "ui/social/DlgCorpsDiplomacy.h"
#include "ui/social/DlgCorpsMember.h"
#include "ui/social/DlgFamilyCorpsSwitch.h"
#include "window/Window.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace legiontest {

inline constexpr OBJID kLegionHero = 1000611;
inline constexpr OBJID kLegionOther = 1000612;
// Carries the legion actions in both directions; in a sent record the action is the 16-bit word at
// offset 4 and its value the 32-bit word at offset 8.
inline constexpr std::uint16_t kLegionSynType = 1107;
inline constexpr std::uint16_t kLegionInfoType = 1106;
inline constexpr std::size_t kLegionListAt = 24;

// What the hero's legion summary carries.
struct SLegionSummary {
    std::uint32_t idSyn = 5;
    std::uint16_t usRank = 1000;
    std::uint32_t contributions[4] = {1200, 300, 40, 5}; // financial, exploit, education, Phantling
    std::uint64_t funds = 1234567;
    std::uint32_t members = 3;
    std::uint8_t level = 3;
    // The base page shows index 1 as its red count and index 2 as its white one.
    std::uint32_t five[5] = {};
    std::string leader = "Chief";
    std::string aide;
};

// The hero's legion summary (1106, 144 bytes).
inline peer::Bytes LegionSummaryRecord(OBJID idHero, const SLegionSummary& s) {
    // Zero filling leaves every unwritten gap at 0 and pads the two names.
    peer::Bytes p(144, 0);
    peer::Put<std::uint32_t>(p, 0, idHero);
    peer::Put<std::uint32_t>(p, 4, s.idSyn);
    for (int i = 0; i < 4; ++i)
        peer::Put<std::uint32_t>(p, 8 + 4 * static_cast<std::size_t>(i), s.contributions[i]);
    // The 64-bit funds travel as two halves, low one first: 1234567 puts itself at 28 and 0 at 32.
    peer::Put<std::uint32_t>(p, 28, static_cast<std::uint32_t>(s.funds));
    peer::Put<std::uint32_t>(p, 32, static_cast<std::uint32_t>(s.funds >> 32));
    peer::Put<std::uint32_t>(p, 36, s.members);
    p[52] = s.level;
    peer::Put<std::uint16_t>(p, 54, s.usRank);
    // Fills bytes 60 to 79, ending right where the leader's name starts.
    for (int i = 0; i < 5; ++i)
        peer::Put<std::uint32_t>(p, 60 + 4 * static_cast<std::size_t>(i), s.five[i]);
    // The leader has 32 bytes before the aide starts at 112, and the aide 32 more up to the
    // record's end. Lengths are not checked here, so callers must keep within them.
    std::memcpy(p.data() + 80, s.leader.data(), s.leader.size());
    std::memcpy(p.data() + 112, s.aide.data(), s.aide.size());
    return p;
}

// The legion's chief in game against the test peer, the records taken in
// through the program's own handlers.
class LegionChiefDlg : public testshell::PeerWindows {
protected:
    explicit LegionChiefDlg(OBJID idHero) : PeerWindows(idHero, 300000, {}) {
        g_objHero.SetName("Chief");
    }
    CDlgGameInterface& Ui() { return Gi(); }
};

class LegionWindows : public LegionChiefDlg {
protected:
    LegionWindows() : LegionChiefDlg(kLegionHero) {
        // Each text names its own id: a title reading "t250240" proves that string 250240 was
        // used.
        for (std::uint32_t id :
             {250240u, 200489u, 201287u, 201288u, 100079u, 250248u, 250265u, 250249u, 250250u,
              250270u, 250251u, 200500u, 200501u, 200509u, 251127u, 251125u, 200090u, 200483u,
              200080u, 100065u, 100066u, 100070u, 100072u, 100073u, 250264u, 200378u, 200379u,
              200129u, 200130u, 200140u, 200141u, 250289u, 250288u, 250274u, 250273u, 200477u,
              250281u, 250277u, 200479u, 200476u, 200478u})
            GameDataSetQuery()->SetStr(id, "t" + std::to_string(id));
        // Ids 201071 to 201073 become "level 1" to "level 3".
        for (std::uint32_t id : {201073u, 201074u, 201071u})
            GameDataSetQuery()->SetStr(id, "level " + std::to_string(id - 201070));
        GameDataSetQuery()->SetStr(250259, "%d members");
        // These take a name, so 200474 with Plain reads "t200474 Plain".
        for (std::uint32_t id : {100067u, 100068u, 200094u, 200096u, 200082u, 200083u, 200474u})
            GameDataSetQuery()->SetStr(id, "t" + std::to_string(id) + " %s");
        GameDataSetQuery()->SetStr(200475, "%s costs, %u");
        GameDataSetQuery()->SetStr(200480, "taken by %s");
        GameDataSetQuery()->SetStr(200097, "dismiss %s first (%s)");
    }
    // Windows are hidden while the network and the legion data still exist; those are cleared
    // last.
    ~LegionWindows() override {
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        Ui().m_CDlgCorps.ShowDialog(0);
        Ui().m_CDlgCorpsAppoint.ShowDialog(0);
        // The casts give the braced list one element type, which the loop needs to deduce it.
        for (CMyYvDialog* pWindow : {static_cast<CMyYvDialog*>(&Ui().m_CDlgNameInput),
                                     static_cast<CMyYvDialog*>(&Ui().m_CDlgCorpsMemberCard),
                                     static_cast<CMyYvDialog*>(&Ui().m_CDlgCorpsBillboard),
                                     static_cast<CMyYvDialog*>(&Ui().m_CDlgCorpsAffiche)})
            pWindow->ShowDialog(0);
        g_strSynTargetName = "";
        g_strSynDeleteName = "";
        g_objHero.SetSynBillboard("");
        g_objHero.SetSynBillboardLoaded(0);
        g_objNetwork.Destroy();
        g_objHero.GetSynData().Reset();
        g_objHero.ClearSyndicate();
    }

    CDlgCorps& Corps() { return Ui().m_CDlgCorps; }
    CDlgCorpsBase& Base() { return Ui().m_CDlgCorpsBase; }
    CDlgCorpsMember& Members() { return Ui().m_CDlgCorpsMember; }

    static void ClickAt(LPARAM at) { testshell::ClickAt(at); }
    static LPARAM Centre(const CYvBaseWindow& wnd) { return testshell::CentreOf(wnd); }
    static void ClickOn(const CYvDialog& dlg, unsigned id) { testshell::PressCtrl(dlg, id); }
    // A press on the member list's row.
    void ClickRow(int nRow) { testshell::ClickListRow(Members().GetList(), nRow); }

    std::vector<peer::Record> SentOf(std::uint16_t type) {
        return testsupport::SentRecordsOfType(m_peer, type);
    }
    // The legion actions sent, with their value.
    std::vector<std::pair<int, std::uint32_t>> LegionSent() {
        // Reading consumes the requests, so a bare call discards what was sent so far.
        std::vector<std::pair<int, std::uint32_t>> out;
        for (const peer::Record& rec : SentOf(kLegionSynType))
            out.emplace_back(rec.Get<std::uint16_t>(4), rec.Get<std::uint32_t>(8));
        return out;
    }
    void SendSummary(const SLegionSummary& s) {
        Deliver(kLegionInfoType, LegionSummaryRecord(kLegionHero, s), Members());
    }
    void SendLegionLines(std::uint16_t usAction, std::uint32_t id,
                         const std::vector<std::string>& lines,
                         const CMyYvDialog* pWatched = nullptr) {
        // An explicit window wins; otherwise action 58 picks the appointment chooser, 5 the legion
        // window and the rest the member page.
        const CMyYvDialog& watched = pWatched != nullptr ? *pWatched
                                     : usAction == 58
                                         ? static_cast<CMyYvDialog&>(Ui().m_CDlgCorpsAppoint)
                                     : usAction == 5 ? static_cast<CMyYvDialog&>(Corps())
                                                     : static_cast<CMyYvDialog&>(Members());
        Deliver(kLegionSynType, testsupport::SyndicatePayload(usAction, id, lines), watched);
    }
    static std::string LastLine() { return testshell::LastChatText(); }
    // Opens the legion window the way the player does: the toolbar's legion
    // button, then the chooser's legion choice.
    void OpenFromToolbar() {
        // The chooser's choice is a toggle: with the legion window already open, this would close
        // it.
        ClickAt(Centre(*Ui().GetToolbarButton(1024)));
        plat::window::PumpMessages();
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(Ui().m_CDlgFamilyCorpsSwitch.IsWindowVisible());
        ClickOn(Ui().m_CDlgFamilyCorpsSwitch, CORPSSWITCH_IDC_LEGION);
    }
    // The member page of a legion with these member lines, the hero's rank
    // and the legion's count.
    void OpenMembers(std::uint16_t usRank, std::uint32_t nCount,
                     const std::vector<std::string>& lines, const std::string& aide = "") {
        SLegionSummary s;
        s.usRank = usRank;
        s.members = nCount;
        s.aide = aide;
        // Must precede the opening: without a legion the member tab is hidden and the information
        // request carries id 0 instead of 5.
        SendSummary(s);
        // Drops earlier requests so that the check below sees only those of this opening.
        LegionSent();
        OpenFromToolbar();
        ClickOn(Corps(), CORPS_IDC_TAB_MEMBER);
        // Action 9 asks about legion 5, and 13 asks for members from offset 0; later pages ask
        // from 10 and 20.
        EXPECT_EQ(LegionSent(), (std::vector<std::pair<int, std::uint32_t>>{{9, 5}, {13, 0}}));
        SendLegionLines(13, 0, lines);
    }
    // Rows come in displayed order, not in the order sent: online members by falling rank, then
    // level, with those away last. ClickRow counts the same way.
    std::vector<std::string> Rows() { return testshell::ListRows(Members().GetList()); }
};

} // namespace legiontest
