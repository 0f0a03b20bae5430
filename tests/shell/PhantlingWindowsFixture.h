#pragma once
// Where the tests of the Phantling windows start: the main dialog in game
// with the shipped layout, a connection to the test peer, the host's two
// line-ups empty, and the moves a player makes on the windows. Each window's
// test adds only what its window needs.
//
// Decided for every window alike:
// - A press is delivered through the GUI's dispatch and nothing more; the
//   commands it posts run only when a test pumps the queue (Pump), as the
//   next frame would.
// - Click presses any control, hidden ones too (a press where a hidden
//   control lies must do nothing); ClickShown wants the control shown and
//   brings its window to the top first, as a player would see it.
// - Own adds a Phantling of the hero's; only one with a position code is
//   told to the host (a code of 0 has no place there).
#include "PeerWindowsFixture.h"

#include "battle/Battle.h"
#include "feature/BattleGrave.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "support/SentRecords.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "ui/phantling/DlgPhantlingMain.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testshell {

class PhantlingWindows : public PeerLinkedDlg {
protected:
    explicit PhantlingWindows(OBJID idHero = 1000777, unsigned nClockStart = 900000)
        : PeerLinkedDlg(idHero, nClockStart, true) {
        Host().ClearLineup();
        Host().ClearEditLineup();
    }
    ~PhantlingWindows() override {
        Host().ShowDialog(0);
        Host().SetObserveFlags(false, false, false);
        Host().SetObservedRole(0);
        Host().SetTransformLock(false);
        Host().ClearLineup();
        Host().ClearEditLineup();
        g_objHero.ClearObservedPhantlings(1);
        g_objHero.ClearPhantlings();
        if (CBattleGrave* pGrave = g_objHero.GetBattleGrave())
            pGrave->Clear();
        QueryDefaultBattle()->SetActive(false);
        QueryDefaultBattle()->SetBattleType(0);
        QueryDefaultBattle()->SetHeroPhantlingId(0);
        YvGuiMgrQuery()->SetLeftButtonDown(false);
        RoleDataExQuery()->Clear();
        RoleDataQuery()->Clear();
    }

    // An open civil post at a board ordinal that Phantlings of type idType
    // may hold at any star count below ten.
    static void PutOpenCivilPost(int nOrdinal, int nPosition, std::uint32_t idType) {
        CRoleRecord r(PositionEntryLayout::SIZE);
        r.PutU16(PositionEntryLayout::ORDINAL, static_cast<std::uint16_t>(nOrdinal));
        r.PutU16(PositionEntryLayout::POSITION, static_cast<std::uint16_t>(nPosition));
        r.PutU16(PositionEntryLayout::HOLD_LEVEL, 1);
        r.PutU16(PositionEntryLayout::OPEN_LEVEL, 1);
        RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_CIVIL, static_cast<std::uint64_t>(nOrdinal),
                                     r);
        for (int nStars = 0; nStars < 10; ++nStars)
            RoleDataExQuery()->SetRecordByName(ROLETABLE_APPOINT_TEXT,
                                               (std::to_string(nPosition) + "_" +
                                                std::to_string(idType) + "_" +
                                                std::to_string(nStars))
                                                   .c_str(),
                                               CRoleRecord().PutText(0, "5", 64));
    }
    // The star grades 0-2, from scores of 0, 50 and 90 hundredths.
    static void PutStarGrades() {
        const std::uint32_t lowest[] = {0, 50, 90};
        for (std::uint32_t g = 0; g < 3; ++g)
            RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_STAR_GRADE, g,
                                         CRoleRecord().PutU32(0, lowest[g]));
    }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgPhantlingHost& Host() { return Gi().m_CDlgPhantlingHost; }
    CDlgPhantlingHouse& House() { return Gi().m_CDlgPhantlingHouse; }
    CDlgPhantlingMain& Lineup() { return Gi().m_CDlgPhantlingMain; }

    CPhantling* Own(OBJID id, int nPosition = 0, const char* pszName = "",
                    std::uint32_t idType = 0) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idType = idType;
        p->m_idOwner = g_objHero.GetID();
        p->m_usPosition = static_cast<std::uint16_t>(nPosition);
        p->SetName(pszName);
        CPhantling* pRaw = p.get();
        g_objHero.AddPhantling(std::move(p));
        if (nPosition != 0)
            m_pDlg->DispatchCommand(1250, static_cast<int>(id));
        return pRaw;
    }

    static void ClickAt(LPARAM at) { MoveAndClickAt(at); }
    static void Click(CYvDialog& dlg, unsigned nCtrlId) {
        CYvCtrl* p = dlg.GetCtrl(nCtrlId);
        ASSERT_NE(p, nullptr) << nCtrlId;
        ClickAt(CentreOf(*p));
    }
    static void ClickShown(CYvDialog& dlg, unsigned nCtrlId) {
        CYvCtrl* p = dlg.GetCtrl(nCtrlId);
        ASSERT_NE(p, nullptr) << nCtrlId;
        ASSERT_TRUE(p->IsWindowVisible()) << nCtrlId;
        dlg.BringWindowToTop();
        ClickAt(CentreOf(*p));
    }
    static void Pump() { testshell::PumpAll(); }
    // A picture drawn: its section, place, right and bottom edges and alpha.
    struct SDrawnPicture {
        std::string section;
        int x, y, w, h, alpha;
    };
    // The pictures of one frame whose name holds the text.
    static std::vector<SDrawnPicture> DrawnPictures(const char* pszPart) {
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        std::vector<SDrawnPicture> out;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture)) {
            if (c.text.find(pszPart) == std::string::npos)
                continue;
            const std::size_t a = c.text.find(':');
            const std::size_t b = c.text.rfind(':');
            out.push_back({c.text.substr(a + 1, b - a - 1), c.x1, c.y1, c.x2, c.y2, c.a});
        }
        return out;
    }
    static LPARAM CentreOf(const CYvBaseWindow& w) { return testshell::CentreOf(w); }
    // The toolbar's Phantling button: the host on its name tab.
    void OpenFromToolbar() { ClickAt(CentreOf(*Gi().GetToolbarButton(1012))); }

    // The records of a type the client sent since the last look; the
    // others are dropped.
    std::vector<peer::Record> Sent(std::uint16_t type) {
        return testsupport::SentRecordsOfType(m_peer, type);
    }
    static std::string LastLine() { return testshell::LastChatText(); }
    static std::string TextOf(const CYvDialog& dlg, unsigned nCtrlId) {
        return dlg.GetCtrl(nCtrlId)->GetWindowText();
    }
};

} // namespace testshell
