// The demo server: its world file, the login and the map entry, and the
// visit the run plays. What it serves on the way lives beside it, a file a
// part: the talk, the company, the battle, the windows, the reward stage,
// the training ground, the mender and the visit of a person at the window.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include "crt/CrtRand.h"
#include "foundation/BaseFunc.h"
#include "foundation/NetStringList.h"
#include "foundation/RcCipher.h"
#include "network/msg/MsgConnect.h"
#include "network/msg/MsgReserveRefill.h"
#include "network/msg/MsgTalk.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <iterator>
#include <string.h>
#include <thread>
#include <tuple>
#include <utility>

namespace peer {

using namespace demo;

namespace {

std::string IniText(const std::string& path, const char* section, const char* key) {
    char text[256] = {};
    IniGetString(path.c_str(), section, key, text, sizeof text, false);
    return text;
}

int IniNumber(const std::string& path, const char* section, const char* key, int fallback) {
    int v = fallback;
    IniGetInt(path.c_str(), section, key, &v, false);
    return v;
}

std::uint32_t Rotr(std::uint32_t v, std::uint32_t n) {
    n &= 31;
    return n == 0 ? v : (v >> n) | (v << (32 - n));
}

// The inverse of the login cipher's block encryption.
void Rc5Decrypt(const SRc5Schedule& schedule, std::uint32_t& a, std::uint32_t& b) {
    const std::uint32_t* s = schedule.roundKeys;
    for (int r = RC5_ROUNDS; r >= 1; --r) {
        b = Rotr(b - s[2 * r + 1], a) ^ a;
        a = Rotr(a - s[2 * r], b) ^ b;
    }
    b -= s[1];
    a -= s[0];
}

// The password of an enciphered login request: whole 8-byte blocks, read up
// to their first zero byte.
std::string DecipherPassword(std::uint32_t seed, const std::uint8_t* block, int size) {
    unsigned char key[16];
    DemoLoginKey(seed, key);
    SRc5Schedule schedule{};
    Rc5KeySchedule(&schedule, key);
    std::string plain;
    for (int at = 0; at + 8 <= size; at += 8) {
        std::uint32_t a = 0, b = 0;
        std::memcpy(&a, block + at, 4);
        std::memcpy(&b, block + at + 4, 4);
        Rc5Decrypt(schedule, a, b);
        char bytes[8];
        std::memcpy(bytes, &a, 4);
        std::memcpy(bytes + 4, &b, 4);
        plain.append(bytes, 8);
    }
    explicit_bzero(&schedule, sizeof schedule);
    explicit_bzero(key, sizeof key);
    const std::size_t end = plain.find('\0');
    return end == std::string::npos ? std::string() : plain.substr(0, end);
}

std::string TextField(const Record& rec, std::size_t offset, std::size_t width) {
    if (rec.bytes.size() < offset + width)
        return {};
    const char* p = reinterpret_cast<const char*>(rec.bytes.data() + offset);
    return std::string(p, strnlen(p, width));
}

std::vector<DemoItem> LoadBag(const std::string& path) {
    std::vector<DemoItem> bag;
    const int amount = IniNumber(path, "Bag", "Amount", 0);
    for (int i = 1; i <= amount && i <= kMaxRoles; ++i) {
        const std::string n = std::to_string(i);
        DemoItem item;
        item.id = static_cast<std::uint32_t>(IniNumber(path, "Bag", ("Id" + n).c_str(), 0));
        item.type = static_cast<std::uint32_t>(IniNumber(path, "Bag", ("Type" + n).c_str(), 0));
        item.durability = IniNumber(path, "Bag", ("Durability" + n).c_str(), 0);
        if (item.id != 0)
            bag.push_back(item);
    }
    return bag;
}

std::vector<DemoRole> LoadRoles(const std::string& path, const char* section) {
    std::vector<DemoRole> roles;
    const int amount = IniNumber(path, section, "Amount", 0);
    for (int i = 1; i <= amount && i <= kMaxRoles; ++i) {
        const std::string n = std::to_string(i);
        DemoRole r;
        r.id = static_cast<std::uint32_t>(IniNumber(path, section, ("Id" + n).c_str(), 0));
        r.look = static_cast<std::uint32_t>(IniNumber(path, section, ("Look" + n).c_str(), 0));
        r.kind = IniNumber(path, section, ("Kind" + n).c_str(), 0);
        r.x = IniNumber(path, section, ("X" + n).c_str(), 0);
        r.y = IniNumber(path, section, ("Y" + n).c_str(), 0);
        r.name = IniText(path, section, ("Name" + n).c_str());
        if (r.id != 0 && r.name.size() < 16)
            roles.push_back(r);
    }
    return roles;
}

} // namespace

namespace demo {

Bytes NpcPayload(std::uint32_t id, int x, int y, std::uint32_t look, std::uint16_t kind) {
    Bytes p(64, 0);
    Put<std::uint32_t>(p, 0, id);
    Put<std::uint16_t>(p, 4, static_cast<std::uint16_t>(x));
    Put<std::uint16_t>(p, 6, static_cast<std::uint16_t>(y));
    Put<std::uint32_t>(p, 8, look);
    Put<std::uint16_t>(p, 12, kind);
    return p;
}

Bytes NpcExPayload(std::uint32_t id, int x, int y, std::uint16_t look, std::uint16_t kind) {
    Bytes p(22, 0);
    Put<std::uint32_t>(p, 0, id);
    Put<std::uint32_t>(p, 4, kNpcExLife);
    Put<std::uint32_t>(p, 8, kNpcExLife);
    Put<std::uint16_t>(p, 12, static_cast<std::uint16_t>(x));
    Put<std::uint16_t>(p, 14, static_cast<std::uint16_t>(y));
    Put<std::uint16_t>(p, 16, look);
    Put<std::uint16_t>(p, 18, kind);
    return p;
}

Bytes AttribPayload(std::uint32_t idRole, std::uint32_t roleKind, std::uint8_t code,
                    std::uint64_t value) {
    Bytes p(28, 0);
    Put<std::uint32_t>(p, 0, idRole);
    Put<std::uint32_t>(p, 4, roleKind);
    Put<std::uint8_t>(p, 8, 1); // one entry
    Put<std::uint8_t>(p, 12, code);
    Put<std::uint64_t>(p, 20, value);
    return p;
}

Bytes ItemInfoPayload(std::uint32_t id, std::uint32_t type, std::uint8_t kind,
                      std::uint16_t durability, std::uint16_t maximum, std::uint8_t position) {
    Bytes p(48, 0);
    Put<std::uint32_t>(p, 0, id);
    Put<std::uint32_t>(p, 4, type);
    Put<std::uint16_t>(p, 8, durability);
    Put<std::uint16_t>(p, 10, maximum);
    Put<std::uint8_t>(p, 12, kind);
    Put<std::uint8_t>(p, 13, 1); // valid
    Put<std::uint8_t>(p, 14, position);
    Put<std::uint8_t>(p, 32, 1); // the trade flag: it may go to the auction
    return p;
}

Bytes SkillPayload(std::uint32_t idRole, std::uint32_t idSkill, std::uint16_t level,
                   std::uint32_t experience) {
    Bytes p(32, 0);
    Put<std::uint32_t>(p, 0, idRole);
    Put<std::uint32_t>(p, 8, idSkill);
    Put<std::uint16_t>(p, 16, level);
    Put<std::uint32_t>(p, 20, experience);
    return p;
}

Bytes PhantlingPayload(std::uint32_t id, std::uint32_t idOwner, std::uint32_t look,
                       std::uint8_t level, std::uint8_t state, std::uint16_t position) {
    Bytes p(228, 0);
    Put<std::uint16_t>(p, 0, 1);
    Put<std::uint32_t>(p, 4, id);
    Put<std::uint32_t>(p, 8, idOwner);
    Put<std::uint32_t>(p, 16, look);
    Put<std::uint16_t>(p, 20, static_cast<std::uint16_t>(kDemoPhantlingLife));
    Put<std::uint16_t>(p, 22, 40);
    // The starting attributes, which the maximum life and mana come from:
    // life, mana, attack, defence, magic attack, magic defence, luck, agility.
    static constexpr std::uint32_t kInit[8] = {kDemoPhantlingLife, 40, 30, 20, 25, 18, 5, 12};
    for (std::size_t i = 0; i < 8; ++i)
        Put<std::uint32_t>(p, 60 + 4 * i, kInit[i]);
    Put<std::uint8_t>(p, 44, level);
    Put<std::uint8_t>(p, 180, state);
    Put<std::uint16_t>(p, 182, position);
    return p;
}

void PutText(Bytes& p, std::size_t at, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < text.size() && i < width; ++i)
        p[at + i] = static_cast<std::uint8_t>(text[i]);
}

void SayPassedOver(std::FILE* out, const Record& rec) {
    if (!out)
        return;
    std::fprintf(out, "passed over record %u\n", unsigned(rec.type));
    // As every line the server says: a person watching its log sees the
    // record arrive, not only when a later line flushes it.
    std::fflush(out);
}

void Say(std::FILE* out, const char* fmt, const std::string& a, long long n) {
    if (!out)
        return;
    std::fprintf(out, fmt, a.c_str(), n);
    std::fputc('\n', out);
    std::fflush(out);
}

bool IsPing(const Record& rec) {
    return rec.type == _MSG_ITEM && rec.Get<std::uint16_t>(24) == ITEMACT_PING;
}

} // namespace demo

void DemoLoginKey(std::uint32_t seed, unsigned char key[16]) {
    CrtSrand(seed);
    for (int i = 0; i < 16; ++i)
        key[i] = static_cast<unsigned char>(CrtRand() & 0xFF);
}

bool LoadDemoWorld(const std::string& path, DemoWorld& w, std::string& error) {
    if (std::FILE* f = std::fopen(path.c_str(), "rb"))
        std::fclose(f);
    else {
        error = "cannot read " + path;
        return false;
    }
    const std::size_t slash = path.find_last_of('/');
    w.folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    w.account = IniText(path, "Account", "Name");
    w.password = IniText(path, "Account", "Password");
    w.accountId = static_cast<std::uint32_t>(IniNumber(path, "Account", "Id", 0));
    w.check = static_cast<std::uint32_t>(IniNumber(path, "Account", "Check", 0));
    w.seed = static_cast<std::uint32_t>(IniNumber(path, "Account", "Seed", 1));
    w.heroId = static_cast<std::uint32_t>(IniNumber(path, "Hero", "Id", 0));
    w.heroName = IniText(path, "Hero", "Name");
    w.heroLook = static_cast<std::uint32_t>(IniNumber(path, "Hero", "Look", 1003));
    w.heroLevel = IniNumber(path, "Hero", "Level", 1);
    w.heroLife = IniNumber(path, "Hero", "Life", 100);
    w.heroMana = IniNumber(path, "Hero", "Mana", 50);
    w.heroMaxLife = IniNumber(path, "Hero", "MaxLife", w.heroLife);
    w.heroMate = IniText(path, "Hero", "Mate");
    w.mapId = static_cast<std::uint32_t>(IniNumber(path, "Map", "Id", 0));
    w.x = IniNumber(path, "Map", "X", 0);
    w.y = IniNumber(path, "Map", "Y", 0);
    w.dir = IniNumber(path, "Map", "Dir", 0);
    w.battleMap = static_cast<std::uint32_t>(IniNumber(path, "Battle", "Map", 0));
    w.phantlingId = static_cast<std::uint32_t>(IniNumber(path, "Battle", "Phantling", 0));
    w.phantlingLook = static_cast<std::uint32_t>(IniNumber(path, "Battle", "PhantlingLook", 0));
    w.reserveId = static_cast<std::uint32_t>(IniNumber(path, "Battle", "Reserve", 0));
    w.reserveLook = static_cast<std::uint32_t>(IniNumber(path, "Battle", "ReserveLook", 0));
    w.herbId = static_cast<std::uint32_t>(IniNumber(path, "Gathering", "Herbalist", 0));
    for (int i = 1; i <= kHerbCodeLimit; ++i) {
        const long long code =
            IniNumber(path, "Gathering", ("Herb" + std::to_string(i)).c_str(), 0);
        if (code <= 0 || code > 0xFFFFFFFFLL)
            break;
        w.herbCodes.push_back(static_cast<std::uint32_t>(code));
    }
    w.monsterLook = static_cast<std::uint32_t>(IniNumber(path, "Battle", "MonsterLook", 0));
    w.monsterIds[0] = static_cast<std::uint32_t>(IniNumber(path, "Battle", "Monster1", 0));
    w.monsterIds[1] = static_cast<std::uint32_t>(IniNumber(path, "Battle", "Monster2", 0));
    w.wildId = static_cast<std::uint32_t>(IniNumber(path, "Battle", "Wild", 0));
    w.wildLook = static_cast<std::uint32_t>(IniNumber(path, "Battle", "WildLook", 0));
    w.commandSeconds = IniNumber(path, "Battle", "CommandSeconds", 1);
    w.magicId = static_cast<std::uint32_t>(IniNumber(path, "Battle", "Magic", 0));
    w.itemKind = static_cast<std::uint32_t>(IniNumber(path, "Battle", "Item", 0));
    for (int i = 0; i < 8; ++i) {
        const int v = IniNumber(path, "Battle", ("Detail" + std::to_string(i + 1)).c_str(), 0);
        w.fighterDetail[i] = static_cast<std::uint16_t>(std::clamp(v, 0, 0xFFFF));
    }
    w.securityPrompt = IniNumber(path, "Security", "Prompt", 0) != 0;
    w.securityNumber =
        static_cast<std::uint32_t>(std::max(IniNumber(path, "Security", "Number", 0), 0));
    w.npcs = LoadRoles(path, "Npc");
    w.npcsEx = LoadRoles(path, "NpcEx");
    w.players = LoadRoles(path, "Player");
    w.heroMoney = static_cast<std::uint64_t>(IniNumber(path, "Hero", "Money", 0));
    w.bag = LoadBag(path);
    if (w.account.empty() || w.password.empty() || w.accountId == 0 || w.heroId == 0 ||
        w.heroName.empty() || w.heroName.size() > 31 || w.mapId == 0) {
        error = path + ": [Account] Name, Password, Id, [Hero] Id, Name and [Map] Id are needed";
        return false;
    }
    return true;
}

DemoServer::DemoServer(DemoWorld world, std::uint16_t accountPort)
    : m_world(std::move(world)), m_account(accountPort), m_game(0) {}

DemoServer::Deadline DemoServer::After(int timeoutMs) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
}

std::optional<Record> DemoServer::NextRecord(GamePeer& peer, Deadline deadline) {
    for (;;) {
        // The game's own clock runs while the server waits for the client.
        const bool bGame = &peer == &m_game;
        if (bGame)
            RunAuctionClock(m_out);
        const auto now = std::chrono::steady_clock::now();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (left.count() <= 0)
            return std::nullopt;
        const auto due = std::chrono::duration_cast<std::chrono::milliseconds>(
            (bGame ? AuctionClockDue(deadline) : deadline) - now);
        std::optional<Record> rec = peer.ReadRecord(
            static_cast<int>(std::clamp<long long>(due.count() + 1, 1, kDefaultTimeoutMs)));
        if (!rec) {
            if (!peer.IsConnected() || peer.WaitForClientClose(0))
                return std::nullopt;
            continue;
        }
        // The hero's ping shows the link alive: it is answered at once,
        // whatever the server waits for.
        if (IsPing(*rec)) {
            peer.SendPlain(rec->bytes);
            continue;
        }
        // So are the hero's reserve refills, which come whatever the server
        // waits for, a few seconds after a life or the mana drops.
        if (bGame && rec->type == _MSG_RESERVEREFILL) {
            if (Plays(DemoPlay::RefillReserves)) {
                AnswerReserveRefill(*rec);
            } else if (!m_bRefillUnansweredTold) {
                Say(m_out, "game server: reserve refills are not played; nothing refilled");
                m_bRefillUnansweredTold = true;
            }
            continue;
        }
        return rec;
    }
}

void DemoServer::AnswerReserveRefill(const Record& rec) {
    const DemoWorld& w = m_world;
    if (rec.size < 16) {
        Say(m_out, "game server: a short refill request dropped");
        return;
    }
    // Below level 60 the refill is free: what was asked is full again, and
    // the client, seeing it so, stops asking.
    const unsigned kind = rec.Get<std::uint16_t>(4);
    const std::uint32_t id = rec.Get<std::uint32_t>(8);
    switch (kind) {
    case RESERVEREFILL_HERO_LIFE:
        m_nHeroLife = w.heroMaxLife;
        SendHeroAttribute(kAttribLife, static_cast<std::uint64_t>(m_nHeroLife));
        Say(m_out, "game server: the hero's life refilled to %s", std::to_string(m_nHeroLife));
        return;
    case RESERVEREFILL_HERO_MANA:
        SendHeroAttribute(kAttribMana, static_cast<std::uint64_t>(w.heroMana));
        Say(m_out, "game server: the hero's mana refilled to %s", std::to_string(w.heroMana));
        return;
    case RESERVEREFILL_PHANTLING_LIFE:
        if (id == 0 || (id != w.phantlingId && id != w.reserveId && id != w.herbId)) {
            Say(m_out, "game server: a refill of Phantling %s refused: not the hero's",
                std::to_string(id));
            return;
        }
        m_game.SendRecord(
            _MSG_ATTRIBUPDATE,
            AttribPayload(id, ATTRIBUPDATE_PHANTLING, kPhantlingAttribLife, kDemoPhantlingLife));
        Say(m_out, "game server: the life of Phantling %s refilled", std::to_string(id));
        return;
    default:
        Say(m_out, "game server: refill request %s passed over", std::to_string(kind));
        return;
    }
}

bool DemoServer::AwaitClientLeave(std::FILE* out, int timeoutMs) {
    Say(out, "game server: waiting for the client to leave");
    const Deadline deadline = After(timeoutMs);
    while (std::optional<Record> rec = NextRecord(m_game, deadline))
        if (!ServeAny(*rec, out))
            SayPassedOver(out, *rec);
    return !m_game.IsConnected() || m_game.WaitForClientClose(0);
}

void DemoServer::ServeFor(int ms) {
    const Deadline deadline = After(ms);
    while (std::optional<Record> rec = NextRecord(m_game, deadline))
        if (!ServeAny(*rec, m_out))
            SayPassedOver(m_out, *rec);
}

bool DemoServer::ServeAny(const Record& rec, std::FILE* out) {
    if (rec.type == _MSG_SECURITYCODE) {
        SaySecurityAnswer(rec, out);
        return true;
    }
    return AnswerTrainingGround(rec, out) || AnswerRepair(rec, out) || AnswerVipService(rec, out) ||
           AnswerFurnace(rec, out) || AnswerComposition(rec, out) || SayStep(rec, out) ||
           SayTipAnswer(rec, out) || ServeTalk(rec, out) || AnswerPhantlingPlace(rec, out) ||
           AnswerFighterDetail(rec, out) || AnswerCagePage(rec, out) || AnswerTrade(rec, out) ||
           NoteItemRanks(rec, out) || AnswerUpgrade(rec, out) || AnswerNewAuction(rec, out) ||
           AnswerFusion(rec, out) || AnswerProficiency(rec, out) || AnswerSkillLearn(rec, out) ||
           AnswerPublishBoard(rec, out) || AnswerExam(rec, out) || AnswerHeroJump(rec, out) ||
           AnswerFriendState(rec, out) || AnswerGathering(rec, out) || AnswerTeam(rec, out) ||
           EchoTalk(rec, out);
}

std::optional<Record> DemoServer::WaitFor(GamePeer& peer, std::uint16_t type, int action,
                                          std::FILE* out, int timeoutMs) {
    // The wait ends on time whatever comes meanwhile.
    const Deadline deadline = After(timeoutMs);
    for (;;) {
        std::optional<Record> rec = NextRecord(peer, deadline);
        if (!rec)
            return std::nullopt;
        const int got = rec->type == _MSG_ACTION ? rec->Get<std::uint16_t>(32) : -1;
        if (rec->type == type && (action < 0 || got == action))
            return rec;
        if (rec->type == _MSG_SECURITYCODE) {
            SaySecurityAnswer(*rec, out);
            continue;
        }
        if (&peer == &m_game && ServeAny(*rec, out))
            continue;
        if (out) {
            std::fprintf(out, "passed over record %u%s\n", unsigned(rec->type),
                         got >= 0 ? (" action " + std::to_string(got)).c_str() : "");
            std::fflush(out);
        }
    }
}

bool DemoServer::AwaitTickAnswer(std::FILE* out, int timeoutMs) {
    m_game.SendRecord(_MSG_TICK, Bytes(28, 0));
    return WaitFor(m_game, _MSG_TICK, -1, out, timeoutMs).has_value();
}

void DemoServer::ServeUntil(const bool& done, std::uint16_t type, Server serve, const char* waiting,
                            const char* missed, std::FILE* out, int timeoutMs) {
    if (!done && waiting)
        Say(out, waiting);
    while (!done) {
        std::optional<Record> rec = WaitFor(m_game, type, -1, out, timeoutMs);
        if (!rec)
            break;
        (this->*serve)(*rec, out);
    }
    if (done)
        AwaitTickAnswer(out, timeoutMs);
    else
        Say(out, missed);
}

void DemoServer::SaySecurityAnswer(const Record& rec, std::FILE* out) {
    m_bSecurityAnswered = true;
    Say(out, "game server: security answer, sub-type %s",
        std::to_string(rec.Get<std::uint16_t>(4)));
    if (m_world.securityNumber != 0 && rec.size >= 12)
        Say(out, rec.Get<std::uint32_t>(8) == m_world.securityNumber
                     ? "game server: the security number matches"
                     : "game server: the security number does not match");
}

void DemoServer::SendSecurityPrompt(std::FILE* out) {
    Bytes prompt(kSecurityCodeSize - 4, 0);
    Put<std::uint16_t>(prompt, 0, kSecurityPrompt); // at 4
    m_game.SendRecord(_MSG_SECURITYCODE, prompt);
    Say(out, "game server: security prompt sent");
}

bool DemoServer::CheckLogin(const Record& req, std::FILE* out) {
    std::string account;
    std::string password;
    switch (req.type) {
    case NETMSG_LOGIN_ACCOUNT_EX:
        account = TextField(req, 8, 32);
        password = DecipherPassword(m_world.seed, req.bytes.data() + 40, 32);
        break;
    case NETMSG_LOGIN_ACCOUNT_SEEDED:
        account = TextField(req, 4, 16);
        password = DecipherPassword(m_world.seed, req.bytes.data() + 20, 16);
        break;
    case NETMSG_LOGIN_ACCOUNT:
        account = TextField(req, 4, 64);
        password = TextField(req, 68, 64);
        break;
    default:
        return false;
    }
    const bool ok = account == m_world.account && password == m_world.password;
    explicit_bzero(password.data(), password.size());
    Say(out, ok ? "account server: login of %s accepted" : "account server: login of %s refused",
        account);
    return ok;
}

DemoResult DemoServer::Run(std::FILE* out, int timeoutMs) {
    const DemoWorld& w = m_world;
    m_out = out;
    // ---- The account server. ----
    // A client that never comes fails the run either way; one that starts
    // slowly (a sanitized build on a busy machine) gets the longer guard.
    const int startMs = std::max(timeoutMs, kClientStartGuardMs);
    if (!m_account.Accept(Plays(DemoPlay::WaitForLoginUnbounded) ? -1 : startMs)) {
        Say(out, "account server: no client came (%s)", m_account.LastError());
        return DemoResult::ClientFailure;
    }
    m_tClientCame = std::chrono::steady_clock::now();
    Bytes seed(4, 0);
    Put<std::uint32_t>(seed, 0, w.seed);
    m_account.SendRecord(_MSG_LOGINSEED, seed);
    Say(out, "account server: key seed sent");
    std::optional<Record> req;
    for (const Deadline deadline = After(startMs);;) {
        req = NextRecord(m_account, deadline);
        if (!req || req->type == NETMSG_LOGIN_ACCOUNT_EX ||
            req->type == NETMSG_LOGIN_ACCOUNT_SEEDED || req->type == NETMSG_LOGIN_ACCOUNT)
            break;
    }
    if (!req) {
        Say(out, "account server: no login request came");
        return DemoResult::ClientFailure;
    }
    if (!CheckLogin(*req, out)) {
        Bytes refusal(16, 0);
        Put<std::uint32_t>(refusal, 4, kRefusedWrongPassword);
        m_account.SendRecord(_MSG_LOGINANSWER, refusal);
        m_account.WaitForClientClose(timeoutMs);
        m_account.Close();
        return DemoResult::Refused;
    }
    Bytes answer(16, 0);
    Put<std::uint32_t>(answer, 0, w.accountId);
    Put<std::uint32_t>(answer, 4, w.check);
    Put<std::uint32_t>(answer, 8, m_game.Port());
    const std::string address = GamePeer::kAddress;
    answer.insert(answer.end(), address.begin(), address.end());
    answer.push_back(0);
    m_account.SendRecord(_MSG_LOGINANSWER, answer);
    if (WaitFor(m_account, _MSG_CONNECT, -1, out, timeoutMs))
        Say(out, "account server: the client took its game server");
    m_account.Close();

    // ---- The game server. ----
    if (!m_game.Accept(timeoutMs)) {
        Say(out, "game server: no client came (%s)", m_game.LastError());
        return DemoResult::ClientFailure;
    }
    std::optional<Record> connect = WaitFor(m_game, _MSG_CONNECT, -1, out, timeoutMs);
    if (!connect || connect->Get<std::uint32_t>(4) != w.accountId ||
        connect->Get<std::uint32_t>(8) != w.check) {
        Say(out, "game server: no connect request for the account came");
        return DemoResult::ClientFailure;
    }
    m_game.RekeyReceive(ConnectRekeyValue(w.accountId, w.check));
    Say(out, "game server: %s connected", w.account);

    CMsgTalk ok;
    ok.Create("SYSTEM", "ALLUSERS", "ANSWER_OK", nullptr, 0xFFFFFF, TALK_CHANNEL_LOGIN, 0, 0);
    m_game.SendPlain(Bytes(ok.GetBuf(), ok.GetBuf() + ok.GetSize()));
    Bytes hero(137, 0);
    Put<std::uint32_t>(hero, 0, w.heroId);
    Put<std::uint32_t>(hero, 4, w.heroLook);
    // The VIP level (MsgUserInfo.h: MENU_VALUE, 120 with the header).
    Put<std::uint32_t>(hero, 116, static_cast<std::uint32_t>(m_nHeroVipLevel));
    Put<std::uint8_t>(hero, 44, static_cast<std::uint8_t>(w.heroLevel));
    // The maxima come first in the record (MsgUserInfo.h: offsets there
    // count the 4-byte header): the life the hero has follows them.
    Put<std::uint16_t>(hero, 68, static_cast<std::uint16_t>(w.heroMaxLife));
    Put<std::uint16_t>(hero, 70, static_cast<std::uint16_t>(w.heroMana));
    Put<std::uint16_t>(hero, 72, static_cast<std::uint16_t>(w.heroLife));
    Put<std::uint16_t>(hero, 74, static_cast<std::uint16_t>(w.heroMana));
    m_game.SendRecord(_MSG_USERINFO, WithList(hero, {w.heroName}));
    Say(out, "game server: hero %s sent", w.heroName);

    if (!WaitFor(m_game, _MSG_ACTION, 74, out, timeoutMs)) {
        Say(out, "game server: the client did not ask to enter the map");
        return DemoResult::ClientFailure;
    }
    if (!AnswerStartUpQueries(out, timeoutMs)) {
        Say(out, "game server: the start-up queries did not come");
        return DemoResult::ClientFailure;
    }
    m_game.SendRecord(_MSG_ACTION, ActionPayload(w.heroId, 74, w.mapId, w.x, w.y, w.dir));
    Say(out, "game server: map %s entered", std::to_string(w.mapId));
    // The request chain: each request answered with its own action.
    for (int action : {75, 76, 77, 78, 97}) {
        if (!WaitFor(m_game, _MSG_ACTION, action, out, timeoutMs)) {
            Say(out, "game server: request %s did not come", std::to_string(action));
            return DemoResult::ClientFailure;
        }
        m_game.SendRecord(_MSG_ACTION, ActionPayload(w.heroId, action));
    }
    if (!WaitFor(m_game, _MSG_ACTION, 130, out, timeoutMs))
        return DemoResult::ClientFailure;
    Say(out, "game server: request chain answered");
    if (m_fnInGame) {
        m_fnInGame(m_game);
        Say(out, "game server: the script played; closing the link");
        m_game.Close();
        return DemoResult::EnteredMap;
    }
    if (!MoveHero(out, timeoutMs))
        return DemoResult::ClientFailure;

    Say(out, "game server: %s roles in view", std::to_string(SendMapRoles()));
    GreetHero(out);
    // The hero's bag, then its money as an attribute update.
    for (const DemoItem& item : w.bag)
        GiveBagItem(item.id, item.type, item.durability);
    m_game.SendRecord(_MSG_ATTRIBUPDATE,
                      AttribPayload(w.heroId, ATTRIBUPDATE_ROLE, kAttribMoney, HeroMoney()));
    // The capture cage's capacity: the cage window shows what it holds of it.
    m_game.SendRecord(_MSG_ATTRIBUPDATE, AttribPayload(w.heroId, ATTRIBUPDATE_ROLE,
                                                       kAttribCageCapacity, kDemoCageCapacity));
    Say(out, "game server: %s bag items and the money sent", std::to_string(w.bag.size()));
    SendHeroSkills(out);
    if (Plays(DemoPlay::AwaitPublishBoard)) {
        // The second currency pays the board's urgent moves.
        // (Without the 32-bit copy of the value that SendHeroAttribute adds.)
        m_game.SendRecord(_MSG_ATTRIBUPDATE, AttribPayload(w.heroId, ATTRIBUPDATE_ROLE,
                                                           kAttribEmoney, kDemoHeroEmoney));
        Say(out, "game server: the hero's second currency sent");
    }
    // The hero's legion summary: the client asks the legion's name back.
    Bytes legion(144, 0);
    Put<std::uint32_t>(legion, 0, w.heroId);
    Put<std::uint32_t>(legion, 4, kDemoLegionId);
    Put<std::uint32_t>(legion, 8, 1200); // financial contribution at 12
    Put<std::uint32_t>(legion, 12, 300); // exploit, education, Phantling
    Put<std::uint32_t>(legion, 16, 40);
    Put<std::uint32_t>(legion, 20, 5);
    Put<std::uint32_t>(legion, 28, 1250000); // funds at 32
    Put<std::uint32_t>(legion, 36, kDemoLegionMembers);
    Put<std::uint8_t>(legion, 52, 3);                // the legion's level at 56
    Put<std::uint16_t>(legion, 54, kDemoLegionRank); // rank at 58
    Put<std::uint32_t>(legion, 64, 7);               // red roses at 68
    Put<std::uint32_t>(legion, 68, 2);               // white roses at 72
    PutText(legion, 80, w.heroName, 31);             // leader at 84
    m_game.SendRecord(_MSG_SYNINFO, legion);
    // The hero leads a small family, "Oaks", of three members; its name
    // follows for the windows that name a family by its id.
    Bytes family(12, 0);
    Put<std::uint16_t>(family, 0, 1); // the information, at 4
    Put<std::uint32_t>(family, 4, kDemoFamilyId);
    m_game.SendRecord(_MSG_FAMILY,
                      WithList(family, {std::to_string(kDemoFamilyId) + " " + kDemoFamilyName +
                                        " " + w.heroName + " 3 0 52000 1 100 0 1 0 0 0 800"}));
    SendFamilyName();
    // The game clock: day, an hour to nightfall, the night two hours long.
    Bytes clock(14, 0);
    Put<std::uint16_t>(clock, 0, 1);                         // kind 1
    Put<std::uint16_t>(clock, 8, kDemoClockToNight);         // at 12
    Put<std::uint16_t>(clock, 10, kDemoClockToNight + 7200); // at 14
    m_game.SendRecord(_MSG_GAMECLOCK, clock);
    SendServerTime(out);
    // The hero's nine counters, for the counters panel: 1 to 9 hundred.
    Bytes counters(22, 0);
    for (std::size_t k = 0; k < 9; ++k)
        Put<std::uint16_t>(counters, 4 + 2 * k, static_cast<std::uint16_t>(100 * (k + 1)));
    m_game.SendRecord(_MSG_HEROPROPERTIES, counters);
    Say(out, "game server: the hero's counters sent");
    // A person at the window asks for every window: nothing more opens.
    if (Plays(DemoPlay::StayUntilClientLeaves))
        return ServePerson(out);
    if (Plays(DemoPlay::ShowHeroSheet)) {
        SendWindowRequest(w.heroId, kWindowHeroSheet);
        Say(out, "game server: the hero sheet asked open");
    }
    if (Plays(DemoPlay::SendPhantlingRanking))
        SendPhantlingRankingPage(out);
    // A tip for the player to read (value 1 shows the client's tip box).
    Bytes tip(2, 0);
    Put<std::uint8_t>(tip, 0, 1);
    m_game.SendRecord(_MSG_TIP, tip);
    Say(out, "game server: a tip sent");
    SendFriend();
    SendLeftWord(out);
    if (m_bNpcTalk) {
        // An NPC's greeting page, then the tracked task's step grows.
        SendNpcPage(1);
        Say(out, "game server: the NPC's first page sent");
        AdvanceTask(out);
        // The grown step opens the client's task panel, which asks for the
        // tasks; with a player at the window, the answer to the page follows.
        const Deadline deadline = After(timeoutMs);
        for (bool bQueried = false, bAnswered = !Plays(DemoPlay::ExpectNpcAnswer);
             !bQueried || !bAnswered;) {
            std::optional<Record> rec = NextRecord(m_game, deadline);
            if (!rec)
                return DemoResult::ClientFailure;
            const bool bQuery =
                rec->type == _MSG_TASKTRACK && rec->Get<std::uint16_t>(4) == kTaskList;
            const bool bAnswer = rec->type == _MSG_TASKDIALOG;
            if (!ServeTalk(*rec, out))
                SayPassedOver(out, *rec);
            bQueried |= bQuery;
            bAnswered |= bAnswer;
        }
    }
    if (!AwaitTickAnswer(out, timeoutMs))
        return DemoResult::ClientFailure;
    if (Plays(DemoPlay::PlayHeroJumps) && !AwaitHeroJumps(out, timeoutMs))
        return DemoResult::ClientFailure;
    // While the server waits for the potion, the player may open the
    // gathering window: the hero's Phantlings come first.
    if (m_bAwaitItemUse)
        SendHeroPhantling(out);
    if (m_bAwaitItemUse && !AnswerItemUse(out, m_nItemUseWaitMs > 0 ? m_nItemUseWaitMs : timeoutMs))
        Say(out, "game server: no item of the bag was used");
    if (Plays(DemoPlay::RequestGradeGrid))
        AskGradeGrid(out, timeoutMs);
    if (m_fnClientLeft && w.battleMap != 0) {
        // The hero's Phantling comes before the battle, so the client
        // commands it there.
        SendHeroPhantling(out);
        if (!PlayBattle(out, timeoutMs))
            return DemoResult::ClientFailure;
    }
    if (Plays(DemoPlay::CloseDuringBattle)) {
        Say(out, "game server: closing the link in the battle");
        m_game.Close();
        return DemoResult::EnteredMap;
    }
    // Before the company, whose trade request would take the message box
    // the board's question needs.
    if (Plays(DemoPlay::AwaitPublishBoard) && !AwaitNoticeMovedUp(out, timeoutMs))
        return DemoResult::ClientFailure;
    SendHeroCompany(out);
    // The company's trade request is played before the link closes.
    if (Plays(DemoPlay::PlayTrade) && !AwaitTradeEnd(out, timeoutMs))
        return DemoResult::ClientFailure;
    if (Plays(DemoPlay::AwaitLegionMembers)) {
        // The page may have been asked (and answered) while the visit went on.
        ServeUntil(m_bLegionMembersSent, _MSG_SYNDICATE, &DemoServer::ServeLegion,
                   "game server: waiting for the legion's member page",
                   "game server: the member page was not asked", out, timeoutMs);
    }
    if (Plays(DemoPlay::AwaitItemRanks)) {
        // The window may have been opened (and its ranks asked) during the
        // visit.
        ServeUntil(m_bItemRanksAsked, _MSG_FIGHTPOWER, &DemoServer::NoteItemRanks,
                   "game server: waiting for the ranks of the hero's items",
                   "game server: the item ranks were not asked", out, timeoutMs);
    }
    if (Plays(DemoPlay::PlayUpgrade)) {
        // The hero's bag gains a steel blade at full durability and a forge
        // stone (data/roledata/items.txt); the forger stands beside it.
        GiveBagItem(kDemoUpgradeBladeId, kDemoUpgradeBladeType, 100);
        GiveBagItem(kDemoUpgradeStoneId, kDemoUpgradeStoneType, 0);
        m_game.SendRecord(_MSG_NPCINFO,
                          WithList(NpcPayload(kDemoForgerId, w.x + 2, w.y > 0 ? w.y - 1 : 0,
                                              kDemoForgerLook, kTalkerKind),
                                   {"Forger"}));
        SendWindowRequest(kDemoForgerId, kWindowUpgrade);
        Say(out, "game server: the forger opens the upgrade window");
        // Without a stay the visit ends once the player, having read the
        // upgrade's answer, buys a stone from the shop beside the window.
        bool bBought = false;
        for (const Deadline deadline = After(timeoutMs); !bBought;) {
            std::optional<Record> rec = NextRecord(m_game, deadline);
            if (!rec)
                break;
            if (rec->type == _MSG_ITEM && rec->Get<std::uint16_t>(24) == kItemBuyGoods) {
                Say(out, "game server: the hero buys material %s",
                    std::to_string(rec->Get<std::uint32_t>(8)));
                bBought = true;
            } else if (!AnswerUpgrade(*rec, out) && !SayStep(*rec, out) &&
                       !SayTipAnswer(*rec, out) && !ServeTalk(*rec, out)) {
                SayPassedOver(out, *rec);
            }
        }
        if (!m_bUpgradeAnswered)
            Say(out, "game server: no upgrade was asked");
        if (bBought) {
            AwaitTickAnswer(out, timeoutMs);
        }
    }
    if (Plays(DemoPlay::OpenEmoneyShop)) {
        // The second currency the goods are paid with.
        if (Plays(DemoPlay::AwaitEmoneyBuy))
            SendHeroAttribute(kAttribEmoney, m_u64HeroEmoney);
        SendWindowRequest(w.heroId, kWindowShop, kEmoneyShopId);
        Say(out, "game server: the emoney shop opened");
        AwaitTickAnswer(out, timeoutMs);
        if (Plays(DemoPlay::AwaitEmoneyBuy))
            ServeUntil(m_bGoodsBought, _MSG_ITEM, &DemoServer::AnswerGoodsBuy, nullptr,
                       "game server: nothing was bought in the emoney shop", out, timeoutMs);
    }
    if (Plays(DemoPlay::PlayNewAuction)) {
        SendHeroAttribute(kAttribDepotMoney, kDemoDepotMoney);
        AnnounceAuctionItem(out);
        // A bid may have come (and been logged) while the visit went on.
        ServeUntil(m_bNewAuctionBid, _MSG_NEWAUCTION, &DemoServer::AnswerNewAuction, nullptr,
                   "game server: no bid on the auction item", out, timeoutMs);
        // A bid taken is called out until the item goes to its bidder.
        const Deadline until = After(timeoutMs);
        while (!m_bAuctionSold && m_tAuctionSold != Deadline{} &&
               std::chrono::steady_clock::now() < until) {
            const Deadline soldAt = m_tAuctionSold + std::chrono::milliseconds(50);
            if (std::optional<Record> rec = NextRecord(m_game, std::min(until, soldAt)))
                if (!ServeAny(*rec, out))
                    SayPassedOver(out, *rec);
        }
        // Two ticks answered: the sale was taken, and a frame has closed the
        // countdown it ends, before anything later (the link's end) comes.
        if (m_bAuctionSold) {
            for (int i = 0; i < 2; ++i) {
                AwaitTickAnswer(out, timeoutMs);
            }
        }
    }
    if (Plays(DemoPlay::AwaitTitleList)) {
        ServeUntil(m_bTitlesSent, _MSG_TITLE, &DemoServer::ServeCharacter,
                   "game server: waiting for the title list's request",
                   "game server: the title list was not asked", out, timeoutMs);
        ServeUntil(m_bTitleWorn, _MSG_TITLE, &DemoServer::ServeCharacter, nullptr,
                   "game server: no title worn", out, timeoutMs);
    }
    if (Plays(DemoPlay::OfferComposition)) {
        OpenComposition();
        Say(out, "game server: the weapon composition opened; waiting for a purchase");
        bool bBought = false;
        // With a person at the window the visit goes on at once.
        while (!bBought) {
            std::optional<Record> rec = WaitFor(m_game, _MSG_ITEM, -1, out, timeoutMs);
            if (!rec)
                break;
            if (IsPing(*rec)) {
                m_game.SendPlain(rec->bytes);
                continue;
            }
            if (rec->Get<std::uint16_t>(24) != kItemBuyGoods)
                continue;
            bBought = true;
            Say(out, "game server: the hero buys %s of type %lld",
                std::to_string(rec->Get<std::uint32_t>(16)),
                static_cast<long long>(rec->Get<std::uint32_t>(8)));
        }
        if (bBought) {
            AwaitTickAnswer(out, timeoutMs);
        } else {
            Say(out, "game server: nothing was bought");
        }
    }
    if (Plays(DemoPlay::PlayFusion)) {
        OpenFusion(out);
        // A person at the window fuses when they like; the stay answers it.
        ServeUntil(m_bFusionAgreed, _MSG_PHANTLINGREFINE, &DemoServer::AnswerFusion, nullptr,
                   "game server: no fusion was asked", out, timeoutMs);
    }
    if (m_bOfferItemServices) {
        m_game.SendRecord(_MSG_NPCINFO, WithList(NpcPayload(kDemoKeeperId, w.x > 1 ? w.x - 2 : 0,
                                                            w.y + 1, kDemoForgerLook, kTalkerKind),
                                                 {"Keeper"}));
        SendWindowRequest(kDemoKeeperId, kWindowFurnace);
        Say(out, "game server: the furnace keeper opens the herbal furnace");
    }
    if (Plays(DemoPlay::PlayProficiency)) {
        SendHeroAttribute(kAttribEmoney, kDemoTokens);
        SendBladeProficiency(1);
        Say(out, "game server: the hero's blade proficiency sent");
        ServeUntil(m_bProficiencyRaised, _MSG_WEAPONMASTERY, &DemoServer::AnswerProficiency,
                   nullptr, "game server: no proficiency was raised", out, timeoutMs);
    }
    if (Plays(DemoPlay::AwaitAppointment)) {
        // The appointment may have been asked (and answered) during the visit.
        ServeUntil(m_bAppointed, _MSG_PHANTLINGAPPOINT, &DemoServer::ServeAppoint,
                   "game server: waiting for an appointment",
                   "game server: no appointment was asked", out, timeoutMs);
    }
    if (Plays(DemoPlay::AwaitSkillLearn)) {
        ServeUntil(m_bSkillLearned, _MSG_SKILLLEARN, &DemoServer::AnswerSkillLearn,
                   "game server: waiting for a skill learning", "game server: no skill was learned",
                   out, timeoutMs);
    }
    if (Plays(DemoPlay::PlayTrainingGround))
        OfferTrainingGround(out, timeoutMs);
    if (Plays(DemoPlay::PlayRepair))
        OfferRepair(out, timeoutMs);
    if (Plays(DemoPlay::PlayGathering))
        OfferGathering(out, timeoutMs);
    if (Plays(DemoPlay::AwaitPhantlingPlace)) {
        Say(out, "game server: waiting for a change of the hero's line-up");
        std::optional<Record> rec = WaitFor(m_game, _MSG_PHANTLINGQUERY, -1, out, timeoutMs);
        if (!rec || !AnswerPhantlingPlace(*rec, out)) {
            Say(out, "game server: the line-up was not changed");
        } else {
            AwaitTickAnswer(out, timeoutMs);
        }
    }
    if (Plays(DemoPlay::PlayRewardStage)) {
        StartRewardStage(out);
        // Once the tick is answered the client has the stage and the mate's
        // progress; then the stage ends.
        AwaitTickAnswer(out, timeoutMs);
        EndRewardStage(out);
        AwaitTickAnswer(out, timeoutMs);
    }
    if (Plays(DemoPlay::SendPhantlingRankingAtEnd)) {
        SendPhantlingRankingPage(out);
        // Two ticks answered: the page was taken, and a frame has shown it.
        for (int i = 0; i < 2; ++i) {
            AwaitTickAnswer(out, timeoutMs);
        }
    }
    // Last, so that the prompt covers nothing the visit shows.
    if (w.securityPrompt) {
        SendSecurityPrompt(out);
    }
    if (w.securityPrompt && !m_bSecurityAnswered && m_nSecurityWaitMs > 0) {
        if (std::optional<Record> rec =
                WaitFor(m_game, _MSG_SECURITYCODE, -1, out, m_nSecurityWaitMs))
            SaySecurityAnswer(*rec, out);
        else
            Say(out, "game server: the security prompt was not answered");
    }
    if (m_nLeaveWaitMs > 0 && AwaitClientLeave(out, m_nLeaveWaitMs)) {
        Say(out, "game server: the client left; the visit is over");
        m_game.Close();
        return DemoResult::EnteredMap;
    }
    Say(out, "game server: tick answered; closing the link");
    m_game.Close();
    return DemoResult::EnteredMap;
}

void ConfigureDemoVisit(DemoServer& server, bool bStay, std::function<bool()> clientLeftBattle) {
    server.EnableBattle(std::move(clientLeftBattle));
    if (bStay) {
        // A person at the window asks for every window: at entry the NPCs
        // stand ready, and a click on one opens what it offers (the grade
        // grid and its practice, the upgrade and the composition, the
        // furnace, the emoney shop, the new auction, the fusion, the reward
        // stage, the training ground, the battle, the security prompt). The
        // first player trades when asked; the blade's proficiency and the
        // VIP level 5 of the hero sheet's VIP tab come at entry.
        server.Enable(DemoPlay::StayUntilClientLeaves);
        server.Enable(DemoPlay::RequestGradeGrid);
        server.Enable(DemoPlay::PlayExam);
        server.Enable(DemoPlay::PlayTrade);
        server.Enable(DemoPlay::PlayUpgrade);
        server.Enable(DemoPlay::PlayProficiency);
        server.OfferItemServices(5);
        server.Enable(DemoPlay::OfferComposition);
        server.Enable(DemoPlay::OpenEmoneyShop);
        server.Enable(DemoPlay::PlayNewAuction);
        server.Enable(DemoPlay::PlayRewardStage);
        server.Enable(DemoPlay::PlayFusion);
        server.Enable(DemoPlay::PlayTrainingGround);
        // The mender beside the hero repairs the worn blade and cap the
        // hero brings.
        server.Enable(DemoPlay::PlayRepair);
        // The herb patch beside the hero, which its herb gatherer works, and
        // the cart beyond the wall.
        server.Enable(DemoPlay::PlayGathering);
        // A person at the window sees the hero's life, mana and Phantlings
        // refilled a few seconds after a loss.
        server.Enable(DemoPlay::RefillReserves);
        return;
    }
    // The scripted player of the headless run: the hero uses the potion of
    // its bag, picks a grade in the grid the server asks open, fights the
    // battle that follows, raises the blade's proficiency in the equipment
    // window; the reward stage starts and ends by itself, and a page of a
    // Phantling ranking opens the ranking list last, since it would lie
    // over the windows the script clicks.
    server.AwaitItemUse();
    server.Enable(DemoPlay::RequestGradeGrid);
    server.Enable(DemoPlay::PlayProficiency);
    server.Enable(DemoPlay::SendPhantlingRankingAtEnd);
    server.Enable(DemoPlay::PlayRewardStage);
}

} // namespace peer
