// The demo server's company for the hero: its walk on the map, the players
// beside it, its team and the demo player's trade.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include "network/msg/MsgTeam.h"
#include "network/msg/MsgTeamPos.h"
#include "network/msg/MsgTrade.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace peer {

using namespace demo;

bool DemoServer::MoveHero(std::FILE* out, int timeoutMs) {
    const DemoWorld& w = m_world;
    // A jump a few cells along the map's row; the target cell stands in the
    // record's data as x and y halves.
    const int jumpX = w.x + kJumpCells;
    Bytes jump = ActionPayload(
        w.heroId, actionJump,
        static_cast<std::uint32_t>(jumpX) | static_cast<std::uint32_t>(w.y) << 16, w.x, w.y, w.dir);
    m_game.SendRecord(_MSG_ACTION, jump);
    Say(out, "game server: the hero jumps to cell %s", std::to_string(jumpX));
    // The map again, entered by a map change at the first cell: the client
    // asks for its team's placement, which puts the hero there.
    m_game.SendRecord(_MSG_ACTION,
                      ActionPayload(w.heroId, actionChgMapDone, w.mapId, w.x, w.y, w.dir));
    if (!WaitFor(m_game, _MSG_ACTION, kActionTeamPlace, out, timeoutMs)) {
        Say(out, "game server: no team placement after the map change");
        return false;
    }
    m_game.SendRecord(_MSG_ACTION, ActionPayload(w.heroId, kActionTeamPlace, 0, w.x, w.y, w.dir));
    Say(out, "game server: map %s entered again by a map change", std::to_string(w.mapId));
    return true;
}

bool DemoServer::AnswerHeroJump(const Record& rec, std::FILE* out) {
    const DemoWorld& w = m_world;
    if (rec.type == _MSG_ACTION && rec.bytes.size() >= 36 &&
        rec.Get<std::uint16_t>(32) == actionJump) {
        Say(out, "game server: the hero jumps alone to %s",
            std::to_string(rec.Get<std::uint16_t>(16)) + ", " +
                std::to_string(rec.Get<std::uint16_t>(18)));
        return true;
    }
    if (rec.type == _MSG_TEAM && rec.bytes.size() >= 16 &&
        rec.Get<std::uint16_t>(4) == TEAMACT_DESTINATION) {
        // The leader's walk target: the team keeps it (the hero, too).
        const std::uint16_t x = rec.Get<std::uint16_t>(12);
        const std::uint16_t y = rec.Get<std::uint16_t>(14);
        Say(out,
            x == 0 && y == 0 ? "game server: the team's destination cleared%s"
                             : "game server: the team walks to %s",
            x == 0 && y == 0 ? std::string() : std::to_string(x) + ", " + std::to_string(y));
        m_game.SendRecord(_MSG_TEAM, Bytes(rec.bytes.begin() + 4, rec.bytes.end()));
        return true;
    }
    if (rec.type != _MSG_TEAMPOS || rec.bytes.size() < 32)
        return false;
    if (rec.Get<std::uint8_t>(4) == TEAMPOS_STEP) {
        // The leader's step goes to the whole team, the hero too: each
        // takes the cell as the one the server knows it at.
        Say(out, "game server: the team's leader steps in direction %s",
            std::to_string(rec.Get<std::uint8_t>(24) & 7));
        m_game.SendRecord(_MSG_TEAMPOS, Bytes(rec.bytes.begin() + 4, rec.bytes.end()));
        return true;
    }
    if (rec.Get<std::uint8_t>(4) != TEAMPOS_JUMP)
        return false;
    const int x = rec.Get<std::int32_t>(16);
    const int y = rec.Get<std::int32_t>(20);
    Say(out, "game server: the team's leader jumps to %s",
        std::to_string(x) + ", " + std::to_string(y));
    // The team hears it as the leader sent it: the client moves the members
    // in view after their leader.
    Bytes relay(rec.bytes.begin() + 4, rec.bytes.end());
    m_game.SendRecord(_MSG_TEAMPOS, relay);
    if (w.players.empty() || m_bCompanionCalled)
        return true;
    const DemoRole& mate = w.players.front();
    Say(out, "game server: %s follows and calls out a companion", mate.name);
    Bytes call(16, 0);
    Put<std::uint32_t>(call, 0, kDemoCompanionType);
    Put<std::uint32_t>(call, 4, mate.id);
    Put<std::uint16_t>(call, 8, kPhantlingShowCompanion);
    m_game.SendRecord(_MSG_PHANTLINGACTION, call);
    m_bCompanionCalled = true;
    return true;
}

bool DemoServer::AwaitHeroJumps(std::FILE* out, int timeoutMs) {
    // Served meanwhile: what the player does before the hero may jump.
    const auto ready = m_tClientCame + std::chrono::milliseconds(kHeroJumpReadyMs);
    if (const auto now = std::chrono::steady_clock::now(); now < ready)
        ServeFor(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(ready - now).count()));
    m_game.SendRecord(_MSG_TICK, Bytes(28, 0));
    Say(out, "game server: the hero may jump");
    const std::optional<Record> alone = WaitFor(m_game, _MSG_ACTION, actionJump, out, timeoutMs);
    if (!alone) {
        Say(out, "game server: the hero did not jump");
        return false;
    }
    AnswerHeroJump(*alone, out);
    if (!SendTeam(out))
        return false;
    for (;;) {
        const std::optional<Record> led = WaitFor(m_game, _MSG_TEAMPOS, -1, out, timeoutMs);
        if (!led) {
            Say(out, "game server: the team's leader did not jump");
            return false;
        }
        if (AnswerHeroJump(*led, out))
            return true;
    }
}

void DemoServer::SendHeroCompany(std::FILE* out) {
    SendHeroPhantling(out);
    if (!SendTeam(out))
        return;
    // The first player asks the hero to trade.
    const DemoRole& mate = m_world.players.front();
    Bytes trade(20, 0);
    Put<std::uint32_t>(trade, 4, mate.id);
    Put<std::uint16_t>(trade, 12, 1);
    m_game.SendRecord(_MSG_TRADE, trade);
    Say(out, "game server: a trade request from %s sent", mate.name);
}

bool DemoServer::SendTeam(std::FILE* out) {
    const DemoWorld& w = m_world;
    if (w.players.empty())
        return false;
    // A team of the hero and the first player, the hero leading.
    const DemoRole& mate = w.players.front();
    Bytes team(4, 0);
    team[0] = 1;
    team[1] = 2;
    auto member = [&](const std::string& name, std::uint32_t id, std::uint32_t look, int level) {
        Bytes e(52, 0);
        PutText(e, 0, name, 31);
        Put<std::uint32_t>(e, 32, id);
        Put<std::uint32_t>(e, 36, look);
        Put<std::uint16_t>(e, 40, static_cast<std::uint16_t>(w.heroLife));
        Put<std::uint16_t>(e, 42, static_cast<std::uint16_t>(w.heroLife));
        Put<std::uint16_t>(e, 46, static_cast<std::uint16_t>(level));
        team.insert(team.end(), e.begin(), e.end());
    };
    member(w.heroName, w.heroId, w.heroLook, w.heroLevel);
    member(mate.name, mate.id, mate.look, 10);
    m_game.SendRecord(_MSG_TEAMMEMBER, team);
    m_bHeroInTeam = true;
    m_bMateInTeam = true;
    Say(out, "game server: a team with %s sent", mate.name);
    return true;
}

bool DemoServer::AnswerTeam(const Record& rec, std::FILE* out) {
    enum : std::uint16_t { kTeamLeaderRequest = 15, kTeamMemberNotice = 21 };
    if (rec.type != _MSG_TEAM || rec.bytes.size() < 16)
        return false;
    const std::uint16_t action = rec.Get<std::uint16_t>(4);
    const std::uint32_t id = rec.Get<std::uint32_t>(8);
    auto tell = [&](std::uint16_t usAction, std::uint32_t idRole) {
        Bytes team(12, 0);
        Put<std::uint16_t>(team, 0, usAction);
        Put<std::uint32_t>(team, 4, idRole);
        m_game.SendRecord(_MSG_TEAM, team);
    };
    const DemoRole* mate = m_world.players.empty() ? nullptr : &m_world.players.front();
    switch (action) {
    case TEAMACT_LEAVE:
        if (id != m_world.heroId) {
            // A player leaves only a team of his own.
            Say(out, "game server: a leave of the team for %s refused", std::to_string(id));
            return true;
        }
        // The same action with the hero's id tells the client the hero is out.
        tell(TEAMACT_LEAVE, id);
        m_bHeroInTeam = false;
        m_bMateInTeam = false;
        Say(out, "game server: the hero left the team");
        return true;
    case TEAMACT_CREATE:
        if (id != m_world.heroId || m_bHeroInTeam) {
            Say(out, "game server: a team for %s refused", std::to_string(id));
            return true;
        }
        tell(TEAMACT_CREATE, id);
        m_bHeroInTeam = true;
        Say(out, "game server: the hero created a team");
        return true;
    case TEAMACT_INVITE:
        if (mate != nullptr && id == mate->id && m_bHeroInTeam && !m_bMateInTeam) {
            // The mate accepts: the new list, then the notice of her joining.
            SendTeam(out);
            tell(kTeamMemberNotice, id);
            Say(out, "game server: %s joined the hero's team", mate->name);
            return true;
        }
        SendSystemLine(mate != nullptr && id == mate->id && m_bMateInTeam
                           ? mate->name + " is in your team already."
                           : "No answer to the invitation.");
        Say(out, "game server: an invitation of %s declined", std::to_string(id));
        return true;
    case TEAMACT_FLAG_ON:
    case TEAMACT_FLAG_OFF:
        if (!m_bHeroInTeam)
            return true;
        // The leader closes or opens the team: the client's switch follows.
        tell(action, m_world.heroId);
        Say(out, action == TEAMACT_FLAG_ON ? "game server: the hero's team closed to applications"
                                           : "game server: the hero's team open to applications");
        return true;
    case kTeamLeaderRequest:
        // A new leader announces itself; the demo has no one to tell.
        Say(out, "game server: the hero leads a team");
        return true;
    default:
        return false;
    }
}

bool DemoServer::AnswerTrade(const Record& rec, std::FILE* out) {
    enum : std::uint16_t {
        kTradeOfferItem = 6,
        kTradeOfferMoney = 7,
        kTradeAgree = 10,
        kTradeOfferEmoney = 12,
        kTradeOfferPhantling = 16,
    };
    constexpr std::uint32_t kTradeItemId = 3000001;
    constexpr std::uint32_t kTradeItemType = 8001001; // Ruby, of the shipped item table
    constexpr std::uint32_t kTradeMoney = 500;
    if (!Plays(DemoPlay::PlayTrade) || m_world.players.empty() || rec.type != _MSG_TRADE ||
        rec.bytes.size() < 18)
        return false;
    const DemoRole& mate = m_world.players.front();
    const std::uint16_t action = rec.Get<std::uint16_t>(16);
    const std::uint32_t value = rec.Get<std::uint32_t>(8);
    auto answer = [&](int nAction, std::uint32_t dwData) {
        Bytes trade(20, 0);
        Put<std::uint32_t>(trade, 4, dwData);
        Put<std::uint16_t>(trade, 12, static_cast<std::uint16_t>(nAction));
        m_game.SendRecord(_MSG_TRADE, trade);
    };
    switch (action) {
    case TRADE_ACCEPT:
        if (value == mate.id && m_tradeStage == TradeStage::Ended) {
            // One trade a visit: a second ask is answered, not left waiting.
            SendSystemLine(mate.name + " has traded with you already.");
            Say(out, "game server: a second trade with %s declined", mate.name);
            return true;
        }
        if (value != mate.id || m_tradeStage != TradeStage::None)
            return false;
        Say(out, "game server: the hero accepted the trade with %s", mate.name);
        answer(3, mate.id);
        {
            // Kind 2: the partner's side of the trade.
            m_game.SendRecord(_MSG_ITEMINFO,
                              WithList(ItemInfoPayload(kTradeItemId, kTradeItemType, 2), {}));
        }
        answer(8, kTradeMoney);
        m_tradeStage = TradeStage::Open;
        Say(out, "game server: %s offers a Ruby and %lld money", mate.name, kTradeMoney);
        return true;
    case kTradeOfferItem:
    case kTradeOfferMoney:
    case kTradeOfferEmoney:
    case kTradeOfferPhantling:
        if (m_tradeStage != TradeStage::Open)
            return false;
        Say(out, "game server: the hero offers %s %lld",
            action == kTradeOfferItem     ? "item"
            : action == kTradeOfferMoney  ? "money"
            : action == kTradeOfferEmoney ? "emoney"
                                          : "Phantling",
            value);
        // On the table until both agree; the hero agrees first.
        if (action == kTradeOfferItem)
            m_tradeOfferedItems.push_back(value);
        else if (action == kTradeOfferMoney)
            m_u64TradeOfferedMoney += value;
        return true;
    case kTradeAgree: {
        if (m_tradeStage != TradeStage::Open)
            return false;
        Say(out, "game server: the hero agrees to the trade");
        answer(10, mate.id);
        answer(4, 0);
        m_tradeStage = TradeStage::Ended;
        // What changed hands: the hero's items went, the money came and went.
        for (const std::uint32_t idItem : m_tradeOfferedItems)
            m_usedItems.insert(idItem);
        std::uint64_t& money = HeroMoney();
        money = money + kTradeMoney - std::min(money, m_u64TradeOfferedMoney);
        m_game.SendRecord(_MSG_ATTRIBUPDATE,
                          AttribPayload(m_world.heroId, ATTRIBUPDATE_ROLE, kAttribMoney, money));
        Say(out, "game server: %s agreed too; trade completed", mate.name);
        Say(out, "game server: the hero has %s money", std::to_string(money));
        return true;
    }
    case TRADE_CANCEL:
        // The client's window also calls off a trade it saw completed.
        if (m_tradeStage == TradeStage::Open) {
            answer(5, 0);
            m_tradeStage = TradeStage::Ended;
            Say(out, "game server: the hero called the trade off");
        }
        return m_tradeStage != TradeStage::None;
    default:
        return false;
    }
}

bool DemoServer::AwaitTradeEnd(std::FILE* out, int timeoutMs) {
    Say(out, "game server: waiting for the trade with the first player");
    for (const Deadline deadline = After(timeoutMs); m_tradeStage != TradeStage::Ended;) {
        std::optional<Record> rec = NextRecord(m_game, deadline);
        if (!rec) {
            Say(out, "game server: the trade did not end");
            return false;
        }
        if (!AnswerTrade(*rec, out) && !SayStep(*rec, out) && !SayTipAnswer(*rec, out) &&
            !ServeTalk(*rec, out) && !AnswerTeam(*rec, out) && !EchoTalk(*rec, out))
            SayPassedOver(out, *rec);
    }
    // The client takes the completion in before the link closes.
    AwaitTickAnswer(out, timeoutMs);
    return true;
}

} // namespace peer
