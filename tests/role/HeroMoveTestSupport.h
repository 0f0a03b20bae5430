#pragma once
// A hero of its own on a map written for the test, the game in the world, a
// connection to the test peer, the chat list and the UI commands it posts.
#include "PlayerWorldTestSupport.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/GameStateLink.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "support/CommandWindow.h"
#include "support/SentRecords.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace roletest {

// Opens the fields the tests set up directly.
class CMoveHero : public CHero {
public:
    using CPlayer::m_bPoseHeld;
    using CRole::m_bSpecialMount;
    using CRole::m_pView;
};

struct ChatLine {
    std::string text;
    int channel = 0;
    std::uint32_t colour = 0;
    bool operator==(const ChatLine&) const = default;
};

class HeroMoveTest : public PlayerWorldTest {
protected:
    static constexpr OBJID kHeroId = 1000001;

    HeroMoveTest() {
        m_hWnd = testsupport::OpenCommandWindow(m_commands);
        RequestGameState(GAMESTATE_IN_GAME);
        g_objChatMsgList.Clear();
        m_hero.Reset();
        EXPECT_TRUE(m_hero.CreateAt(1001, 1, kHeroId, nullptr));
        m_hero.m_Info.nScale = 100;
        m_hero.SetSex(1);
        m_world.hero = &m_hero;
        // Past the first seconds in which the hero may not jump or fly.
        m_clock.Advance(5000);
        Commands();
    }
    ~HeroMoveTest() override {
        g_objNetwork.Destroy();
        g_objPlayerSet.DelAllPlayer(0);
        m_hero.LeaveWorld();
        m_world.hero = nullptr;
        RequestGameState(GAMESTATE_LOGIN);
        g_objChatMsgList.Clear();
        testsupport::CloseCommandWindow(m_hWnd);
    }

    // Writes a map of cols x rows open cells with the extra lines and loads
    // it into the default map; the hero stands on (x, y).
    void UseMap(int nCols, int nRows, const std::string& extra, int x, int y,
                const std::vector<std::string>& rows = {}) {
        {
            std::ofstream f("test.DMap");
            f << "BRISEL-MAP 1\nsize " << nCols << ' ' << nRows << "\ndoc 77\n"
              << extra << "rows\n";
            for (int r = 0; r < nRows; ++r) {
                if (r < static_cast<int>(rows.size()))
                    f << rows[static_cast<std::size_t>(r)] << '\n';
                else
                    f << std::string(static_cast<std::size_t>(nCols), '.') << '\n';
            }
        }
        ASSERT_TRUE(Map()->LoadDataMap("test.DMap"));
        m_hero.SetPos(x, y);
    }

    void Connect() { peer::ConnectNetwork(m_peer); }

    // What the client has sent so far, in order (after flushing the network).
    std::vector<peer::Record> Sent() { return testsupport::SentRecords(m_peer); }

    std::vector<std::pair<int, int>> Commands() {
        plat::window::PumpMessages();
        return std::exchange(m_commands, {});
    }
    bool Posted(int nCmd) {
        for (const auto& c : Commands())
            if (c.first == nCmd)
                return true;
        return false;
    }

    static std::vector<ChatLine> Chat() {
        std::vector<ChatLine> out;
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i) {
            const SChatReport* p = g_objChatMsgList.GetLine(i);
            out.push_back({p->text, p->channel, p->colour});
        }
        g_objChatMsgList.Clear();
        return out;
    }

    static void SetText(std::uint32_t id, const char* text) {
        GameDataSetQuery()->SetStr(id, text);
    }

    // A player of the set on a cell; the set owns it.
    CPlayer* AddRole(OBJID id, int x, int y, const char* pszName = "Other") {
        CPlayer* p = new CPlayer;
        EXPECT_NE(p, nullptr);
        if (p == nullptr)
            return nullptr;
        EXPECT_TRUE(p->CreateAt(1001, 1, id, nullptr));
        p->SetPos(x, y);
        p->SetName(pszName);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(p));
        return p;
    }

    peer::GamePeer m_peer;
    CMoveHero m_hero;
    HWND m_hWnd = nullptr;
    std::vector<std::pair<int, int>> m_commands;
};

} // namespace roletest
