#pragma once
// A fresh battle per test on the manual clock, its map from the battle-field
// library linked into the test, the role data emptied, and a main window that
// records the UI commands the battle sends and posts.
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "battle/FighterKinds.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "support/TestSupport.h"
#include "tessary/ITessary.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace battletest {

inline int g_nMapsMade = 0;

inline ITessary* CountingFactory() {
    ++g_nMapsMade;
    return CreateNewTessary();
}

struct UiCommand {
    int nCmd = 0;
    int nParam = 0;
    bool bSent = false;
    FighterNotice notice; // for command 1110, the notice while it was handled
};

class BattleTest : public ::testing::Test {
protected:
    BattleTest() {
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
        plat::roleview::Reset();
        g_nMapsMade = 0;
        SetBattleMapFactory(&CountingFactory);
        m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg != WM_MAINCMD)
                return 0;
            UiCommand c{static_cast<int>(w), static_cast<int>(l), m_bInCall, {}};
            if (CBattle* p = PeekDefaultBattle())
                c.notice = p->GetFighterNotice();
            m_commands.push_back(c);
            return 0;
        });
        g_hMainDlgWnd = m_hWnd;
        if (CBattle* pOld = PeekDefaultBattle())
            pOld->Release();
        m_pBattle = QueryDefaultBattle();
    }
    ~BattleTest() override {
        if (CBattle* p = PeekDefaultBattle())
            p->Release();
        g_hMainDlgWnd = nullptr;
        DestroyWindow(m_hWnd);
        SetBattleMapFactory(nullptr);
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
        SetMousePick(0, 0, -1); // no pick point, as before any mouse event
    }

    // Runs fn and marks the commands handled during the call as sent: a
    // posted command only arrives when the queue is pumped afterwards.
    template <class Fn> void Call(Fn&& fn) {
        m_bInCall = true;
        fn();
        m_bInCall = false;
        plat::window::PumpMessages();
    }

    std::vector<UiCommand> TakeCommands() {
        plat::window::PumpMessages();
        return std::exchange(m_commands, {});
    }

    // A fighter record of a type and id in camp 1 at place 1.
    static FighterRecord Record(int nType, OBJID id, std::uint32_t idKind = 0) {
        FighterRecord r;
        r.nType = nType;
        r.id = id;
        r.idKind = idKind;
        r.nCamp = 1;
        r.usPlace = 1;
        r.nLife = 100;
        r.nMaxLife = 100;
        return r;
    }

    // A place record for (map, camp, place, formation 0) at a cell.
    static void SetPlace(int idMap, int nCamp, int nPlace, POINT cell, int nDir = 3) {
        CRoleRecord rec;
        rec.PutU32(8, static_cast<std::uint32_t>(cell.x))
            .PutU32(12, static_cast<std::uint32_t>(cell.y));
        rec.PutU32(16, static_cast<std::uint32_t>(nDir));
        rec.PutU32(20, static_cast<std::uint32_t>(cell.x))
            .PutU32(24, static_cast<std::uint32_t>(cell.y));
        rec.PutU32(28, static_cast<std::uint32_t>(nDir));
        const std::string key = std::to_string(idMap) + "_" + std::to_string(nCamp) + "_" +
                                std::to_string(nPlace) + "_0";
        RoleDataQuery()->SetRecordByName(ROLETABLE_BATTLE_PLACE, key, rec);
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock;
    HWND m_hWnd = nullptr;
    CBattle* m_pBattle = nullptr;
    bool m_bInCall = false;
    std::vector<UiCommand> m_commands;
};

} // namespace battletest
