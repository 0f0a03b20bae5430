// The server's weather record through the network to the world scene.
#include "world/WeatherTestSupport.h"

#include "foundation/GameStateLink.h"
#include "network/Network.h"
#include "network/msg/MsgWeather.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "support/SentRecords.h"

#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace {

using namespace worldtest;

class HandleWeather : public WeatherTest {
protected:
    HandleWeather() {
        plat::clock::SetWallTime(1700000000);
        g_objNetwork.Destroy();
        RequestGameState(GAMESTATE_IN_GAME);
        g_objHero.SetNetworkGuard(true);
    }
    ~HandleWeather() override {
        g_objNetwork.Destroy();
        g_objHero.SetNetworkGuard(false);
        plat::clock::ClearWallTime();
    }

    void Connect() { peer::ConnectNetwork(m_peer); }

    // Sends a weather record of that size and runs frames until it is done.
    void Receive(std::int32_t nMask, std::uint16_t nSize = sizeof(SMsgWeather)) {
        peer::Bytes rec = peer::MakeRecord(_MSG_WEATHER, peer::Bytes(nSize - 4, 0));
        peer::Put<std::int32_t>(rec, 4, nMask);
        ASSERT_TRUE(m_peer.SendPlain(rec));
        testsupport::NetworkFramesUntil(
            [&] { return g_objWorldScene.GetWeather()->GetWeather() == nMask; });
    }

    peer::GamePeer m_peer;
};

TEST_F(HandleWeather, MaskReplacesTheSceneWeatherAndShowsRainAndFlower) {
    // The factory knows the type from the type list; the handling set its
    // handler.
    EXPECT_TRUE(IsNetMsgTypeRegistered(_MSG_WEATHER));
    EXPECT_TRUE(HasNetMsgHandler(_MSG_WEATHER));
    Connect();
    g_objWorldScene.AddWeather(0x004);
    Receive(0x201, 12);
    CWeather* pWeather = g_objWorldScene.GetWeather();
    ASSERT_NE(pWeather, nullptr);
    EXPECT_EQ(pWeather->GetWeather(), 0x201) << "sands was cleared first";
    g_objWorldScene.Process();
    EXPECT_EQ(Shown(*pWeather), (std::multiset<std::string>{"rainy", "flower"}));

    Receive(0);
    EXPECT_EQ(pWeather->GetWeather(), 0);
    g_objWorldScene.Process();
    EXPECT_TRUE(Shown(*pWeather).empty());
}

} // namespace
