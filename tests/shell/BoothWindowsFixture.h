#pragma once
// What the stall and long-term booth window tests share: the hero in game
// over the loopback peer with a booth stand under the mouse, the server's
// booth records (type 1132) taken in until they have acted, clicks through
// the GUI's dispatch and the booth number's digit pictures as drawn.
#include "InGameDlgFixture.h"

#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "ui/base/DragManager.h"
#include "ui/main/DlgGameInterface.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testshell {

// A booth record as the server sends it (47 bytes; offsets of the record)
// for the booth nNumber at stand idStand.
inline peer::Bytes BoothRecord(OBJID idStand, std::uint32_t nNumber, std::uint8_t ucAction,
                               std::uint32_t idGoods, std::uint32_t dwKind, std::uint64_t u64Price,
                               std::uint32_t dwValue = 0) {
    peer::Bytes payload(43, 0);
    const auto put = [&](std::size_t offset, auto value) { peer::Put(payload, offset - 4, value); };
    put(4, ucAction);
    put(8, static_cast<std::uint32_t>(idStand));
    put(12, idGoods);
    put(16, dwKind);
    put(24, u64Price);
    put(32, dwValue);
    put(40, nNumber);
    return payload;
}

class BoothWindowsFixture : public InGameDlg {
protected:
    // The hero with its money, the stand under the mouse (its role kind),
    // the booth's number, the type of the items put up, the first goods id,
    // and the windows hidden after each test.
    struct SStand {
        OBJID idHero;
        std::uint32_t dwMoney;
        OBJID idStand;
        int nStandKind;
        std::uint32_t nNumber;
        std::uint32_t idItemType;
        std::uint32_t idFirstGoods;
        std::vector<unsigned> windows;
    };
    explicit BoothWindowsFixture(SStand stand)
        : InGameDlg(stand.idHero, stand.dwMoney, true), m_stand(std::move(stand)),
          m_idNextGoods(m_stand.idFirstGoods) {
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
        RegisterMessageHandlers();
        HoverRole(m_stand.idStand, m_stand.nStandKind);
    }
    ~BoothWindowsFixture() override {
        if (m_pDlg->GetDragManager()->IsDragging())
            m_pDlg->DropOnTarget(DROP_END_DRAG);
        for (unsigned id : m_stand.windows)
            Gi().GetWindow(id)->ShowDialog(0);
        g_objHero.ClearPhantlings();
        g_objNetwork.Destroy();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }

    // This stand's booth record.
    peer::Bytes Record(std::uint8_t ucAction, std::uint32_t idGoods, std::uint32_t dwKind,
                       std::uint64_t u64Price, std::uint32_t dwValue = 0) const {
        return BoothRecord(m_stand.idStand, m_stand.nNumber, ucAction, idGoods, dwKind, u64Price,
                           dwValue);
    }
    // The server's record, taken in until done() holds, and the commands
    // it posted run.
    template <class Pred> void Serve(const peer::Bytes& payload, Pred done) {
        ASSERT_TRUE(m_peer.SendRecord(1132, payload));
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            Pump();
            return done();
        }));
        Pump();
    }
    static void Pump() { PumpAll(); }
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId) {
        ClickCtrl(dlg, nCtrlId);
        Pump();
    }
    static std::string TextOf(CYvDialog& dlg, unsigned nCtrlId) {
        return dlg.GetCtrl(nCtrlId)->GetWindowText();
    }
    static std::pair<std::string, int> LastLine() {
        const SChatReport* line = g_objChatMsgList.GetLast();
        return line != nullptr ? std::pair{line->text, line->channel} : std::pair{"", 0};
    }
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    // Bag items the server put up on the hero's booth.
    void PutUpItems(int nAmount, std::uint32_t dwKind = 2, std::uint64_t u64Price = 100) {
        for (int i = 0; i < nAmount; ++i) {
            const std::uint32_t id = m_idNextGoods++;
            g_objHero.AddBagItem(std::make_unique<CItem>(id, m_stand.idItemType));
            const int n = g_objHero.GetBooth().GetEntryAmount();
            Serve(Record(3, id, dwKind, u64Price),
                  [n] { return g_objHero.GetBooth().GetEntryAmount() > n; });
        }
    }
    // Goods of looked-at booth nView with the server's prices.
    void StockView(int nView, int nAmount, std::uint32_t dwKind = 2, std::uint64_t u64Price = 100) {
        for (int i = 0; i < nAmount; ++i) {
            const std::uint32_t id = m_idNextGoods++;
            g_objHero.GetBoothView(nView).AddItem(std::make_unique<CItem>(id, m_stand.idItemType));
            Serve(Record(10, id, dwKind, u64Price), [nView, id] {
                const BoothEntry* p = g_objHero.GetBoothView(nView).Find(id, BOOTHENTRY_ITEM);
                return p != nullptr && p->GetPrice() != 0;
            });
        }
    }
    // The number's digit pictures as drawn: name and left edge.
    static std::vector<std::pair<std::string, int>> DrawnDigits() {
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        std::vector<std::pair<std::string, int>> digits;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
            if (const std::size_t a = c.text.find(":LongBooth_Num"); a != std::string::npos)
                digits.emplace_back(c.text.substr(a + 1, c.text.rfind(':') - a - 1), c.x1);
        return digits;
    }

    SStand m_stand;
    peer::GamePeer m_peer;
    std::uint32_t m_idNextGoods;
};

} // namespace testshell
