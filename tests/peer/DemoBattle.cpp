// The demo server's battle: the hero's Phantlings, the entry, a round the
// server plays by itself and a round of the player's commands, the
// fighters' details and the cage the captures fill.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace peer {

using namespace demo;

void DemoServer::SendHeroPhantling(std::FILE* out) {
    const DemoWorld& w = m_world;
    if (w.phantlingId == 0 || m_bPhantlingSent)
        return;
    m_bPhantlingSent = true;
    // The hero's own Phantlings, described in full: the one that fights
    // leads the line-up; the reserve waits among the followers, in the
    // state that lets it take the hero's turn when called out.
    auto send = [&](std::uint32_t id, std::uint32_t look, std::uint8_t state,
                    std::uint16_t position, const char* name) {
        const Bytes p = PhantlingPayload(id, w.heroId, look, static_cast<std::uint8_t>(w.heroLevel),
                                         state, position);
        m_game.SendRecord(_MSG_PHANTLINGINFO, WithList(p, {name, ""}));
    };
    send(w.phantlingId, w.phantlingLook, 0, kLineupLeader, "Pip");
    Say(out, "game server: the hero's Phantling sent");
    if (w.reserveId != 0) {
        send(w.reserveId, w.reserveLook, kReadyState, kLineupFollowers, "Moss");
        Say(out, "game server: the hero's second Phantling sent");
    }
    if (w.herbId != 0) {
        // Out of the line-up (state 10) where a herb patch waits for it.
        send(w.herbId, kHerbGathererType, Plays(DemoPlay::PlayGathering) ? kOutState : 0, 0,
             "Sage");
        Say(out, "game server: the hero's herb gatherer sent");
    }
}

bool DemoServer::AnswerPhantlingPlace(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_PHANTLINGQUERY)
        return false;
    const std::uint16_t action = rec.Get<std::uint16_t>(4);
    if (action != 1 && action != 2)
        return false;
    Bytes answer(12, 0);
    Put<std::uint16_t>(answer, 0, kPhantlingPlaceAccepted);
    Put<std::uint32_t>(answer, 4, rec.Get<std::uint32_t>(8));
    Put<std::uint32_t>(answer, 8, rec.Get<std::uint32_t>(12));
    m_game.SendRecord(_MSG_PHANTLINGQUERY, answer);
    Say(out, "game server: Phantling placement of %s accepted (action %lld)",
        std::to_string(rec.Get<std::uint32_t>(8)), action);
    return true;
}

bool DemoServer::AnswerFighterDetail(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_FIGHTERDETAIL || rec.bytes.size() < 32 || rec.Get<std::uint8_t>(4) != 0)
        return false;
    // The answer is the query with the values filled in: kind, fighter id
    // and type stay.
    Bytes detail(rec.bytes.begin() + 4, rec.bytes.begin() + 32);
    for (int i = 0; i < 8; ++i)
        Put<std::uint16_t>(detail, 12 + 2 * static_cast<std::size_t>(i), m_world.fighterDetail[i]);
    m_game.SendRecord(_MSG_FIGHTERDETAIL, detail);
    Say(out, "game server: details of fighter %s answered",
        std::to_string(rec.Get<std::uint32_t>(8)));
    return true;
}

bool DemoServer::AnswerCagePage(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_CAPTURECAGE || rec.Get<std::uint8_t>(4) != CAGEACT_PAGE)
        return false;
    const std::uint16_t amount = m_bCaught ? 1 : 0;
    Bytes page(16 + 16 * amount, 0);
    Put<std::uint8_t>(page, 0, CAGEACT_PAGE);
    Put<std::uint16_t>(page, 2, amount);
    Put<std::uint16_t>(page, 4, amount); // the whole cage holds as many
    if (m_bCaught) {
        Put<std::uint32_t>(page, 16, m_idCaught != 0 ? m_idCaught : m_world.monsterIds[0]);
        Put<std::uint32_t>(page, 20, kDemoCaughtType);
    }
    m_game.SendRecord(_MSG_CAPTURECAGE, page);
    Say(out, "game server: cage page %s answered with %lld caught",
        std::to_string(rec.Get<std::uint8_t>(5)), amount);
    return true;
}

namespace {

Bytes BattlePayload(int subType, std::uint32_t idRole, int fighterType) {
    Bytes p(40, 0);
    Put<std::uint8_t>(p, 0, static_cast<std::uint8_t>(subType));
    Put<std::uint32_t>(p, 4, idRole);
    Put<std::uint8_t>(p, 8, static_cast<std::uint8_t>(fighterType));
    return p;
}

struct DemoFighter {
    std::uint32_t id;
    std::uint32_t type;
    std::uint32_t look;
    int camp;
    int place;
    std::uint32_t owner;
    std::string name;
    // A monster's cell on the battle field (the others take their camp's
    // places).
    int cellX = 0;
    int cellY = 0;
    // A Phantling waiting off the field until it is called out.
    bool inactive = false;
    // A wild Phantling's capture value (0: it cannot be captured).
    std::uint16_t captureValue = 0;
    // A wild Phantling's grade (1 baby, 2 red, 4 green, 8 blue; 0 none).
    std::uint8_t grade = 0;
};

void PutFighter(Bytes& p, std::size_t at, const DemoFighter& f, int level, int life,
                int maxLife = -1) {
    Put<std::uint32_t>(p, at + 0, f.id);
    Put<std::uint32_t>(p, at + 4, f.type);
    Put<std::uint32_t>(p, at + 8, f.look);
    Put<std::uint8_t>(p, at + 15, static_cast<std::uint8_t>(level));
    Put<std::uint8_t>(p, at + 18, f.grade);
    Put<std::uint8_t>(p, at + 19, static_cast<std::uint8_t>(f.camp));
    Put<std::uint16_t>(p, at + 20, static_cast<std::uint16_t>(f.camp * 100 + f.place));
    Put<std::uint16_t>(p, at + 22, f.captureValue);
    Put<std::uint8_t>(p, at + 72, f.inactive ? 1 : 0);
    Put<std::uint32_t>(p, at + 40, static_cast<std::uint32_t>(life));
    Put<std::uint32_t>(p, at + 48, static_cast<std::uint32_t>(maxLife < 0 ? life : maxLife));
    Put<std::uint32_t>(p, at + 76, f.owner);
    Put<std::uint32_t>(p, at + 84, static_cast<std::uint32_t>(f.cellX));
    Put<std::uint32_t>(p, at + 88, static_cast<std::uint32_t>(f.cellY));
    PutText(p, at + 92, f.name, 31);
}

// The head of an action record (1045 and 1042 share it up to its count).
Bytes ActionHead(std::size_t size, std::uint32_t idActor, int code, int closing, int count) {
    Bytes p(size, 0);
    Put<std::uint32_t>(p, 4, idActor);
    Put<std::uint32_t>(p, 8, 32);
    Put<std::uint32_t>(p, 24, static_cast<std::uint32_t>(code));
    Put<std::uint8_t>(p, 28, static_cast<std::uint8_t>(closing));
    Put<std::uint16_t>(p, 38, static_cast<std::uint16_t>(count));
    return p;
}

void PutEntry(Bytes& p, std::size_t at, std::uint32_t id, int type, std::uint32_t param, int effect,
              int value) {
    Put<std::uint32_t>(p, at + 0, id);
    Put<std::uint32_t>(p, at + 4, static_cast<std::uint32_t>(type));
    Put<std::uint32_t>(p, at + 8, param);
    Put<std::uint32_t>(p, at + 16, static_cast<std::uint32_t>(effect));
    Put<std::uint32_t>(p, at + 20, static_cast<std::uint32_t>(value));
}

// One target entry of a round's action record.
struct DemoEntry {
    std::uint32_t id;
    int type;
    std::uint32_t param;
    int effect;
    int value;
};

// One action record of a round: opened by a 1045 with its entries, closed
// by a 1042 part without any.
void SendActionRecord(GamePeer& game, std::uint32_t idActor, int actorType, std::uint32_t idTarget,
                      int targetType, int code, std::uint32_t idMagic,
                      std::initializer_list<DemoEntry> entries) {
    const int count = static_cast<int>(entries.size());
    Bytes open = ActionHead(40 + 24 * entries.size(), idActor, code, 0, count);
    Put<std::uint32_t>(open, 8, static_cast<std::uint32_t>(actorType));
    Put<std::uint32_t>(open, 12, idTarget);
    Put<std::uint32_t>(open, 16, static_cast<std::uint32_t>(targetType));
    Put<std::uint32_t>(open, 32, idMagic);
    Put<std::uint8_t>(open, 36, 1);
    Put<std::uint8_t>(open, 37, 1);
    std::size_t at = 40;
    for (const DemoEntry& e : entries) {
        PutEntry(open, at, e.id, e.type, e.param, e.effect, e.value);
        at += 24;
    }
    game.SendRecord(_MSG_BATTLEACTION, open);
    Bytes close = ActionHead(48, idActor, code, 1, 0);
    Put<std::uint32_t>(close, 8, static_cast<std::uint32_t>(actorType));
    game.SendRecord(_MSG_BATTLEACTIONPART, close);
}

// A line of the battle's own texts (1044 with its code), shown when its
// turn comes among the round's actions.
void SendActionText(GamePeer& game, int code) {
    Bytes text(8, 0);
    Put<std::uint32_t>(text, 4, static_cast<std::uint32_t>(code));
    game.SendRecord(_MSG_BATTLEACTIONTEXT, WithList(text, {}));
}

} // namespace

bool DemoServer::WaitForRoundPlayed(std::FILE* out, int timeoutMs) {
    for (;;) {
        std::optional<Record> rec = WaitFor(m_game, _MSG_BATTLE, -1, out, timeoutMs);
        if (!rec)
            return false;
        if (rec->Get<std::uint8_t>(4) == 2)
            return true;
    }
}

bool DemoServer::ShowRound(const char* sent, const char* missed, std::FILE* out, int timeoutMs) {
    m_game.SendRecord(_MSG_BATTLE, BattlePayload(2, m_world.heroId, 1));
    Say(out, sent);
    if (WaitForRoundPlayed(out, timeoutMs))
        return true;
    Say(out, missed);
    return false;
}

bool DemoServer::PlayAttackRound(std::FILE* out, int timeoutMs) {
    const DemoWorld& w = m_world;
    const std::uint32_t hero = w.heroId;
    std::uint32_t pet = w.phantlingId;
    const std::uint32_t m1 = w.monsterIds[0];
    const std::uint32_t m2 = w.monsterIds[1];
    m_bHeroEscaped = false;
    Bytes notice = BattlePayload(1, w.heroId, 1);
    Put<std::uint32_t>(notice, 16, static_cast<std::uint32_t>(w.commandSeconds));
    m_game.SendRecord(_MSG_BATTLE, notice);
    // The round waits for the client's commands, the hero's and its
    // Phantling's, or for its command time to pass.
    const Deadline deadline = After(w.commandSeconds * 1000);
    // What the hero or its Phantling was commanded: the code, the target
    // and, for a magic, the skill (an item, for an item).
    struct SCommand {
        bool bGiven = false;
        std::uint32_t code = 0;
        std::uint32_t idTarget = 0;
        std::uint32_t idSkill = 0;
    } heroCmd, petCmd;
    const auto given = [&] { return (heroCmd.bGiven ? 1 : 0) + (petCmd.bGiven ? 1 : 0); };
    bool bCallOut = false;
    while (given() < 2) {
        std::optional<Record> rec = NextRecord(m_game, deadline);
        if (!rec)
            break;
        if (AnswerCagePage(*rec, out))
            continue;
        if (AnswerFighterDetail(*rec, out) || rec->type != _MSG_BATTLECOMMAND)
            continue;
        const std::uint32_t code = rec->Get<std::uint32_t>(4);
        const std::uint32_t idActor = rec->Get<std::uint32_t>(12);
        const std::uint32_t idTarget = rec->Get<std::uint32_t>(20);
        const bool bTurn = rec->bytes.size() >= 44 && rec->Get<std::uint32_t>(40) != 0;
        Bytes echo(rec->bytes.begin() + 4, rec->bytes.end());
        if (code == kCommandWithdrawPhantling || code == kCommandWithdrawHero) {
            // A given command is taken back: the echo says it was accepted
            // and the fighter waits for its command again.
            SCommand& taken = code == kCommandWithdrawPhantling ? petCmd : heroCmd;
            if (echo.size() >= 36)
                Put<std::uint32_t>(echo, 32, 1);
            m_game.SendRecord(_MSG_BATTLECOMMAND, echo);
            taken = SCommand{};
            Say(out, "game server: battle command %s withdrawn", std::to_string(code));
            continue;
        }
        std::string line = std::to_string(code) + " of " + std::to_string(idActor) + " on " +
                           std::to_string(idTarget);
        // What the round cannot carry out is refused with the game's line,
        // so the player is told; it is not echoed, which would mark the
        // fighter commanded.
        if (code == kActionSwapRows || code == kActionLeaveTeam || code == kActionLeaveWatch ||
            code == kActionLinked) {
            SendActionText(m_game, kTextNotNow);
            Say(out, "game server: battle command %s refused", line);
            continue;
        }
        // Every other command is echoed: the echo marks the fighter
        // commanded.
        m_game.SendRecord(_MSG_BATTLECOMMAND, echo);
        SCommand cmd{true, code, idTarget, 0};
        if (code == kActionMagic || code == kActionItem) {
            // The skill (or the item) named by the command.
            cmd.idSkill = rec->Get<std::uint32_t>(32);
            line += (code == kActionMagic ? " with skill " : " with item ") +
                    std::to_string(cmd.idSkill);
        }
        // The code, the actor and the target (or the cell's x).
        Say(out, "game server: battle command %s", line);
        if (code == kActionCallOut && idTarget == w.reserveId && w.reserveId != 0)
            bCallOut = true;
        // A command beside the round's command does not use a turn.
        if (!bTurn)
            continue;
        if (idActor == hero)
            heroCmd = cmd;
        else if (idActor == pet)
            petCmd = cmd;
    }
    Say(out, "game server: round 2 played with %s commands", std::to_string(given()));

    // The wild Phantling's capture rate for the hero: rate and final value.
    if (w.wildId != 0) {
        Bytes rate(16 + 16, 0);
        Put<std::uint16_t>(rate, 0, 1);
        Put<std::uint32_t>(rate, 4, w.wildId);
        Put<std::uint32_t>(rate, 12, 2);
        Put<std::uint32_t>(rate, 16, 5);
        Put<std::uint32_t>(rate, 20, 35);
        Put<std::uint32_t>(rate, 24, 12);
        Put<std::uint32_t>(rate, 28, 60);
        m_game.SendRecord(_MSG_BATTLECARD, rate);
    }

    const auto kindOf = [&](std::uint32_t id) { return id == w.wildId && id != 0 ? 4 : 32; };
    // An enemy the player named (a monster or the wild Phantling), else the
    // first monster.
    const auto enemy = [&](std::uint32_t id) {
        return id == m2 || id == m1 || (id == w.wildId && id != 0) ? id : m1;
    };
    const bool bHeroFlees = heroCmd.code == kActionEscape;
    const bool bPetFlees = petCmd.code == kActionEscape || bHeroFlees;
    // The call-out plays first: the second Phantling comes in at the
    // first one's place, and the round's blows aimed at the Phantling meet
    // the one now on the field.
    if (bCallOut) {
        // It joins the fighters off the field at the first one's place; the
        // replacement brings it in.
        const DemoFighter moss{w.reserveId, 2, w.reserveLook, 1, 2, w.heroId, "Moss", 0, 0, true};
        Bytes joined(4 + kFighterEntrySize, 0);
        Put<std::uint16_t>(joined, 0, 1);
        PutFighter(joined, 4, moss, w.heroLevel, w.heroLife);
        m_game.SendRecord(_MSG_FIGHTERINFO, joined);
        Bytes call = ActionHead(40 + 24 * 2, hero, kActionCallOut, 1, 2);
        Put<std::uint32_t>(call, 8, 1);
        Put<std::uint32_t>(call, 12, w.reserveId);
        Put<std::uint32_t>(call, 16, 2);
        Put<std::uint8_t>(call, 37, 1); // the line-up changes at once
        // The one that goes out first: the one that comes in takes its place
        // and must not be hidden as a place holder of it.
        PutEntry(call, 40, pet, 2, 0, kEffectGoesOut, 0);
        PutEntry(call, 64, w.reserveId, 2, 0, kEffectComesIn, 0);
        m_game.SendRecord(_MSG_BATTLEACTION, call);
        Say(out, "game server: Moss is called out in Pip's place");
        pet = w.reserveId;
    }

    // The monsters attack together (one batch). The hero's blow hits what
    // the player clicked (without an attack command it strikes the first
    // monster and is countered); then the hero's magic, a medicine, and a
    // capture when the player asked for one; the first monster's magic fells
    // the Phantling, whose death skill keeps it standing; the round ends with
    // a batch of results. A fighter that flees plays its blows and leaves
    // at the end; a hero that flees does nothing else.
    SendActionRecord(m_game, m1, 32, hero, 1, kActionAttack, 0, {{hero, 1, 0, kEffectLife, -12}});
    SendActionRecord(m_game, m2, 32, pet, 2, kActionAttack, 0, {{pet, 2, 0, kEffectLife, -9}});
    if (heroCmd.code == kActionAttack) {
        const std::uint32_t t = enemy(heroCmd.idTarget);
        SendActionRecord(m_game, hero, 1, t, kindOf(t), kActionAttack, 0,
                         {{t, kindOf(t), 0, kEffectLife, -20}});
        Say(out, "game server: the hero strikes %s", std::to_string(t));
    } else if (!bHeroFlees) {
        SendActionRecord(m_game, hero, 1, m1, 32, kActionAttack, 0,
                         {{m2, 32, 0, kEffectCounter, 0}, {hero, 1, 0, kEffectLife, -6}});
    }
    if (petCmd.code == kActionAttack) {
        const std::uint32_t t = enemy(petCmd.idTarget);
        SendActionRecord(m_game, pet, 2, t, kindOf(t), kActionAttack, 0,
                         {{t, kindOf(t), 0, kEffectLife, -10}});
        Say(out, "game server: the Phantling strikes %s", std::to_string(t));
    }
    // The hero's magic: the skill chosen from its list on the enemy it
    // named, else the world's magic on the first monster, its blast
    // reaching the second.
    const bool bHeroCast = heroCmd.code == kActionMagic && heroCmd.idSkill != 0;
    const std::uint32_t heroTarget = bHeroCast ? enemy(heroCmd.idTarget) : m1;
    if (!bHeroFlees)
        SendActionRecord(m_game, hero, 1, heroTarget, kindOf(heroTarget), kActionMagic,
                         bHeroCast ? heroCmd.idSkill : w.magicId,
                         {{heroTarget, kindOf(heroTarget), 0, kEffectLife, -30},
                          {heroTarget == m2 ? m1 : m2, 32, 0, kEffectLife, -25}});
    if (petCmd.code == kActionMagic && petCmd.idSkill != 0) {
        const std::uint32_t petTarget = enemy(petCmd.idTarget);
        SendActionRecord(m_game, pet, 2, petTarget, kindOf(petTarget), kActionMagic, petCmd.idSkill,
                         {{petTarget, kindOf(petTarget), 0, kEffectLife, -15}});
        Say(out, "game server: the Phantling casts skill %s", std::to_string(petCmd.idSkill));
    }
    if (!bHeroFlees) {
        // The medicine goes where the player used it, else to the Phantling.
        const bool bHeroItem = heroCmd.code == kActionItem;
        const std::uint32_t healed = bHeroItem && heroCmd.idTarget == hero ? hero : pet;
        if (!bPetFlees || healed == hero)
            SendActionRecord(m_game, hero, 1, healed, healed == hero ? 1 : 2, kActionItem,
                             w.itemKind,
                             {{hero, 1, 0, kEffectThrow, 0},
                              {healed, healed == hero ? 1 : 2, 0, kEffectLife, 20}});
    }
    if (heroCmd.code == kActionCapture) {
        // The capture the player asked for: the wild Phantling is caught
        // (its catch waits in the cage until the capture plays, and the
        // cage's pages list it from then on); nothing else can be.
        const std::uint32_t target = heroCmd.idTarget;
        if (target == w.wildId && target != 0) {
            Bytes pending(16 + 16, 0);
            Put<std::uint8_t>(pending, 0, CAGEACT_PENDING);
            Put<std::uint32_t>(pending, 16, target);
            Put<std::uint32_t>(pending, 20, kDemoCaughtType);
            m_game.SendRecord(_MSG_CAPTURECAGE, pending);
            m_bCaught = true;
            m_idCaught = target;
            SendActionRecord(m_game, hero, 1, target, kindOf(target), kActionCapture, 0,
                             {{hero, 1, 0, kEffectCatch, 1}});
            Say(out, "game server: the hero captures %s", std::to_string(target));
        } else {
            SendActionText(m_game, kTextCannotCatch);
            Say(out, "game server: the capture of %s refused", std::to_string(target));
        }
    }
    if (!bPetFlees)
        SendActionRecord(m_game, m1, 32, pet, 2, kActionMagic, w.magicId,
                         {{pet, 2, kDeathSkill, kEffectSkill, 0},
                          {pet, 2, 0, kEffectRevival, 40},
                          {pet, 2, 2, kEffectLife, -(w.heroLife + 100)}});
    SendActionRecord(m_game, m2, 32, m2, 32, kActionResults, 0, {{m2, 32, 0, kEffectLife, -3}});
    SendActionRecord(m_game, m2, 32, m2, 32, kActionResults, 0,
                     {{m2, 32, kDemoStatus, kEffectStatus, 0}});
    // The escapes close the round: the hero's own takes its Phantling
    // along; they get away.
    std::vector<std::pair<std::uint32_t, int>> fled;
    if (bHeroFlees)
        fled.emplace_back(hero, 1);
    if (bPetFlees)
        fled.emplace_back(pet, 2);
    if (!fled.empty()) {
        const std::uint32_t actor = bHeroFlees ? hero : pet;
        const int actorType = bHeroFlees ? 1 : 2;
        const std::size_t n = fled.size();
        // Opened with its entries, closed by a part without any.
        Bytes away = ActionHead(40 + 24 * n, actor, kActionEscapeAway, 0, static_cast<int>(n));
        Put<std::uint32_t>(away, 8, static_cast<std::uint32_t>(actorType));
        for (std::size_t i = 0; i < n; ++i)
            PutEntry(away, 40 + 24 * i, fled[i].first, fled[i].second, 0, kEffectEscape, 1);
        m_game.SendRecord(_MSG_BATTLEACTION, away);
        Bytes close = ActionHead(48, actor, kActionEscapeAway, 1, 0);
        Put<std::uint32_t>(close, 8, static_cast<std::uint32_t>(actorType));
        m_game.SendRecord(_MSG_BATTLEACTIONPART, close);
        Say(out, "game server: %s escapes", bHeroFlees ? "the hero" : "the Phantling");
    }
    if (!ShowRound("game server: round 2 sent", "game server: round 2 was not reported played", out,
                   timeoutMs))
        return false;
    // Those who got away leave the field; the battle is over for a hero
    // that fled.
    for (const auto& [id, type] : fled) {
        m_game.SendRecord(_MSG_BATTLE, BattlePayload(kBattleFighterLeaves, id, type));
        Say(out, "game server: fighter %s leaves the battle", std::to_string(id));
    }
    m_bHeroEscaped = bHeroFlees;
    return true;
}

bool DemoServer::PlayBattle(std::FILE* out, int timeoutMs) {
    const DemoWorld& w = m_world;
    // Entry on our battle map.
    Bytes enter = BattlePayload(0, w.heroId, 1);
    Put<std::uint32_t>(enter, 20, w.battleMap);
    m_game.SendRecord(_MSG_BATTLE, enter);

    // The wild Phantling may be captured.
    std::vector<DemoFighter> fighters = {
        {w.heroId, 1, w.heroLook, 1, 1, 0, w.heroName, 0, 0},
        {w.phantlingId, 2, w.phantlingLook, 1, 2, w.heroId, "Pip", 0, 0},
        {w.monsterIds[0], 32, w.monsterLook, 2, 1, 0, "Gloom", -4, -1},
        {w.monsterIds[1], 32, w.monsterLook, 2, 2, 0, "Murk", -4, 1},
    };
    if (w.wildId != 0)
        fighters.push_back(
            {w.wildId, 4, w.wildLook, 2, 3, 0, "Wisp", 0, 0, false, 1, kDemoWildGrade});
    const std::size_t nFighters = fighters.size();
    Bytes list(4 + kFighterEntrySize * nFighters, 0);
    Put<std::uint16_t>(list, 0, static_cast<std::uint16_t>(nFighters));
    // The hero fights with the life it has and keeps its maximum; the others
    // come at theirs.
    const int nHeroLife = m_nHeroLife >= 0 ? m_nHeroLife : w.heroLife;
    for (std::size_t i = 0; i < nFighters; ++i) {
        const bool bHero = fighters[i].id == w.heroId;
        PutFighter(list, 4 + i * kFighterEntrySize, fighters[i], w.heroLevel,
                   bHero ? nHeroLife : w.heroLife, bHero ? w.heroMaxLife : -1);
    }
    m_game.SendRecord(_MSG_FIGHTERINFO, list);

    // The fighters are complete (finish flag 1): the scene goes on.
    Bytes complete = BattlePayload(10, w.heroId, 1);
    Put<std::uint32_t>(complete, 16, 1);
    m_game.SendRecord(_MSG_BATTLE, complete);
    // The entry show; the client answers when it has played.
    if (!ShowRound("game server: battle entered",
                   "game server: the entry show was not reported played", out, timeoutMs))
        return false;
    if (Plays(DemoPlay::CloseDuringBattle))
        return true;

    // One round the server plays by itself: it announces no command input
    // (a notice of 0 seconds would keep the last round's length, and a
    // second battle would wait for commands), waits a moment and plays.
    ServeFor(1000);

    Bytes group(20 + 12, 0);
    Put<std::uint16_t>(group, 18, 1);
    Put<std::uint32_t>(group, 20, w.monsterIds[0]);
    m_game.SendRecord(_MSG_BATTLEENTRYLIST, group);
    // A status on a monster, and a guard and a poison on the hero's
    // Phantling (got in this round), which the skill-status panel shows
    // when the pointer rests on it.
    const std::uint32_t statusRows[][4] = {
        {w.monsterIds[1], 32, kDemoStatus, 2},
        {w.phantlingId, 2, kDemoGoodStatus, kStatusGotNow},
        {w.phantlingId, 2, kDemoBadStatus, kStatusGotNow},
    };
    Bytes statuses(4 + 20 * std::size(statusRows), 0);
    Put<std::uint16_t>(statuses, 0, static_cast<std::uint16_t>(std::size(statusRows)));
    for (std::size_t i = 0; i < std::size(statusRows); ++i)
        for (std::size_t k = 0; k < 4; ++k)
            Put<std::uint32_t>(statuses, 4 + i * 20 + k * 4, statusRows[i][k]);
    m_game.SendRecord(_MSG_BATTLEFIGHTERUPDATE, statuses);
    Bytes tips(16 + 8, 0);
    Put<std::uint32_t>(tips, 0, w.monsterIds[0]);
    Put<std::uint32_t>(tips, 4, 32);
    Put<std::uint16_t>(tips, 12, 1);
    Put<std::uint32_t>(tips, 16, 1);
    Put<std::uint32_t>(tips, 20, 5);
    m_game.SendRecord(_MSG_BATTLEFIGHTERSTATE, tips);
    Bytes card(16 + 8, 0);
    Put<std::uint16_t>(card, 0, 2);
    Put<std::uint32_t>(card, 4, w.monsterIds[0]);
    Put<std::uint8_t>(card, 8, 32);
    Put<std::uint32_t>(card, 12, 1);
    Put<std::uint32_t>(card, 16, 1);
    Put<std::uint32_t>(card, 20, static_cast<std::uint32_t>(w.heroLevel));
    m_game.SendRecord(_MSG_BATTLECARD, card);

    // A status switch in two parts: open, then closed by an action part.
    Bytes open = ActionHead(40 + 24, w.monsterIds[0], kActionStatusSwitch, 0, 1);
    PutEntry(open, 40, w.monsterIds[0], 32, kDemoStatus, kEffectStatus, 1);
    m_game.SendRecord(_MSG_BATTLEACTION, open);
    Bytes close = ActionHead(48, w.monsterIds[0], kActionStatusSwitch, 1, 0);
    m_game.SendRecord(_MSG_BATTLEACTIONPART, close);
    // A text closes the round's actions. A text record stays open in the
    // client's queue until it plays: sent before an action, it would take
    // that action's parts as its own.
    {
        static const char kText[] = "The wind turns";
        Bytes text(8, 0);
        Put<std::uint32_t>(text, 4, 0);
        text.push_back(1);
        text.push_back(static_cast<std::uint8_t>(sizeof kText - 1));
        text.insert(text.end(), kText, kText + sizeof kText - 1);
        m_game.SendRecord(_MSG_BATTLEACTIONTEXT, text);
    }
    if (!ShowRound("game server: round 1 sent", "game server: the round was not reported played",
                   out, timeoutMs))
        return false;
    // The text stands in the middle of the field for a while; the next
    // round's commands come after it.
    ServeFor(kBattleTextMs);

    if (!PlayAttackRound(out, timeoutMs))
        return false;
    if (m_bHeroEscaped) {
        // The hero got away: no tally, the battle is over for it. A person's
        // visit goes on at once (a click on the monster fights it again);
        // a scripted run waits for the client to be back in the world.
        m_game.SendRecord(_MSG_BATTLE, BattlePayload(4, w.heroId, 1));
        Say(out, "game server: the hero escaped from the battle");
        if (!Plays(DemoPlay::StayUntilClientLeaves) && !m_fnClientLeft()) {
            Say(out, "game server: the client did not leave the battle");
            return false;
        }
        return true;
    }

    // The tally of the battle's end, shown at once: one reward of two units.
    Bytes tally(276 - 4, 0);
    Put<std::uint8_t>(tally, 0, 1);
    Put<std::uint64_t>(tally, 4, 100);
    Put<std::uint8_t>(tally, 28, 1);
    Put<std::uint8_t>(tally, 30, 1);
    Put<std::uint32_t>(tally, 32, 30002);
    Put<std::uint8_t>(tally, 36, 1);
    m_game.SendRecord(_MSG_REWARDTALLY, tally);
    m_game.SendRecord(_MSG_BATTLE, BattlePayload(3, w.heroId, 1));
    m_game.SendRecord(_MSG_BATTLE, BattlePayload(4, w.heroId, 1));
    Say(out, "game server: the hero left the battle");
    if (!m_fnClientLeft()) {
        Say(out, "game server: the client did not leave the battle");
        return false;
    }
    return true;
}

} // namespace peer
