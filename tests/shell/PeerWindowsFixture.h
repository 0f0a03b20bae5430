#pragma once
// The main dialog in game with the shipped layout over the loopback peer:
// the server's records are taken in through the message handlers until
// they have acted, clicks and typing go through the GUI's dispatch, and the
// requests reach the peer.
#include "InGameDlgFixture.h"

#include "feature/ChatMsgList.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "support/RecordArrivals.h"
#include "support/SentRecords.h"
#include "ui/main/DlgGameInterface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace testshell {

// The server's record of that type sent over the peer, taken in until it
// has arrived and done() holds, and the commands it posted run. done() alone
// may already hold from an earlier record.
template <class Pred>
void ServeRecord(peer::GamePeer& peer, std::uint16_t type, const peer::Bytes& payload, Pred done) {
    testsupport::RecordArrivals arrivals;
    ASSERT_TRUE(peer.SendRecord(type, payload));
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        PumpAll();
        return arrivals.Count(type) > 0 && done();
    }));
    PumpAll();
}

// The main dialog in game, linked to the loopback peer for the whole test:
// the network opened on it and the client accepted, closed at the end.
class PeerLinkedDlg : public InGameDlg {
protected:
    PeerLinkedDlg(OBJID idHero, unsigned nClockStart, bool bLayout = false)
        : InGameDlg(idHero, nClockStart, bLayout) {
        peer::ConnectNetwork(m_peer);
    }
    ~PeerLinkedDlg() override { g_objNetwork.Destroy(); }
    // The records the client sent since the last look.
    std::vector<peer::Record> Sent() { return testsupport::SentRecords(m_peer); }

    peer::GamePeer m_peer;
};

class PeerWindows : public PeerLinkedDlg {
protected:
    // The texts the windows look up, by their ids.
    using Texts = std::initializer_list<std::pair<std::uint32_t, const char*>>;

    PeerWindows(OBJID idHero, unsigned nClockStart, Texts texts)
        : PeerLinkedDlg(idHero, nClockStart, true) {
        RegisterMessageHandlers();
        testshell::SetTexts(texts);
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }

    // The server's record, taken in until done() holds, and the commands it
    // posted run.
    template <class Pred> void Serve(std::uint16_t type, const peer::Bytes& payload, Pred done) {
        ServeRecord(m_peer, type, payload, done);
    }
    // Sends the record and runs the program until it has taken it.
    template <class Pred>
    void DeliverUntil(std::uint16_t type, const peer::Bytes& payload, Pred taken) {
        ASSERT_TRUE(m_peer.SendRecord(type, payload));
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            PumpAll();
            return taken();
        }));
    }
    // Sends the record and runs the program until the window it refreshes
    // has taken it.
    void Deliver(std::uint16_t type, const peer::Bytes& payload, const CMyYvDialog& watched) {
        const unsigned nBefore = watched.GetRefreshCount();
        DeliverUntil(type, payload, [&] { return watched.GetRefreshCount() != nBefore; });
    }
    static void Pump() { PumpAll(); }
    static void Click(CYvDialog& dlg, unsigned nCtrlId) {
        ClickCtrl(dlg, nCtrlId);
        Pump();
    }
    // Clicks the edit, empties it from its end and types the text ('^' is
    // the Home key). An amount edit rewrites an emptied text as "0".
    static void Type(CYvDialog& dlg, unsigned nCtrlId, const std::string& text) {
        TypeInto(dlg, nCtrlId, text);
    }
    static std::string TextOf(CYvDialog& dlg, unsigned nCtrlId) {
        return dlg.GetCtrl(nCtrlId)->GetWindowText();
    }
    static std::string LastLine() { return LastChatText("(none)"); }
};

} // namespace testshell
