#pragma once
// Records sent by the test peer one at a time: each is followed by a
// warehouse-money record as a marker, and frames run until the marker is
// handled, so everything the record did has happened.
#include "role/HeroPowerTestSupport.h"

#include "network/msg/MsgItem.h"
#include "network/msg/MsgTeam.h"

#include <cstring>

namespace roletest {

class RecordDeliveryTest : public HeroPowerTest {
protected:
    // The payload of a packed layout whose first four bytes are the header.
    template <class Layout> static peer::Bytes Payload(const Layout& rec) {
        peer::Bytes p(sizeof rec - 4);
        std::memcpy(p.data(), reinterpret_cast<const char*>(&rec) + 4, p.size());
        return p;
    }

    // Every UI command posted until the marker was handled, the marker's own
    // among them.
    std::vector<std::pair<int, int>> DeliverWithMarker(std::uint16_t type,
                                                       const peer::Bytes& payload) {
        EXPECT_TRUE(m_peer.SendRecord(type, payload));
        const std::uint32_t marker = ++m_nMarker;
        peer::Bytes money(sizeof(SMsgItem) - 4, 0);
        peer::Put<std::uint32_t>(money, offsetof(SMsgItem, dwData) - 4, marker);
        peer::Put<std::uint16_t>(money, offsetof(SMsgItem, usAction) - 4,
                                 static_cast<std::uint16_t>(ITEMACT_DEPOT_MONEY));
        EXPECT_TRUE(Receive(_MSG_ITEM, money, [&] { return g_objHero.GetDepotMoney() == marker; }));
        return Commands();
    }
    // The UI commands the record posted (the marker's own is left out).
    std::vector<std::pair<int, int>> Deliver(std::uint16_t type, const peer::Bytes& payload) {
        auto cmds = DeliverWithMarker(type, payload);
        // The marker's money posts 1016, then its record 1003.
        for (int nOwn : {1003, 1016})
            if (!cmds.empty() && cmds.back().first == nOwn)
                cmds.pop_back();
        return cmds;
    }
    template <class Layout>
    std::vector<std::pair<int, int>> Deliver(std::uint16_t type, const Layout& rec) {
        return Deliver(type, Payload(rec));
    }

    std::uint32_t m_nMarker = 0;
};

// The same on the team's destination: the marker sets it to its own number.
class TeamMarkedTest : public HeroPeerTest {
protected:
    // Sends the record and a marker after it; the marker's arrival shows
    // that the record was handled.
    bool Handled(std::uint16_t type, const peer::Bytes& payload) {
        const std::uint16_t mark = ++m_nMarks;
        if (!m_peer.SendRecord(type, payload))
            return false;
        peer::Bytes dest(12, 0);
        peer::Put<std::uint16_t>(dest, 0, TEAMACT_DESTINATION);
        peer::Put<std::uint32_t>(dest, 4, kHeroId);
        peer::Put<std::uint16_t>(dest, 8, mark);
        return Receive(_MSG_TEAM, dest, [&] { return g_objHero.GetTeamDestination().x == mark; });
    }

    std::uint16_t m_nMarks = 0;
};

} // namespace roletest
