#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include "crt/CrtRand.h"
#include "foundation/BaseFunc.h"
#include "foundation/NetStringList.h"
#include "foundation/RcCipher.h"
#include "network/msg/MsgConnect.h"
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

Bytes ActionPayload(std::uint32_t idUser, int action, std::uint32_t data, int x, int y, int dir) {
    Bytes p(32, 0);
    Put<std::uint32_t>(p, 4, idUser);
    Put<std::uint32_t>(p, 12, data);
    Put<std::uint16_t>(p, 16, static_cast<std::uint16_t>(x));
    Put<std::uint16_t>(p, 18, static_cast<std::uint16_t>(y));
    Put<std::uint16_t>(p, 20, static_cast<std::uint16_t>(dir));
    Put<std::uint16_t>(p, 28, static_cast<std::uint16_t>(action));
    return p;
}

void Say(std::FILE* out, const char* fmt, const std::string& a, long long n) {
    if (!out)
        return;
    std::fprintf(out, fmt, a.c_str(), n);
    std::fputc('\n', out);
    std::fflush(out);
}

bool IsPing(const Record& rec) {
    return rec.type == kItem && rec.Get<std::uint16_t>(24) == kItemPing;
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
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        std::optional<Record> rec =
            peer.ReadRecord(static_cast<int>(std::min<long long>(left.count(), kDefaultTimeoutMs)));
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
        return rec;
    }
}

void DemoServer::ServeFor(int ms) {
    const Deadline deadline = After(ms);
    while (std::optional<Record> rec = NextRecord(m_game, deadline))
        if (!ServeAny(*rec, m_out) && m_out)
            std::fprintf(m_out, "passed over record %u\n", unsigned(rec->type));
}

bool DemoServer::ServeAny(const Record& rec, std::FILE* out) {
    if (rec.type == kSecurityCode) {
        SaySecurityAnswer(rec, out);
        return true;
    }
    return AnswerTrainingGround(rec, out) || AnswerRepair(rec, out) || AnswerVipService(rec, out) ||
           AnswerFurnace(rec, out) || AnswerComposition(rec, out) || SayStep(rec, out) ||
           SayTipAnswer(rec, out) || ServeTalk(rec, out) || AnswerPhantlingPlace(rec, out) ||
           AnswerFighterDetail(rec, out) || AnswerCagePage(rec, out) || AnswerTrade(rec, out) ||
           NoteItemRanks(rec, out) || AnswerUpgrade(rec, out) || AnswerNewAuction(rec, out) ||
           AnswerFusion(rec, out) || AnswerProficiency(rec, out) || AnswerSkillLearn(rec, out) ||
           AnswerPublishBoard(rec, out) || AnswerExam(rec, out) || EchoTalk(rec, out);
}

std::optional<Record> DemoServer::WaitFor(GamePeer& peer, std::uint16_t type, int action,
                                          std::FILE* out, int timeoutMs) {
    // The wait ends on time whatever comes meanwhile.
    const Deadline deadline = After(timeoutMs);
    for (;;) {
        std::optional<Record> rec = NextRecord(peer, deadline);
        if (!rec)
            return std::nullopt;
        const int got = rec->type == kAction ? rec->Get<std::uint16_t>(32) : -1;
        if (rec->type == type && (action < 0 || got == action))
            return rec;
        if (rec->type == kSecurityCode) {
            SaySecurityAnswer(*rec, out);
            continue;
        }
        if (&peer == &m_game && ServeAny(*rec, out))
            continue;
        if (out)
            std::fprintf(out, "passed over record %u%s\n", unsigned(rec->type),
                         got >= 0 ? (" action " + std::to_string(got)).c_str() : "");
    }
}

bool DemoServer::AnswerUpgrade(const Record& rec, std::FILE* out) {
    constexpr std::uint16_t kItemUpgrade = 1028;
    if (rec.type != kItemUpgrade || rec.size < 16)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    if (action != 1 && action != 3)
        return false;
    const std::uint32_t idItem = rec.Get<std::uint32_t>(8);
    Say(out, "game server: item %s upgraded", std::to_string(idItem));
    // The answer's action is the request's: a success.
    Bytes answer(12, 0);
    Put<std::uint32_t>(answer, 0, action);
    Put<std::uint32_t>(answer, 4, idItem);
    m_game.SendRecord(kItemUpgrade, answer);
    m_bUpgradeAnswered = true;
    return true;
}

bool DemoServer::AnswerFurnace(const Record& rec, std::FILE* out) {
    constexpr std::uint16_t kFurnace = 2086;
    if (rec.type != kFurnace || rec.size < 13)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    const std::uint32_t value = rec.Get<std::uint32_t>(8);
    Bytes head(8, 0);
    Put<std::uint8_t>(head, 0, action);
    switch (action) {
    case 3:
        m_game.SendRecord(kFurnace, WithList(head, {"1 5"}));
        Say(out, "game server: the furnace's state answered");
        break;
    case 2:
        m_game.SendRecord(kFurnace, WithList(head, {""}));
        Say(out, "game server: the furnace upgraded");
        break;
    case 1: {
        // The first herb of the list ("owner data") comes back as the
        // furnace's result.
        std::string first;
        const std::size_t at = 12;
        if (rec.size > at + 1 && rec.Get<std::uint8_t>(at) > 0) {
            const std::size_t len = rec.Get<std::uint8_t>(at + 1);
            if (at + 2 + len <= rec.bytes.size())
                first.assign(reinterpret_cast<const char*>(rec.bytes.data()) + at + 2, len);
        }
        Put<std::uint32_t>(head, 4, value);
        m_game.SendRecord(kFurnace, WithList(head, {first}));
        Say(out, "game server: the furnace made %s", first);
        break;
    }
    default:
        Say(out, "game server: furnace request %s passed over", std::to_string(action));
        break;
    }
    return true;
}

bool DemoServer::AnswerComposition(const Record& rec, std::FILE* out) {
    constexpr std::uint16_t kItemUpgrade = 1028;
    constexpr std::uint8_t kCompose = 5;
    if (rec.type != kItemUpgrade || rec.size < 16 || rec.Get<std::uint8_t>(4) != kCompose)
        return false;
    const std::uint32_t idItem = rec.Get<std::uint32_t>(8);
    Bytes answer(12, 0);
    Put<std::uint32_t>(answer, 0, kCompose);
    Put<std::uint32_t>(answer, 4, idItem);
    m_game.SendRecord(kItemUpgrade, answer);
    Say(out, "game server: item %s composed", std::to_string(idItem));
    return true;
}

bool DemoServer::AnswerVipService(const Record& rec, std::FILE* out) {
    constexpr int kActionTreasure = 234;
    constexpr std::uint32_t kFirstBox = 9204;
    constexpr std::uint32_t kLastBox = 9207;
    constexpr std::uint32_t kTreasureType = 8001001; // a Ruby
    constexpr std::uint32_t kBoxPrizeType = 1000000; // a life potion
    std::uint32_t type = 0;
    if (rec.type == kAction && rec.size >= 34 && rec.Get<std::uint16_t>(32) == kActionTreasure) {
        type = kTreasureType;
        Say(out, "game server: the VIP treasure claimed");
    } else if (rec.type == kNpcClick && rec.size >= 8 && rec.Get<std::uint32_t>(4) >= kFirstBox &&
               rec.Get<std::uint32_t>(4) <= kLastBox) {
        type = kBoxPrizeType;
        Say(out, "game server: lucky box %s drawn",
            std::to_string(rec.Get<std::uint32_t>(4) - kFirstBox + 1));
    } else {
        return false;
    }
    Bytes p(48, 0);
    Put<std::uint32_t>(p, 0, m_idNextGift++);
    Put<std::uint32_t>(p, 4, type);
    Put<std::uint8_t>(p, 12, 1); // the bag
    Put<std::uint8_t>(p, 13, 1); // valid
    m_game.SendRecord(kItemInfo, WithList(p, {}));
    return true;
}

void DemoServer::SendBladeProficiency(std::uint8_t ucAction) {
    constexpr std::uint16_t kWeaponMastery = 1025;
    // The record's fields from its offset 4: action, kind at 6, experience
    // (64 bits) at 8, level at 16; 23 bytes in all.
    Bytes p(19, 0);
    Put<std::uint8_t>(p, 0, ucAction);
    Put<std::uint16_t>(p, 2, kDemoBladeKind);
    Put<std::uint64_t>(p, 4, kDemoBladeExp);
    Put<std::uint16_t>(p, 12, m_usBladeLevel);
    m_game.SendRecord(kWeaponMastery, p);
}

bool DemoServer::AnswerProficiency(const Record& rec, std::FILE* out) {
    constexpr std::uint16_t kWeaponMastery = 1025;
    constexpr std::uint8_t kRaise = 2;
    if (!m_bPlayProficiency || rec.type != kWeaponMastery || rec.size < 23 ||
        rec.Get<std::uint8_t>(4) != kRaise)
        return false;
    const unsigned kind = rec.Get<std::uint16_t>(6);
    if (kind != kDemoBladeKind) {
        Say(out, "game server: raise of weapon kind %s refused", std::to_string(kind));
        return true;
    }
    ++m_usBladeLevel;
    SendBladeProficiency(kRaise);
    m_bProficiencyRaised = true;
    Say(out, "game server: blade proficiency raised to level %s", std::to_string(m_usBladeLevel));
    return true;
}

bool DemoServer::AnswerSkillLearn(const Record& rec, std::FILE* out) {
    constexpr std::uint16_t kSkillLearn = 1031;
    if (rec.type != kSkillLearn || rec.size < 16)
        return false;
    const std::uint16_t action = rec.Get<std::uint16_t>(4);
    if (action != 1 && action != 2)
        return false;
    const std::uint32_t idSkill = rec.Get<std::uint32_t>(8);
    Say(out, action == 1 ? "game server: skill %s learned" : "game server: skill %s raised",
        std::to_string(idSkill));
    // The hero's skill list takes the new level first (2084: the role at 4,
    // the skill at 12, its level at 20).
    constexpr std::uint16_t kSkillLevel = 2084;
    std::uint16_t& level = m_skillLevels[idSkill];
    level = action == 1 ? std::uint16_t{1} : static_cast<std::uint16_t>(level + 1);
    Bytes skill(32, 0);
    Put<std::uint32_t>(skill, 0, m_world.heroId);
    Put<std::uint32_t>(skill, 8, idSkill);
    Put<std::uint16_t>(skill, 16, level);
    m_game.SendRecord(kSkillLevel, skill);
    m_bSkillLearned = true;
    // The request comes back with result 1: done.
    Bytes answer(12, 0);
    Put<std::uint16_t>(answer, 0, action);
    Put<std::uint32_t>(answer, 4, idSkill);
    Put<std::uint8_t>(answer, 8, 1);
    m_game.SendRecord(kSkillLearn, answer);
    return true;
}

bool DemoServer::AnswerPublishBoard(const Record& rec, std::FILE* out) {
    constexpr std::uint16_t kPublishBoard = 2050;
    constexpr std::uint16_t kPublishList = 2051;
    constexpr std::size_t kEntrySize = 128;
    if (rec.type != kPublishBoard || rec.size < 15)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    const std::uint32_t value = rec.Get<std::uint32_t>(8);
    if (action == 4 || action == 5) {
        // The notice moved up: the reply names its new place, the front
        // of the demo's short queue.
        Bytes answer(11, 0);
        Put<std::uint8_t>(answer, 0, action);
        Put<std::uint32_t>(answer, 4, 0);
        m_game.SendRecord(kPublishBoard, answer);
        m_idMovedNotice = value;
        Say(out, "game server: notice %s moved up", std::to_string(value));
        return true;
    }
    if (action != 1 && action != 2)
        return false;
    // The queue: the hero's notice first, a friend's, then the hero's
    // second; the hero's own view holds only the hero's.
    struct Notice {
        std::uint32_t id;
        bool bOwn;
        std::uint32_t urgency;
        const char* pszText;
    };
    static constexpr Notice kQueue[] = {{501, true, 0, "Selling herbs at the well"},
                                        {502, false, 2, "Who wants to duel at dusk?"},
                                        {503, true, 0, "Looking for a fox tamer"}};
    // A notice moved up stands first; the others keep their order.
    std::vector<const Notice*> queue;
    for (const Notice& n : kQueue)
        if (n.id == m_idMovedNotice)
            queue.push_back(&n);
    for (const Notice& n : kQueue)
        if (n.id != m_idMovedNotice)
            queue.push_back(&n);
    std::vector<std::pair<const Notice*, std::uint32_t>> shown; // with its place
    for (std::size_t i = 0; i < queue.size(); ++i)
        if (action == 1 || queue[i]->bOwn)
            shown.emplace_back(queue[i], static_cast<std::uint32_t>(i));
    Bytes list(8 + shown.size() * kEntrySize, 0);
    Put<std::uint32_t>(list, 0, value);
    Put<std::uint16_t>(list, 4, 0);
    Put<std::int16_t>(list, 6, static_cast<std::int16_t>(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Notice& n = *shown[i].first;
        const std::size_t at = 8 + i * kEntrySize;
        const std::string owner = n.bOwn ? m_world.heroName : std::string(kDemoFriendName);
        Put<std::uint32_t>(list, at, n.id);
        Put<std::uint32_t>(list, at + 4, n.bOwn ? m_world.heroId : kDemoFriendId);
        Put<std::uint32_t>(list, at + 8, value * 10 + shown[i].second);
        std::copy_n(owner.begin(), std::min<std::size_t>(owner.size(), 31), list.begin() + at + 12);
        Put<std::uint32_t>(list, at + 44, n.urgency);
        const std::string text = n.pszText;
        std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 79), list.begin() + at + 48);
    }
    m_game.SendRecord(kPublishList, list);
    m_bQueueAskedAfterMove = m_bQueueAskedAfterMove || (action == 1 && m_idMovedNotice != 0);
    if (!m_bPigeonPublished) {
        // One notice is published while the player looks: the board's
        // published part fills.
        m_bPigeonPublished = true;
        CMsgTalk pigeon;
        if (pigeon.Create(kDemoFriendName, m_world.heroName.c_str(), "Fresh bread by the gate",
                          nullptr, 0xFFFFFF, 2500, 0, 0))
            m_game.SendPlain(Bytes(pigeon.GetBuf(), pigeon.GetBuf() + pigeon.GetSize()));
    }
    Say(out,
        action == 1 ? "game server: publishing queue page %s sent"
                    : "game server: the hero's queued notices, page %s, sent",
        std::to_string(value));
    return true;
}

bool DemoServer::AwaitNoticeMovedUp(std::FILE* out, int timeoutMs) {
    constexpr std::uint16_t kPublishBoard = 2050;
    // The board may have been opened (and answered) while the visit went on.
    if (!m_bQueueAskedAfterMove)
        Say(out, "game server: waiting for a notice of the publishing board to move up");
    while (!m_bQueueAskedAfterMove) {
        std::optional<Record> rec = WaitFor(m_game, kPublishBoard, -1, out, timeoutMs);
        if (!rec) {
            Say(out, "game server: no notice was moved up");
            return false;
        }
        AnswerPublishBoard(*rec, out);
    }
    // Two ticks answered: the list was taken, and a frame has shown it.
    for (int i = 0; i < 2; ++i) {
        m_game.SendRecord(kTick, Bytes(28, 0));
        if (!WaitFor(m_game, kTick, -1, out, timeoutMs))
            return false;
    }
    return true;
}

void DemoServer::SaySecurityAnswer(const Record& rec, std::FILE* out) {
    m_bSecurityAnswered = true;
    Say(out, "game server: security answer, sub-type %s",
        std::to_string(rec.Get<std::uint16_t>(4)));
}

bool DemoServer::CheckLogin(const Record& req, std::FILE* out) {
    std::string account;
    std::string password;
    switch (req.type) {
    case kLoginEx:
        account = TextField(req, 8, 32);
        password = DecipherPassword(m_world.seed, req.bytes.data() + 40, 32);
        break;
    case kLoginSeeded:
        account = TextField(req, 4, 16);
        password = DecipherPassword(m_world.seed, req.bytes.data() + 20, 16);
        break;
    case kLoginPlain:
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
    if (!m_account.Accept(m_bLoginUnbounded ? -1 : timeoutMs)) {
        Say(out, "account server: no client came (%s)", m_account.LastError());
        return DemoResult::ClientFailure;
    }
    Bytes seed(4, 0);
    Put<std::uint32_t>(seed, 0, w.seed);
    m_account.SendRecord(kSeed, seed);
    Say(out, "account server: key seed sent");
    std::optional<Record> req;
    for (const Deadline deadline = After(timeoutMs);;) {
        req = NextRecord(m_account, deadline);
        if (!req || req->type == kLoginEx || req->type == kLoginSeeded || req->type == kLoginPlain)
            break;
    }
    if (!req) {
        Say(out, "account server: no login request came");
        return DemoResult::ClientFailure;
    }
    if (!CheckLogin(*req, out)) {
        Bytes refusal(16, 0);
        Put<std::uint32_t>(refusal, 4, kRefusedWrongPassword);
        m_account.SendRecord(kLoginAnswer, refusal);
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
    m_account.SendRecord(kLoginAnswer, answer);
    if (WaitFor(m_account, kConnect, -1, out, timeoutMs))
        Say(out, "account server: the client took its game server");
    m_account.Close();

    // ---- The game server. ----
    if (!m_game.Accept(timeoutMs)) {
        Say(out, "game server: no client came (%s)", m_game.LastError());
        return DemoResult::ClientFailure;
    }
    std::optional<Record> connect = WaitFor(m_game, kConnect, -1, out, timeoutMs);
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
    m_game.SendRecord(kUserInfo, WithList(hero, {w.heroName}));
    Say(out, "game server: hero %s sent", w.heroName);

    if (!WaitFor(m_game, kAction, 74, out, timeoutMs)) {
        Say(out, "game server: the client did not ask to enter the map");
        return DemoResult::ClientFailure;
    }
    if (!AnswerStartUpQueries(out, timeoutMs)) {
        Say(out, "game server: the start-up queries did not come");
        return DemoResult::ClientFailure;
    }
    m_game.SendRecord(kAction, ActionPayload(w.heroId, 74, w.mapId, w.x, w.y, w.dir));
    Say(out, "game server: map %s entered", std::to_string(w.mapId));
    // The request chain: each request answered with its own action.
    for (int action : {75, 76, 77, 78, 97}) {
        if (!WaitFor(m_game, kAction, action, out, timeoutMs)) {
            Say(out, "game server: request %s did not come", std::to_string(action));
            return DemoResult::ClientFailure;
        }
        m_game.SendRecord(kAction, ActionPayload(w.heroId, action));
    }
    if (!WaitFor(m_game, kAction, 130, out, timeoutMs))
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

    for (const DemoRole& npc : w.npcs) {
        Bytes p(64, 0);
        Put<std::uint32_t>(p, 0, npc.id);
        Put<std::uint16_t>(p, 4, static_cast<std::uint16_t>(npc.x));
        Put<std::uint16_t>(p, 6, static_cast<std::uint16_t>(npc.y));
        Put<std::uint32_t>(p, 8, npc.look);
        Put<std::uint16_t>(p, 12, static_cast<std::uint16_t>(npc.kind));
        m_game.SendRecord(kNpcInfo, WithList(p, {npc.name}));
    }
    for (const DemoRole& npc : w.npcsEx) {
        Bytes p(22, 0);
        Put<std::uint32_t>(p, 0, npc.id);
        Put<std::uint32_t>(p, 4, kNpcExLife);
        Put<std::uint32_t>(p, 8, kNpcExLife);
        Put<std::uint16_t>(p, 12, static_cast<std::uint16_t>(npc.x));
        Put<std::uint16_t>(p, 14, static_cast<std::uint16_t>(npc.y));
        Put<std::uint16_t>(p, 16, static_cast<std::uint16_t>(npc.look));
        Put<std::uint16_t>(p, 18, static_cast<std::uint16_t>(npc.kind));
        m_game.SendRecord(kNpcInfoEx, WithList(p, {npc.name}));
    }
    for (const DemoRole& pl : w.players) {
        Bytes p(154, 0);
        Put<std::uint32_t>(p, 0, pl.id);
        Put<std::uint32_t>(p, 4, pl.look);
        Put<std::uint16_t>(p, 86, 10);
        Put<std::uint16_t>(p, 92, static_cast<std::uint16_t>(pl.x));
        Put<std::uint16_t>(p, 94, static_cast<std::uint16_t>(pl.y));
        m_game.SendRecord(kPlayer, WithList(p, {pl.name}));
    }
    Say(out, "game server: %s roles in view",
        std::to_string(w.npcs.size() + w.npcsEx.size() + w.players.size()));
    GreetHero(out);
    // The hero's bag, then its money as an attribute update.
    for (const DemoItem& item : w.bag)
        GiveBagItem(item.id, item.type, item.durability);
    Bytes money(28, 0);
    Put<std::uint32_t>(money, 0, w.heroId);
    Put<std::uint32_t>(money, 4, 1);  // a role
    Put<std::uint8_t>(money, 8, 1);   // one entry
    Put<std::uint8_t>(money, 12, 12); // code 12: money
    Put<std::uint64_t>(money, 20, w.heroMoney);
    m_game.SendRecord(kAttribUpdate, money);
    Say(out, "game server: %s bag items and the money sent", std::to_string(w.bag.size()));
    SendHeroSkills(out);
    if (m_bAwaitPublishBoard) {
        // The second currency pays the board's urgent moves.
        Bytes emoney(28, 0);
        Put<std::uint32_t>(emoney, 0, w.heroId);
        Put<std::uint32_t>(emoney, 4, 1);  // a role
        Put<std::uint8_t>(emoney, 8, 1);   // one entry
        Put<std::uint8_t>(emoney, 12, 14); // code 14: the second currency
        Put<std::uint64_t>(emoney, 20, kDemoHeroEmoney);
        m_game.SendRecord(kAttribUpdate, emoney);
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
    for (std::size_t i = 0; i < w.heroName.size() && i < 31; ++i)
        legion[80 + i] = static_cast<std::uint8_t>(w.heroName[i]); // leader at 84
    m_game.SendRecord(kSynInfo, legion);
    // The hero leads a small family, "Oaks", of three members.
    constexpr std::uint16_t kFamily = 1312;
    Bytes family(12, 0);
    Put<std::uint16_t>(family, 0, 1); // the information, at 4
    Put<std::uint32_t>(family, 4, kDemoFamilyId);
    m_game.SendRecord(kFamily, WithList(family, {std::to_string(kDemoFamilyId) + " Oaks " +
                                                 w.heroName + " 3 0 52000 1 100 0 1 0 0 0 800"}));
    // The game clock: day, an hour to nightfall, the night two hours long.
    Bytes clock(14, 0);
    Put<std::uint16_t>(clock, 0, 1);                         // kind 1
    Put<std::uint16_t>(clock, 8, kDemoClockToNight);         // at 12
    Put<std::uint16_t>(clock, 10, kDemoClockToNight + 7200); // at 14
    m_game.SendRecord(kGameClock, clock);
    SendServerTime(out);
    // The hero's nine counters, for the counters panel: 1 to 9 hundred.
    Bytes counters(22, 0);
    for (std::size_t k = 0; k < 9; ++k)
        Put<std::uint16_t>(counters, 4 + 2 * k, static_cast<std::uint16_t>(100 * (k + 1)));
    m_game.SendRecord(kHeroProperties, counters);
    Say(out, "game server: the hero's counters sent");
    // A person at the window asks for every window: nothing more opens.
    if (m_bStay)
        return ServePerson(out);
    if (m_bShowHeroSheet) {
        constexpr int kActionWindow = 126;
        // Window kind 13 (the hero sheet) with the flag in the ten-thousands.
        constexpr std::uint32_t kHeroSheetWindow = 10013;
        m_game.SendRecord(kAction, ActionPayload(w.heroId, kActionWindow, kHeroSheetWindow));
        Say(out, "game server: the hero sheet asked open");
    }
    if (m_bSendPhantlingRanking)
        SendPhantlingRankingPage(out);
    // A tip for the player to read (value 1 shows the client's tip box).
    Bytes tip(2, 0);
    Put<std::uint8_t>(tip, 0, 1);
    m_game.SendRecord(kTip, tip);
    Say(out, "game server: a tip sent");
    SendFriend();
    SendLeftWord(out);
    if (m_bNpcTalk) {
        // An NPC's greeting page, then the tracked task's step grows.
        SendNpcPage(1);
        Say(out, "game server: the NPC's first page sent");
        m_usTaskStep = 1;
        SendTaskTrack(kTaskUpdate);
        Say(out, "game server: task %s at step 1", std::to_string(kDemoTaskId));
        // The grown step opens the client's task panel, which asks for the
        // tasks; with a player at the window, the answer to the page follows.
        const Deadline deadline = After(timeoutMs);
        for (bool bQueried = false, bAnswered = !m_bExpectNpcAnswer; !bQueried || !bAnswered;) {
            std::optional<Record> rec = NextRecord(m_game, deadline);
            if (!rec)
                return DemoResult::ClientFailure;
            const bool bQuery = rec->type == kTaskTrack && rec->Get<std::uint16_t>(4) == kTaskList;
            const bool bAnswer = rec->type == kTaskDialog;
            if (!ServeTalk(*rec, out) && out)
                std::fprintf(out, "passed over record %u\n", unsigned(rec->type));
            bQueried |= bQuery;
            bAnswered |= bAnswer;
        }
    }
    m_game.SendRecord(kTick, Bytes(28, 0));
    if (!WaitFor(m_game, kTick, -1, out, timeoutMs))
        return DemoResult::ClientFailure;
    // While the server waits for the potion, the player may open the
    // gathering window: the hero's Phantlings come first.
    if (m_bAwaitItemUse)
        SendHeroPhantling(out);
    if (m_bAwaitItemUse && !AnswerItemUse(out, m_nItemUseWaitMs > 0 ? m_nItemUseWaitMs : timeoutMs))
        Say(out, "game server: no item of the bag was used");
    if (m_bRequestGradeGrid)
        AskGradeGrid(out, timeoutMs);
    if (m_fnClientLeft && w.battleMap != 0) {
        // The hero's Phantling comes before the battle, so the client
        // commands it there.
        SendHeroPhantling(out);
        if (!PlayBattle(out, timeoutMs))
            return DemoResult::ClientFailure;
    }
    if (m_bCloseDuringBattle) {
        Say(out, "game server: closing the link in the battle");
        m_game.Close();
        return DemoResult::EnteredMap;
    }
    // Before the company, whose trade request would take the message box
    // the board's question needs.
    if (m_bAwaitPublishBoard && !AwaitNoticeMovedUp(out, timeoutMs))
        return DemoResult::ClientFailure;
    SendHeroCompany(out);
    // The company's trade request is played before the link closes.
    if (m_bPlayTrade && !AwaitTradeEnd(out, timeoutMs))
        return DemoResult::ClientFailure;
    if (m_bAwaitLegionMembers) {
        constexpr std::uint16_t kSyndicate = 1107;
        // The page may have been asked (and answered) while the visit went on.
        if (!m_bLegionMembersSent)
            Say(out, "game server: waiting for the legion's member page");
        while (!m_bLegionMembersSent) {
            std::optional<Record> rec = WaitFor(m_game, kSyndicate, -1, out, timeoutMs);
            if (!rec)
                break;
            ServeLegion(*rec, out);
        }
        if (m_bLegionMembersSent) {
            // Once the tick is answered the client has taken the members in.
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        } else {
            Say(out, "game server: the member page was not asked");
        }
    }
    if (m_bAwaitItemRanks) {
        // The window may have been opened (and its ranks asked) during the
        // visit.
        if (!m_bItemRanksAsked)
            Say(out, "game server: waiting for the ranks of the hero's items");
        while (!m_bItemRanksAsked) {
            std::optional<Record> rec = WaitFor(m_game, kFightPower, -1, out, timeoutMs);
            if (!rec)
                break;
            NoteItemRanks(*rec, out);
        }
        if (m_bItemRanksAsked) {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        } else {
            Say(out, "game server: the item ranks were not asked");
        }
    }
    if (m_bPlayUpgrade) {
        constexpr int kActionWindow = 126;
        constexpr std::uint16_t kItemBuy = 53;
        constexpr std::uint32_t kUpgradeWindow = 46;
        // The hero's bag gains a steel blade at full durability and a forge
        // stone (data/roledata/items.txt); the forger stands beside it.
        GiveBagItem(kDemoUpgradeBladeId, kDemoUpgradeBladeType, 100);
        GiveBagItem(kDemoUpgradeStoneId, kDemoUpgradeStoneType, 0);
        Bytes forger(64, 0);
        Put<std::uint32_t>(forger, 0, kDemoForgerId);
        Put<std::uint16_t>(forger, 4, static_cast<std::uint16_t>(w.x + 2));
        Put<std::uint16_t>(forger, 6, static_cast<std::uint16_t>(w.y > 0 ? w.y - 1 : 0));
        Put<std::uint32_t>(forger, 8, kDemoForgerLook);
        Put<std::uint16_t>(forger, 12, 4);
        m_game.SendRecord(kNpcInfo, WithList(forger, {"Forger"}));
        m_game.SendRecord(kAction, ActionPayload(kDemoForgerId, kActionWindow, kUpgradeWindow));
        Say(out, "game server: the forger opens the upgrade window");
        // Without a stay the visit ends once the player, having read the
        // upgrade's answer, buys a stone from the shop beside the window.
        bool bBought = false;
        for (const Deadline deadline = After(timeoutMs); !bBought;) {
            std::optional<Record> rec = NextRecord(m_game, deadline);
            if (!rec)
                break;
            if (rec->type == kItem && rec->Get<std::uint16_t>(24) == kItemBuy) {
                Say(out, "game server: the hero buys material %s",
                    std::to_string(rec->Get<std::uint32_t>(8)));
                bBought = true;
            } else if (!AnswerUpgrade(*rec, out) && !SayStep(*rec, out) &&
                       !SayTipAnswer(*rec, out) && !ServeTalk(*rec, out) && out) {
                std::fprintf(out, "passed over record %u\n", unsigned(rec->type));
            }
        }
        if (!m_bUpgradeAnswered)
            Say(out, "game server: no upgrade was asked");
        if (bBought) {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        }
    }
    if (m_bOpenEmoneyShop) {
        // The window request carries the shop's id in its first value.
        constexpr int kActionOpenWindow = 126;
        constexpr std::uint32_t kWindowShop = 15;
        constexpr std::uint32_t kEmoneyShopId = 10;
        Bytes open = ActionPayload(w.heroId, kActionOpenWindow, kWindowShop);
        Put<std::uint32_t>(open, 0, kEmoneyShopId);
        m_game.SendRecord(kAction, open);
        Say(out, "game server: the emoney shop opened");
        m_game.SendRecord(kTick, Bytes(28, 0));
        WaitFor(m_game, kTick, -1, out, timeoutMs);
    }
    if (m_bPlayNewAuction) {
        SendHeroAttribute(13, kDemoDepotMoney); // code 13: warehouse money
        Bytes notice(83, 0);
        Put<std::uint8_t>(notice, 0, 3); // action 3 at 4: the next item comes
        m_game.SendRecord(kNewAuction, notice);
        Say(out, "game server: the next auction item announced");
        // A bid may have come (and been logged) while the visit went on.
        while (!m_bNewAuctionBid) {
            std::optional<Record> rec = WaitFor(m_game, kNewAuction, -1, out, timeoutMs);
            if (!rec)
                break;
            AnswerNewAuction(*rec, out);
        }
        if (m_bNewAuctionBid) {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        } else {
            Say(out, "game server: no bid on the auction item");
        }
    }
    if (m_bAwaitTitleList) {
        constexpr std::uint16_t kTitle = 1130;
        if (!m_bTitlesSent)
            Say(out, "game server: waiting for the title list's request");
        while (!m_bTitlesSent) {
            std::optional<Record> rec = WaitFor(m_game, kTitle, -1, out, timeoutMs);
            if (!rec)
                break;
            ServeCharacter(*rec, out);
        }
        if (m_bTitlesSent) {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        } else {
            Say(out, "game server: the title list was not asked");
        }
    }
    if (m_bOfferComposition) {
        constexpr int kWindowAction = 126;
        constexpr std::uint32_t kComposition = 47;
        constexpr int kBuyEmoneyGoods = 53;
        m_game.SendRecord(kAction, ActionPayload(w.heroId, kWindowAction, kComposition));
        Say(out, "game server: the weapon composition opened; waiting for a purchase");
        bool bBought = false;
        // With a person at the window the visit goes on at once.
        while (!bBought) {
            std::optional<Record> rec = WaitFor(m_game, kItem, -1, out, timeoutMs);
            if (!rec)
                break;
            if (IsPing(*rec)) {
                m_game.SendPlain(rec->bytes);
                continue;
            }
            if (rec->Get<std::uint16_t>(24) != kBuyEmoneyGoods)
                continue;
            bBought = true;
            Say(out, "game server: the hero buys %s of type %lld",
                std::to_string(rec->Get<std::uint32_t>(16)),
                static_cast<long long>(rec->Get<std::uint32_t>(8)));
        }
        if (bBought) {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        } else {
            Say(out, "game server: nothing was bought");
        }
    }
    if (m_bPlayFusion) {
        OpenFusion(out);
        // A person at the window fuses when they like; the stay answers it.
        while (!m_bFusionAgreed) {
            std::optional<Record> rec = WaitFor(m_game, kFusionRequest, -1, out, timeoutMs);
            if (!rec)
                break;
            AnswerFusion(*rec, out);
        }
        if (m_bFusionAgreed) {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        } else {
            Say(out, "game server: no fusion was asked");
        }
    }
    if (m_bOfferItemServices) {
        constexpr int kActionWindow = 126;
        constexpr std::uint32_t kNpcFurnace = 49;
        constexpr std::uint32_t kFurnaceKeeperId = 1043;
        Bytes keeper(64, 0);
        Put<std::uint32_t>(keeper, 0, kFurnaceKeeperId);
        Put<std::uint16_t>(keeper, 4, static_cast<std::uint16_t>(w.x > 1 ? w.x - 2 : 0));
        Put<std::uint16_t>(keeper, 6, static_cast<std::uint16_t>(w.y + 1));
        Put<std::uint32_t>(keeper, 8, kDemoForgerLook);
        Put<std::uint16_t>(keeper, 12, 4);
        m_game.SendRecord(kNpcInfo, WithList(keeper, {"Keeper"}));
        m_game.SendRecord(kAction, ActionPayload(kFurnaceKeeperId, kActionWindow, kNpcFurnace));
        Say(out, "game server: the furnace keeper opens the herbal furnace");
    }
    if (m_bPlayProficiency) {
        constexpr std::uint8_t kTokens = 14; // the attribute code of the second currency
        SendHeroAttribute(kTokens, kDemoTokens);
        SendBladeProficiency(1);
        Say(out, "game server: the hero's blade proficiency sent");
        while (!m_bProficiencyRaised) {
            constexpr std::uint16_t kWeaponMastery = 1025;
            std::optional<Record> rec = WaitFor(m_game, kWeaponMastery, -1, out, timeoutMs);
            if (!rec)
                break;
            AnswerProficiency(*rec, out);
        }
        if (m_bProficiencyRaised) {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        } else {
            Say(out, "game server: no proficiency was raised");
        }
    }
    if (m_bAwaitAppointment) {
        constexpr std::uint16_t kAppoint = 2077;
        // The appointment may have been asked (and answered) during the visit.
        if (!m_bAppointed)
            Say(out, "game server: waiting for an appointment");
        while (!m_bAppointed) {
            std::optional<Record> rec = WaitFor(m_game, kAppoint, -1, out, timeoutMs);
            if (!rec)
                break;
            ServeAppoint(*rec, out);
        }
        if (m_bAppointed) {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        } else {
            Say(out, "game server: no appointment was asked");
        }
    }
    if (m_bAwaitSkillLearn) {
        constexpr std::uint16_t kSkillLearn = 1031;
        if (!m_bSkillLearned)
            Say(out, "game server: waiting for a skill learning");
        while (!m_bSkillLearned) {
            std::optional<Record> rec = WaitFor(m_game, kSkillLearn, -1, out, timeoutMs);
            if (!rec)
                break;
            AnswerSkillLearn(*rec, out);
        }
        if (m_bSkillLearned) {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        } else {
            Say(out, "game server: no skill was learned");
        }
    }
    if (m_bPlayTrainingGround)
        OfferTrainingGround(out, timeoutMs);
    if (m_bPlayRepair)
        OfferRepair(out, timeoutMs);
    if (m_bAwaitPhantlingPlace) {
        Say(out, "game server: waiting for a change of the hero's line-up");
        std::optional<Record> rec = WaitFor(m_game, kPhantlingQuery, -1, out, timeoutMs);
        if (!rec || !AnswerPhantlingPlace(*rec, out)) {
            Say(out, "game server: the line-up was not changed");
        } else {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        }
    }
    if (m_bPlayRewardStage) {
        StartRewardStage(out);
        // Once the tick is answered the client has the stage and the mate's
        // progress; then the stage ends.
        m_game.SendRecord(kTick, Bytes(28, 0));
        WaitFor(m_game, kTick, -1, out, timeoutMs);
        SendRewardStage(2, w.heroId, 0, 0, 0);
        m_bStageRunning = false;
        Say(out, "game server: the reward stage ends");
        m_game.SendRecord(kTick, Bytes(28, 0));
        WaitFor(m_game, kTick, -1, out, timeoutMs);
    }
    if (m_bSendPhantlingRankingAtEnd) {
        SendPhantlingRankingPage(out);
        // Two ticks answered: the page was taken, and a frame has shown it.
        for (int i = 0; i < 2; ++i) {
            m_game.SendRecord(kTick, Bytes(28, 0));
            WaitFor(m_game, kTick, -1, out, timeoutMs);
        }
    }
    // Last, so that the prompt covers nothing the visit shows.
    if (w.securityPrompt) {
        Bytes prompt(kSecurityCodeSize - 4, 0);
        Put<std::uint16_t>(prompt, 0, kSecurityPrompt); // at 4
        m_game.SendRecord(kSecurityCode, prompt);
        Say(out, "game server: security prompt sent");
    }
    if (w.securityPrompt && !m_bSecurityAnswered && m_nSecurityWaitMs > 0) {
        if (std::optional<Record> rec = WaitFor(m_game, kSecurityCode, -1, out, m_nSecurityWaitMs))
            SaySecurityAnswer(*rec, out);
        else
            Say(out, "game server: the security prompt was not answered");
    }
    Say(out, "game server: tick answered; closing the link");
    m_game.Close();
    return DemoResult::EnteredMap;
}

void DemoServer::GreetHero(std::FILE* out) {
    const DemoWorld& w = m_world;
    if (w.players.empty())
        return;
    const std::string& speaker = w.players.front().name;
    const std::string words = "Hello " + w.heroName + "! Type a line and press Enter.";
    CMsgTalk hello;
    if (!hello.Create(speaker.c_str(), w.heroName.c_str(), words.c_str(), nullptr, 0xFFFFFF,
                      kTalkChannelPublic, 0, 0))
        return;
    m_game.SendPlain(Bytes(hello.GetBuf(), hello.GetBuf() + hello.GetSize()));
    Say(out, "game server: %s greets the hero", speaker);
    // A line on each of the other talk channels, so the chat tools have
    // something to hide, page through and export.
    struct {
        int nChannel;
        const char* pszWords;
    } const lines[] = {
        {2003, "Team: meet me at the gate."},
        {2001, "Whisper: the history window keeps this line."},
        {2210, "World: the market opens at noon."},
        // The screen notice in the left middle and the info lines at the right edge.
        {2011, "The arena opens in ten minutes."},
        {2108, "Double experience until midnight."},
        {2109, "The auction starts at nine."},
    };
    for (const auto& line : lines) {
        CMsgTalk talk;
        if (talk.Create(speaker.c_str(), w.heroName.c_str(), line.pszWords, nullptr, 0xFFFFFF,
                        line.nChannel, 0, 0))
            m_game.SendPlain(Bytes(talk.GetBuf(), talk.GetBuf() + talk.GetSize()));
    }
    Say(out, "game server: talk lines sent on the team, whisper and world channels, a notice and "
             "two info lines");
}

bool DemoServer::SayStep(const Record& rec, std::FILE* out) {
    if (rec.type != kWalk || rec.bytes.size() < 10)
        return false;
    // The direction is the low three bits; the upper ones are the client's noise.
    Say(out, "game server: the hero steps in direction %s",
        std::to_string(rec.Get<std::uint8_t>(8) & 7));
    return true;
}

bool DemoServer::SayTipAnswer(const Record& rec, std::FILE* out) {
    if (rec.type != kTip || rec.bytes.size() < 5)
        return false;
    Say(out, "game server: the tip was answered with %s", std::to_string(rec.Get<std::uint8_t>(4)));
    return true;
}

bool DemoServer::EchoTalk(const Record& rec, std::FILE* out) {
    if (rec.type != kTalk)
        return false;
    CMsgTalk said;
    if (!said.Create(reinterpret_cast<const char*>(rec.bytes.data()),
                     static_cast<unsigned>(rec.bytes.size())))
        return true;
    char szWords[256] = {};
    said.GetString(TALK_STRING_WORDS, szWords, sizeof szWords);
    const std::string speaker = m_world.players.empty() ? "Echo" : m_world.players.front().name;
    CMsgTalk echo;
    if (echo.Create(speaker.c_str(), m_world.heroName.c_str(), szWords, nullptr, 0xFFFFFF,
                    said.GetChannel(), 0, 0)) {
        m_game.SendPlain(Bytes(echo.GetBuf(), echo.GetBuf() + echo.GetSize()));
        Say(out, "game server: talk on channel %s echoed", std::to_string(said.GetChannel()));
    }
    return true;
}

bool DemoServer::UseBagItem(const Record& rec, std::FILE* out) {
    if (rec.type != kItem)
        return false;
    const std::uint32_t id = rec.Get<std::uint32_t>(4);
    const bool bBagItem = std::any_of(m_world.bag.begin(), m_world.bag.end(),
                                      [id](const DemoItem& item) { return item.id == id; });
    if (rec.Get<std::uint16_t>(24) != kItemUse || !bBagItem) {
        Say(out, "game server: passed over an item request");
        return false;
    }
    // The last of its stack: the item is gone from the bag.
    Bytes gone(28, 0);
    Put<std::uint32_t>(gone, 0, id);
    Put<std::uint16_t>(gone, 20, kItemGone);
    m_game.SendRecord(kItem, gone);
    Say(out, "game server: item %s used up", std::to_string(id));
    return true;
}

bool DemoServer::AnswerItemUse(std::FILE* out, int timeoutMs) {
    Say(out, "game server: waiting for the hero to use an item of its bag");
    for (const Deadline deadline = After(timeoutMs);;) {
        const std::optional<Record> rec = NextRecord(m_game, deadline);
        if (!rec)
            return false;
        if (rec->type != kItem) {
            if (!ServeAny(*rec, out) && out)
                std::fprintf(out, "passed over record %u\n", unsigned(rec->type));
            continue;
        }
        if (!UseBagItem(*rec, out))
            continue;
        // A tick after it: once answered, the client has taken the answer
        // in before anything further (a battle) comes.
        m_game.SendRecord(kTick, Bytes(28, 0));
        return WaitFor(m_game, kTick, -1, out, timeoutMs).has_value();
    }
}

void DemoServer::AskGradeGrid(std::FILE* out, int timeoutMs) {
    constexpr int kActionWindow = 126;
    constexpr std::uint32_t kGradeGridWindow = 22;
    // The grid's other mode: its pick asks for an exam.
    constexpr std::uint32_t kExamGradeGridWindow = 23;
    constexpr std::uint16_t kExam = 1163;
    m_game.SendRecord(kAction,
                      ActionPayload(m_world.heroId, kActionWindow,
                                    m_bExamGradeGrid ? kExamGradeGridWindow : kGradeGridWindow));
    Say(out, "game server: the exam grade grid asked open");
    const std::optional<Record> rec = WaitFor(m_game, kExam, -1, out, timeoutMs);
    if (!rec || rec->bytes.size() < 12) {
        Say(out, "game server: no grade was picked");
        return;
    }
    Say(out, "game server: the hero picks the grade of row %s",
        std::to_string(rec->Get<std::uint8_t>(10)) + ", column " +
            std::to_string(rec->Get<std::uint8_t>(11)) + ", code " +
            std::to_string(rec->Get<std::uint8_t>(8)));
    if (!m_bPlayExam || !StartExam(*rec, out))
        return;
    // The quiz plays until the practice stops or the exam is handed in.
    for (;;) {
        const std::optional<Record> ask = WaitFor(m_game, kExam, -1, out, timeoutMs);
        if (!ask) {
            Say(out, "game server: the quiz was left unfinished");
            return;
        }
        AnswerExam(*ask, out);
        const int action = ask->bytes.size() > 8 ? ask->Get<std::uint8_t>(8) : 0;
        if (action == 4 || action == 9)
            return;
    }
}

namespace {

constexpr std::uint16_t kDemoExam = 1163;
// The demo's questions: the first answer is the right one (the client
// shows them shuffled); the practice adds two notes.
struct DemoQuestion {
    const char* question;
    const char* answers[4];
    const char* notes[2];
};
constexpr DemoQuestion kDemoQuestions[] = {
    {"Which element puts out fire?",
     {"Water", "Wind", "Earth", "Light"},
     {"Water quenches.", "Wind feeds the flame."}},
    {"How many Phantlings may fight beside the hero?",
     {"One", "Two", "Three", "None"},
     {"One stands beside you.", "The others wait."}},
    {"What does a cage hold?",
     {"A Phantling", "Money", "A map", "A letter"},
     {"Cages catch.", "Bags carry."}},
};

} // namespace

bool DemoServer::StartExam(const Record& pick, std::FILE* out) {
    const std::uint32_t id = pick.Get<std::uint32_t>(4);
    const int code = pick.Get<std::uint8_t>(8);
    m_nExamQuestions = 0;
    if (code == 1) {
        // A practice without time credit.
        m_game.SendRecord(kDemoExam, ExamReply(id, 1, 0));
        Say(out, "game server: the practice begins");
    } else if (code == 6) {
        m_game.SendRecord(kDemoExam, ExamReply(id, 6, 1));
        Say(out, "game server: the exam begins");
    } else {
        return false;
    }
    return true;
}

bool DemoServer::AnswerExam(const Record& rec, std::FILE* out) {
    if (!m_bPlayExam || rec.type != kDemoExam || rec.size < 16)
        return false;
    const std::uint32_t id = rec.Get<std::uint32_t>(4);
    const int action = rec.Get<std::uint8_t>(8);
    const std::uint32_t question = rec.Get<std::uint32_t>(12);
    const bool right = rec.Get<std::uint8_t>(9) == 1;
    const std::size_t n = m_nExamQuestions % std::size(kDemoQuestions);
    const DemoQuestion& q = kDemoQuestions[n];
    switch (action) {
    case 2:
        ++m_nExamQuestions;
        m_game.SendRecord(kDemoExam,
                          ExamReply(id, 2, 1, 100 + m_nExamQuestions, 0,
                                    {q.question, q.answers[0], q.answers[1], q.answers[2],
                                     q.answers[3], q.notes[0], q.notes[1]}));
        Say(out, "game server: practice question %s sent", std::to_string(m_nExamQuestions));
        return true;
    case 7:
        ++m_nExamQuestions;
        m_game.SendRecord(kDemoExam, ExamReply(id, 7, 1, 200 + m_nExamQuestions, 0,
                                               {q.question, q.answers[0], q.answers[1],
                                                q.answers[2], q.answers[3]}));
        Say(out, "game server: exam question %s sent", std::to_string(m_nExamQuestions));
        return true;
    case 3:
    case 8:
        // The practice's judgement carries the right answer's number.
        m_game.SendRecord(kDemoExam, ExamReply(id, action, right ? 1 : 0, question, 1));
        Say(out,
            right ? "game server: question %s answered right"
                  : "game server: question %s answered wrong",
            std::to_string(question));
        return true;
    case 4:
        m_game.SendRecord(kDemoExam, ExamReply(id, 4, 0));
        Say(out, "game server: the practice stopped");
        return true;
    case 9: {
        Bytes result = ExamReply(id, 9, 0);
        Put<std::uint8_t>(result, 13, 1);
        Put<std::uint8_t>(result, 28, static_cast<std::uint8_t>(m_world.heroLevel));
        m_game.SendRecord(kDemoExam, result);
        Say(out, "game server: the exam handed in");
        return true;
    }
    default:
        return false;
    }
}

bool DemoServer::AnswerStartUpQueries(std::FILE* out, int timeoutMs) {
    const DemoWorld& w = m_world;
    // The name query comes last; the ones before it that the demo knows
    // nothing of (auction, booth, coach) are passed over.
    for (const Deadline deadline = After(timeoutMs);;) {
        std::optional<Record> rec = NextRecord(m_game, deadline);
        if (!rec)
            return false;
        switch (rec->type) {
        case kTaskTrack:
            if (rec->Get<std::uint16_t>(4) == kTaskList) {
                SendTaskTrack(kTaskList);
                Say(out, "game server: the task list answered");
            }
            break;
        case kNobility:
            if (rec->Get<std::uint16_t>(4) == kNobilityRank) {
                // No rank and no donation: "first donation rank value".
                Bytes rank(20, 0);
                Put<std::uint16_t>(rank, 0, kNobilityRank);
                Put<std::uint32_t>(rank, 4, w.heroId);
                m_game.SendRecord(kNobility, WithList(rank, {"0 0 0 0"}));
                Say(out, "game server: the nobility query answered");
            }
            break;
        case kName:
            if (rec->Get<std::uint8_t>(12) == kNameQueryHero) {
                Bytes mate(9, 0);
                Put<std::uint32_t>(mate, 4, w.heroId);
                Put<std::uint8_t>(mate, 8, kNameQueryHero);
                m_game.SendRecord(kName, WithList(mate, {w.heroMate}));
                Say(out, "game server: the hero's spouse %s sent", w.heroMate);
                return true;
            }
            break;
        default:
            if (out)
                std::fprintf(out, "start-up query %u not answered\n", unsigned(rec->type));
            break;
        }
    }
}

void DemoServer::SendServerTime(std::FILE* out) {
    std::tm when = m_serverTime;
    if (!m_bFixedServerTime) {
        const std::time_t now = std::time(nullptr);
        if (localtime_r(&now, &when) == nullptr)
            return;
    }
    Bytes time(14, 0);
    Put<std::uint16_t>(time, 0, kServerTimeKind);                                 // at 4
    Put<std::uint16_t>(time, 2, static_cast<std::uint16_t>(when.tm_year + 1900)); // at 6
    Put<std::uint8_t>(time, 4, static_cast<std::uint8_t>(when.tm_mon + 1));
    Put<std::uint8_t>(time, 5, static_cast<std::uint8_t>(when.tm_mday));
    Put<std::uint8_t>(time, 7, static_cast<std::uint8_t>(when.tm_hour)); // at 11
    Put<std::uint8_t>(time, 8, static_cast<std::uint8_t>(when.tm_min));
    Put<std::uint8_t>(time, 9, static_cast<std::uint8_t>(when.tm_sec));
    m_game.SendRecord(kGameClock, time);
    char szTime[16];
    std::snprintf(szTime, sizeof szTime, "%02d:%02d:%02d", when.tm_hour, when.tm_min, when.tm_sec);
    Say(out, "game server: the server time %s sent", szTime);
}

void DemoServer::SendLeftWord(std::FILE* out) {
    const DemoWorld& w = m_world;
    CMsgTalk word;
    if (!word.Create(kDemoFriendName, w.heroName.c_str(), kDemoLeftWord, nullptr, 0xFFFFFF,
                     kTalkChannelLeftWord, 0, 0))
        return;
    Bytes bytes(word.GetBuf(), word.GetBuf() + word.GetSize());
    // A left word carries when it was left, in seconds since 1970: the
    // server's time.
    std::tm when = m_serverTime;
    const std::time_t left = m_bFixedServerTime ? std::mktime(&when) : std::time(nullptr);
    const auto seconds = static_cast<std::uint32_t>(left);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[12 + i] = static_cast<std::uint8_t>(seconds >> (8 * i));
    m_game.SendPlain(bytes);
    Say(out, "game server: %s left a word for the hero", kDemoFriendName);
}

void DemoServer::SendNpcPage(int nPage) {
    struct Line {
        std::uint8_t action;
        std::uint8_t option;
        std::string text;
    };
    const std::vector<Line> lines = nPage == 1
                                        ? std::vector<Line>{{1, 0, kDemoNpcGreeting},
                                                            {2, kDemoAnswerMore, "Tell~me~more"},
                                                            {2, kDemoAnswerBye, "Farewell"},
                                                            {100, 0, "Farewell"}}
                                        : std::vector<Line>{{1, 0, kDemoNpcSecondPage},
                                                            {2, kDemoAnswerBye, "I~will~find~him"},
                                                            {100, 0, "Farewell"}};
    for (const Line& l : lines) {
        Bytes line(16, 0);
        Put<std::uint8_t>(line, 4, l.action);  // at 8
        Put<std::uint8_t>(line, 10, l.option); // at 14
        m_game.SendRecord(kTaskDialog, WithList(line, {l.text}));
    }
}

void DemoServer::SendTaskTrack(int nAction) {
    // One 20-byte task record from 8: id, state, announce byte, six
    // counters, then the step.
    Bytes track(24, 0);
    Put<std::uint16_t>(track, 0, static_cast<std::uint16_t>(nAction));
    Put<std::uint16_t>(track, 2, 1);
    Put<std::uint32_t>(track, 4, kDemoTaskId);
    Put<std::uint16_t>(track, 4 + 18, m_usTaskStep);
    m_game.SendRecord(kTaskTrack, track);
}

bool DemoServer::ServeTalk(const Record& rec, std::FILE* out) {
    if (rec.type == kPhantlingBag && rec.Get<std::uint8_t>(4) == kPhantlingBagList) {
        // The herb gatherer's backpack at level 0, its herbs as codes
        // (item type x 100 + amount); any other Phantling's is empty.
        const DemoWorld& w = m_world;
        const std::uint32_t id = rec.Get<std::uint32_t>(8);
        const std::vector<std::uint32_t> none;
        const std::vector<std::uint32_t>& codes = id == w.herbId ? w.herbCodes : none;
        Bytes list(16 + 4 * codes.size(), 0);
        Put<std::uint8_t>(list, 0, kPhantlingBagList);
        Put<std::uint32_t>(list, 4, id);
        Put<std::uint8_t>(list, 14, static_cast<std::uint8_t>(codes.size()));
        for (std::size_t i = 0; i < codes.size(); ++i)
            Put<std::uint32_t>(list, 16 + 4 * i, codes[i]);
        m_game.SendRecord(kPhantlingBag, list);
        Say(out, "game server: backpack of %s answered with %lld entries", std::to_string(id),
            static_cast<long long>(codes.size()));
        return true;
    }
    if (ServeLegion(rec, out) || ServeCharacter(rec, out) || ServeAppoint(rec, out))
        return true;
    if (rec.type == kAction && rec.Get<std::uint16_t>(32) == kActionLeftWordTaken) {
        Say(out, "game server: the hero took the left word");
        return true;
    }
    if (rec.type == kAction && rec.Get<std::uint16_t>(32) == kActionLookChange) {
        // The look the player chose at the tailor's look choice.
        Say(out, "game server: look %s asked", std::to_string(rec.Get<std::uint32_t>(16)));
        return true;
    }
    if (rec.type == kNpcClick && rec.Get<std::uint16_t>(12) == kTaskAskEvent) {
        Say(out, "game server: task request %s", std::to_string(rec.Get<std::uint32_t>(4)));
        return true;
    }
    if (rec.type == kNpcClick) {
        SendNpcPage(1);
        Say(out, "game server: NPC %s clicked; its first page sent",
            std::to_string(rec.Get<std::uint32_t>(4)));
        return true;
    }
    if (rec.type == kTaskDialog && rec.Get<std::uint8_t>(8) == kTaskDialogAnswer) {
        const unsigned option = rec.Get<std::uint8_t>(14);
        if (option == kDemoAnswerMore) {
            SendNpcPage(2);
            Say(out, "game server: answer %s; the second page sent", std::to_string(option));
        } else {
            Say(out, "game server: answer %s; the talk ends", std::to_string(option));
        }
        return true;
    }
    if (rec.type == kTaskTrack && rec.Get<std::uint16_t>(4) == kTaskList) {
        SendTaskTrack(kTaskList);
        Say(out, "game server: the task list answered");
        return true;
    }
    return false;
}

bool DemoServer::ServeCharacter(const Record& rec, std::FILE* out) {
    constexpr std::uint16_t kTitle = 1130;
    constexpr std::uint16_t kTitleAskOwned = 4;
    constexpr std::uint16_t kTitleOwned = 1;
    constexpr std::uint16_t kObserve = 1164;
    constexpr std::uint8_t kObserveEquipment = 2;
    constexpr std::uint8_t kItemKindEquipView = 4;
    const DemoWorld& w = m_world;
    if (rec.type == kTitle && rec.Get<std::uint16_t>(12) == kTitleAskOwned) {
        // Titles 1 and 2 (data/roledata.txt), each with 30 minutes left.
        Bytes titles(16, 0);
        Put<std::uint32_t>(titles, 0, w.heroId);
        Put<std::uint32_t>(titles, 4, (1u << 1) | (1u << 2));
        Put<std::uint16_t>(titles, 8, kTitleOwned);
        Put<std::uint32_t>(titles, 12, 30);
        m_game.SendRecord(kTitle, titles);
        m_bTitlesSent = true;
        Say(out, "game server: the hero's 2 titles sent");
        return true;
    }
    if (rec.type == kObserve && rec.Get<std::uint8_t>(8) == kObserveEquipment) {
        const std::uint32_t idPlayer = rec.Get<std::uint32_t>(4);
        if (w.players.empty() || idPlayer != w.players.front().id) {
            Say(out, "game server: no equipment to show for %s", std::to_string(idPlayer));
            return true;
        }
        // The first player wears a cap, a robe and a blade.
        const std::uint32_t worn[][3] = {
            {5100001, 111001, 1}, {5100002, 131001, 3}, {5100003, 410013, 4}};
        for (const auto& item : worn) {
            Bytes p(48, 0);
            Put<std::uint32_t>(p, 0, item[0]);
            Put<std::uint32_t>(p, 4, item[1]);
            Put<std::uint16_t>(p, 8, 80);
            Put<std::uint16_t>(p, 10, 80);
            Put<std::uint8_t>(p, 12, kItemKindEquipView);
            Put<std::uint8_t>(p, 13, 1);
            Put<std::uint8_t>(p, 14, static_cast<std::uint8_t>(item[2]));
            m_game.SendRecord(kItemInfo, WithList(p, {}));
        }
        // Its combat power, as an observed value of the role.
        Bytes power(60, 0);
        Put<std::uint32_t>(power, 0, idPlayer);
        Put<std::uint8_t>(power, 4, kObserveEquipment);
        Put<std::uint32_t>(power, 8, 4321);
        m_game.SendRecord(kObserve, power);
        Say(out, "game server: the equipment of %s sent", w.players.front().name);
        return true;
    }
    return false;
}

bool DemoServer::ServeLegion(const Record& rec, std::FILE* out) {
    constexpr std::uint16_t kSyndicate = 1107;
    constexpr std::uint16_t kSynName = 7;
    constexpr std::uint16_t kSynInformation = 9;
    constexpr std::uint16_t kSynMembers = 13;
    constexpr std::uint16_t kFamily = 1312;
    constexpr std::uint16_t kFamilyMembers = 4;
    if (rec.type == kFamily && rec.Get<std::uint16_t>(4) == kFamilyMembers) {
        // The family's members: name, level, position and online flag.
        Bytes list(16, 0);
        Put<std::uint16_t>(list, 0, kFamilyMembers);
        Put<std::uint16_t>(list, 12, 3);
        const std::tuple<std::string, std::uint32_t, std::uint16_t, std::uint8_t> members[] = {
            {m_world.heroName, 30, 100, 1}, {"Ferret", 24, 10, 1}, {"Marten", 18, 11, 0}};
        for (const auto& [name, level, position, online] : members) {
            Bytes entry(40, 0);
            for (std::size_t i = 0; i < name.size() && i < 31; ++i)
                entry[i] = static_cast<std::uint8_t>(name[i]);
            Put<std::uint32_t>(entry, 32, level);
            Put<std::uint16_t>(entry, 36, position);
            Put<std::uint8_t>(entry, 38, online);
            list.insert(list.end(), entry.begin(), entry.end());
        }
        m_game.SendRecord(kFamily, list);
        Say(out, "game server: family members sent");
        return true;
    }
    if (rec.type != kSyndicate)
        return false;
    const std::uint16_t action = rec.Get<std::uint16_t>(4);
    Bytes head(20, 0);
    Put<std::uint16_t>(head, 0, action);
    Put<std::uint32_t>(head, 4, rec.Get<std::uint32_t>(8));
    if (action == kSynName) {
        // Names come back as a name record of the legion kind (1015, 3).
        constexpr std::uint16_t kName = 1015;
        constexpr std::uint8_t kNameLegion = 3;
        Bytes name(9, 0);
        Put<std::uint32_t>(name, 4, rec.Get<std::uint32_t>(8));
        Put<std::uint8_t>(name, 8, kNameLegion);
        m_game.SendRecord(kName, WithList(name, {kDemoLegionName, "Ward"}));
        Say(out, "game server: the legion's name sent");
    } else if (action == kSynMembers) {
        const DemoWorld& w = m_world;
        m_game.SendRecord(
            kSyndicate,
            WithList(head, {w.heroName + " 1000 30 1 0 0 1 " + std::to_string(w.heroId),
                            "Ferret 990 24 1 0 0 0 1000901", "Marten 200 18 0 0 0 1 1000902"}));
        m_bLegionMembersSent = true;
        Say(out, "game server: legion members from %s sent",
            std::to_string(rec.Get<std::uint32_t>(8)));
    } else if (action == kSynInformation) {
        Say(out, "game server: legion information of %s asked",
            std::to_string(rec.Get<std::uint32_t>(8)));
    } else {
        Say(out, "game server: legion action %s", std::to_string(action));
    }
    return true;
}

bool DemoServer::ServeAppoint(const Record& rec, std::FILE* out) {
    constexpr std::uint16_t kAppoint = 2077;
    constexpr std::uint8_t kAppointList = 2;
    constexpr std::uint8_t kAppointAsk = 3;
    constexpr std::uint8_t kAppointDone = 4;
    constexpr std::uint16_t kAttribUpdate = 2044;
    constexpr std::uint32_t kUpdatePhantling = 2;
    constexpr std::uint32_t kUpdateAppointed = 72;
    constexpr std::uint16_t kListedState = 201;
    if (rec.type != kAppoint || rec.bytes.size() < 20)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    const std::uint16_t position = rec.Get<std::uint16_t>(16);
    if (action == kAppointList) {
        // Another player's Phantling ranks for the post.
        Bytes list(16 + 52, 0);
        Put<std::uint8_t>(list, 0, kAppointList);
        Put<std::uint16_t>(list, 2, 1);
        Put<std::uint16_t>(list, 4, 1);
        Put<std::uint16_t>(list, 12, position);
        Put<std::uint32_t>(list, 16, 3900001);
        Put<std::uint32_t>(list, 20, m_world.reserveLook);
        Put<std::uint32_t>(list, 28, 150);
        Put<std::uint16_t>(list, 32, kListedState);
        Put<std::uint16_t>(list, 34, 20);
        const char name[] = "Rook";
        for (std::size_t i = 0; i + 1 < sizeof name; ++i)
            list[36 + i] = static_cast<std::uint8_t>(name[i]);
        m_game.SendRecord(kAppoint, list);
        Say(out, "game server: the list of post %s sent", std::to_string(position));
        return true;
    }
    if (action != kAppointAsk) {
        Say(out, "game server: appointment action %s", std::to_string(action));
        return true;
    }
    // The Phantling takes the post, then the answer names it.
    const std::uint32_t id = rec.Get<std::uint32_t>(12);
    Bytes update(28, 0);
    Put<std::uint32_t>(update, 0, id);
    Put<std::uint32_t>(update, 4, kUpdatePhantling);
    Put<std::uint32_t>(update, 8, 1);
    Put<std::uint32_t>(update, 12, kUpdateAppointed);
    Put<std::uint64_t>(update, 20, position);
    m_game.SendRecord(kAttribUpdate, update);
    Bytes done(16, 0);
    Put<std::uint8_t>(done, 0, kAppointDone);
    Put<std::uint32_t>(done, 8, id);
    Put<std::uint16_t>(done, 12, position);
    m_game.SendRecord(kAppoint, done);
    m_bAppointed = true;
    Say(out, "game server: Phantling %s appointed to post %lld", std::to_string(id),
        static_cast<long long>(position));
    return true;
}

bool DemoServer::AnswerPhantlingPlace(const Record& rec, std::FILE* out) {
    if (rec.type != kPhantlingQuery)
        return false;
    const std::uint16_t action = rec.Get<std::uint16_t>(4);
    if (action != 1 && action != 2)
        return false;
    Bytes answer(12, 0);
    Put<std::uint16_t>(answer, 0, kPhantlingPlaceAccepted);
    Put<std::uint32_t>(answer, 4, rec.Get<std::uint32_t>(8));
    Put<std::uint32_t>(answer, 8, rec.Get<std::uint32_t>(12));
    m_game.SendRecord(kPhantlingQuery, answer);
    Say(out, "game server: Phantling placement of %s accepted (action %lld)",
        std::to_string(rec.Get<std::uint32_t>(8)), action);
    return true;
}

bool DemoServer::AnswerFighterDetail(const Record& rec, std::FILE* out) {
    if (rec.type != kFighterDetail || rec.bytes.size() < 32 || rec.Get<std::uint8_t>(4) != 0)
        return false;
    // The answer is the query with the values filled in: kind, fighter id
    // and type stay.
    Bytes detail(rec.bytes.begin() + 4, rec.bytes.begin() + 32);
    for (int i = 0; i < 8; ++i)
        Put<std::uint16_t>(detail, 12 + 2 * static_cast<std::size_t>(i), m_world.fighterDetail[i]);
    m_game.SendRecord(kFighterDetail, detail);
    Say(out, "game server: details of fighter %s answered",
        std::to_string(rec.Get<std::uint32_t>(8)));
    return true;
}

bool DemoServer::AnswerCagePage(const Record& rec, std::FILE* out) {
    if (rec.type != kCaptureCage || rec.Get<std::uint8_t>(4) != kCagePage)
        return false;
    const std::uint16_t amount = m_bCaught ? 1 : 0;
    Bytes page(16 + 16 * amount, 0);
    Put<std::uint8_t>(page, 0, kCagePage);
    Put<std::uint16_t>(page, 2, amount);
    Put<std::uint16_t>(page, 4, amount); // the whole cage holds as many
    if (m_bCaught) {
        Put<std::uint32_t>(page, 16, m_world.monsterIds[0]);
        Put<std::uint32_t>(page, 20, kDemoCaughtType);
    }
    m_game.SendRecord(kCaptureCage, page);
    Say(out, "game server: cage page %s answered with %lld caught",
        std::to_string(rec.Get<std::uint8_t>(5)), amount);
    return true;
}

bool DemoServer::MoveHero(std::FILE* out, int timeoutMs) {
    const DemoWorld& w = m_world;
    // A jump a few cells along the map's row; the target cell stands in the
    // record's data as x and y halves.
    const int jumpX = w.x + kJumpCells;
    Bytes jump = ActionPayload(
        w.heroId, kActionJump,
        static_cast<std::uint32_t>(jumpX) | static_cast<std::uint32_t>(w.y) << 16, w.x, w.y, w.dir);
    m_game.SendRecord(kAction, jump);
    Say(out, "game server: the hero jumps to cell %s", std::to_string(jumpX));
    // The map again, entered by a map change at the first cell: the client
    // asks for its team's placement, which puts the hero there.
    m_game.SendRecord(kAction, ActionPayload(w.heroId, kActionMapChange, w.mapId, w.x, w.y, w.dir));
    if (!WaitFor(m_game, kAction, kActionTeamPlace, out, timeoutMs)) {
        Say(out, "game server: no team placement after the map change");
        return false;
    }
    m_game.SendRecord(kAction, ActionPayload(w.heroId, kActionTeamPlace, 0, w.x, w.y, w.dir));
    Say(out, "game server: map %s entered again by a map change", std::to_string(w.mapId));
    return true;
}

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
        Bytes p(228, 0);
        Put<std::uint16_t>(p, 0, 1);
        Put<std::uint32_t>(p, 4, id);
        Put<std::uint32_t>(p, 8, w.heroId);
        Put<std::uint32_t>(p, 16, look);
        Put<std::uint16_t>(p, 20, 100);
        Put<std::uint8_t>(p, 44, static_cast<std::uint8_t>(w.heroLevel));
        Put<std::uint8_t>(p, 180, state);
        Put<std::uint16_t>(p, 182, position);
        m_game.SendRecord(kPhantlingInfo, WithList(p, {name, ""}));
    };
    send(w.phantlingId, w.phantlingLook, 0, kLineupLeader, "Pip");
    Say(out, "game server: the hero's Phantling sent");
    if (w.reserveId != 0) {
        send(w.reserveId, w.reserveLook, kReadyState, kLineupFollowers, "Moss");
        Say(out, "game server: the hero's second Phantling sent");
    }
    if (w.herbId != 0) {
        send(w.herbId, kHerbGathererType, 0, 0, "Sage");
        Say(out, "game server: the hero's herb gatherer sent");
    }
}

void DemoServer::SendPhantlingRankingPage(std::FILE* out) {
    constexpr std::uint16_t kRanking = 1151;
    constexpr std::uint32_t kScoreRanking = 10011000; // kind 110, its first ranking
    // Action 1 at 4, the ranking id at 8, the page at 16 and the page count
    // at 17; the lines follow at 32, from the page's last place (16) up.
    Bytes page(28, 0);
    Put<std::uint8_t>(page, 0, 1);
    Put<std::uint32_t>(page, 4, kScoreRanking);
    Put<std::uint8_t>(page, 12, 1);
    Put<std::uint8_t>(page, 13, 3);
    auto line = [](int nPlace) {
        return std::to_string(nPlace) + " " + std::to_string(7100 + nPlace) + " " +
               std::to_string(5000 - 100 * nPlace) + " 0 Pet" + std::to_string(nPlace) + " Keeper" +
               std::to_string(nPlace) + " 0 " + std::to_string(1 + nPlace % 5);
    };
    m_game.SendRecord(kRanking, WithList(page, {line(16), line(15), line(14), line(13), line(12),
                                                line(11), line(10)}));
    Say(out, "game server: a Phantling ranking page sent");
}

void DemoServer::SendFriend() {
    // A friend, listed away, then coming online.
    for (const std::uint8_t action : {std::uint8_t{16}, std::uint8_t{13}}) {
        Bytes pal(80, 0);
        Put<std::uint8_t>(pal, 0, action);
        Put<std::uint32_t>(pal, 4, kDemoFriendId);
        for (std::size_t i = 0; kDemoFriendName[i] != '\0'; ++i)
            pal[14 + i] = static_cast<std::uint8_t>(kDemoFriendName[i]); // name at 18
        m_game.SendRecord(kFriend, pal);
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
    m_game.SendRecord(kTrade, trade);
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
        std::memcpy(e.data(), name.data(), std::min<std::size_t>(name.size(), 31));
        Put<std::uint32_t>(e, 32, id);
        Put<std::uint32_t>(e, 36, look);
        Put<std::uint16_t>(e, 40, static_cast<std::uint16_t>(w.heroLife));
        Put<std::uint16_t>(e, 42, static_cast<std::uint16_t>(w.heroLife));
        Put<std::uint16_t>(e, 46, static_cast<std::uint16_t>(level));
        team.insert(team.end(), e.begin(), e.end());
    };
    member(w.heroName, w.heroId, w.heroLook, w.heroLevel);
    member(mate.name, mate.id, mate.look, 10);
    m_game.SendRecord(kTeamMember, team);
    Say(out, "game server: a team with %s sent", mate.name);
    return true;
}

bool DemoServer::AnswerTrade(const Record& rec, std::FILE* out) {
    enum : std::uint16_t {
        kTradeAccept = 1,
        kTradeCancel = 2,
        kTradeOfferItem = 6,
        kTradeOfferMoney = 7,
        kTradeAgree = 10,
        kTradeOfferEmoney = 12,
        kTradeOfferPhantling = 16,
    };
    constexpr std::uint32_t kTradeItemId = 3000001;
    constexpr std::uint32_t kTradeItemType = 8001001; // Ruby, of the shipped item table
    constexpr std::uint32_t kTradeMoney = 500;
    if (!m_bPlayTrade || m_world.players.empty() || rec.type != kTrade || rec.bytes.size() < 18)
        return false;
    const DemoRole& mate = m_world.players.front();
    const std::uint16_t action = rec.Get<std::uint16_t>(16);
    const std::uint32_t value = rec.Get<std::uint32_t>(8);
    auto answer = [&](int nAction, std::uint32_t dwData) {
        Bytes trade(20, 0);
        Put<std::uint32_t>(trade, 4, dwData);
        Put<std::uint16_t>(trade, 12, static_cast<std::uint16_t>(nAction));
        m_game.SendRecord(kTrade, trade);
    };
    switch (action) {
    case kTradeAccept:
        if (value != mate.id || m_tradeStage != TradeStage::None)
            return false;
        Say(out, "game server: the hero accepted the trade with %s", mate.name);
        answer(3, mate.id);
        {
            Bytes item(48, 0);
            Put<std::uint32_t>(item, 0, kTradeItemId);
            Put<std::uint32_t>(item, 4, kTradeItemType);
            Put<std::uint8_t>(item, 12, 2); // kind 2: the partner's side of the trade
            Put<std::uint8_t>(item, 13, 1); // valid
            m_game.SendRecord(kItemInfo, WithList(item, {}));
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
        // The player takes what the hero put on the table.
        if (action != kTradeOfferItem)
            return true;
        [[fallthrough]];
    case kTradeAgree:
        if (m_tradeStage != TradeStage::Open)
            return false;
        answer(10, mate.id);
        answer(4, 0);
        m_tradeStage = TradeStage::Ended;
        Say(out, "game server: %s agreed too; trade completed", mate.name);
        return true;
    case kTradeCancel:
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
            !ServeTalk(*rec, out) && !EchoTalk(*rec, out) && out)
            std::fprintf(out, "passed over record %u\n", unsigned(rec->type));
    }
    // The client takes the completion in before the link closes.
    m_game.SendRecord(kTick, Bytes(28, 0));
    WaitFor(m_game, kTick, -1, out, timeoutMs);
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
};

void PutFighter(Bytes& p, std::size_t at, const DemoFighter& f, int level, int life) {
    Put<std::uint32_t>(p, at + 0, f.id);
    Put<std::uint32_t>(p, at + 4, f.type);
    Put<std::uint32_t>(p, at + 8, f.look);
    Put<std::uint8_t>(p, at + 15, static_cast<std::uint8_t>(level));
    Put<std::uint8_t>(p, at + 19, static_cast<std::uint8_t>(f.camp));
    Put<std::uint16_t>(p, at + 20, static_cast<std::uint16_t>(f.camp * 100 + f.place));
    Put<std::uint32_t>(p, at + 40, static_cast<std::uint32_t>(life));
    Put<std::uint32_t>(p, at + 48, static_cast<std::uint32_t>(life));
    Put<std::uint32_t>(p, at + 76, f.owner);
    Put<std::uint32_t>(p, at + 84, static_cast<std::uint32_t>(f.cellX));
    Put<std::uint32_t>(p, at + 88, static_cast<std::uint32_t>(f.cellY));
    for (std::size_t i = 0; i < f.name.size() && i < 31; ++i)
        p[at + 92 + i] = static_cast<std::uint8_t>(f.name[i]);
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
    game.SendRecord(kBattleAction, open);
    Bytes close = ActionHead(48, idActor, code, 1, 0);
    Put<std::uint32_t>(close, 8, static_cast<std::uint32_t>(actorType));
    game.SendRecord(kBattleActionPart, close);
}

} // namespace

bool DemoServer::WaitForRoundPlayed(std::FILE* out, int timeoutMs) {
    for (;;) {
        std::optional<Record> rec = WaitFor(m_game, kBattle, -1, out, timeoutMs);
        if (!rec)
            return false;
        if (rec->Get<std::uint8_t>(4) == 2)
            return true;
    }
}

bool DemoServer::PlayAttackRound(std::FILE* out, int timeoutMs) {
    const DemoWorld& w = m_world;
    const std::uint32_t hero = w.heroId;
    const std::uint32_t pet = w.phantlingId;
    const std::uint32_t m1 = w.monsterIds[0];
    const std::uint32_t m2 = w.monsterIds[1];
    Bytes notice = BattlePayload(1, w.heroId, 1);
    Put<std::uint32_t>(notice, 16, static_cast<std::uint32_t>(w.commandSeconds));
    m_game.SendRecord(kBattle, notice);
    // The round waits for the client's commands, the hero's and its
    // Phantling's, or for its command time to pass.
    const Deadline deadline = After(w.commandSeconds * 1000);
    int nCommands = 0;
    // A skill the hero or its Phantling chose from a bar: its id and target.
    struct SCast {
        std::uint32_t idSkill = 0;
        std::uint32_t idTarget = 0;
    } heroCast, petCast;
    while (nCommands < 2) {
        std::optional<Record> rec = NextRecord(m_game, deadline);
        if (!rec)
            break;
        if (AnswerCagePage(*rec, out))
            continue;
        if (AnswerFighterDetail(*rec, out) || rec->type != kBattleCommand)
            continue;
        ++nCommands;
        const std::uint32_t code = rec->Get<std::uint32_t>(4);
        const std::uint32_t idActor = rec->Get<std::uint32_t>(12);
        const std::uint32_t idTarget = rec->Get<std::uint32_t>(20);
        std::string line = std::to_string(code) + " of " + std::to_string(idActor) + " on " +
                           std::to_string(idTarget);
        if (code == kActionMagic) {
            // The skill and its level follow the target's kind.
            const std::uint32_t idSkill = rec->Get<std::uint32_t>(32);
            line += " with skill " + std::to_string(idSkill);
            if (idActor == hero)
                heroCast = {idSkill, idTarget};
            else if (idActor == pet)
                petCast = {idSkill, idTarget};
        }
        // The code, the actor and the target (or the cell's x).
        Say(out, "game server: battle command %s", line);
    }
    Say(out, "game server: round 2 played with %s commands", std::to_string(nCommands));

    // A text of the round plays in its turn among the actions.
    {
        static const char kText[] = "The wind turns";
        Bytes text(8, 0);
        Put<std::uint32_t>(text, 4, 0);
        text.push_back(1);
        text.push_back(static_cast<std::uint8_t>(sizeof kText - 1));
        text.insert(text.end(), kText, kText + sizeof kText - 1);
        m_game.SendRecord(kBattleActionText, text);
    }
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
        m_game.SendRecord(kBattleCard, rate);
    }

    // The monsters attack together (one batch), the hero's blow is
    // countered, the hero casts its magic, throws a medicine and tries two
    // captures; the first monster's magic fells the Phantling, whose death
    // skill keeps it standing; the round ends with a batch of results.
    SendActionRecord(m_game, m1, 32, hero, 1, kActionAttack, 0, {{hero, 1, 0, kEffectLife, -12}});
    SendActionRecord(m_game, m2, 32, pet, 2, kActionAttack, 0, {{pet, 2, 0, kEffectLife, -9}});
    SendActionRecord(m_game, hero, 1, m1, 32, kActionAttack, 0,
                     {{m2, 32, 0, kEffectCounter, 0}, {hero, 1, 0, kEffectLife, -6}});
    // The hero's magic: the skill chosen from its list on the enemy it
    // named (a monster or the wild Phantling), else the world's magic on
    // the first monster, its blast reaching the second.
    const auto kindOf = [&](std::uint32_t id) { return id == w.wildId && id != 0 ? 4 : 32; };
    const auto enemy = [&](std::uint32_t id) {
        return id == m2 || (id == w.wildId && id != 0) ? id : m1;
    };
    const std::uint32_t heroTarget = heroCast.idSkill != 0 ? enemy(heroCast.idTarget) : m1;
    SendActionRecord(m_game, hero, 1, heroTarget, kindOf(heroTarget), kActionMagic,
                     heroCast.idSkill != 0 ? heroCast.idSkill : w.magicId,
                     {{heroTarget, kindOf(heroTarget), 0, kEffectLife, -30},
                      {heroTarget == m2 ? m1 : m2, 32, 0, kEffectLife, -25}});
    if (petCast.idSkill != 0) {
        const std::uint32_t petTarget = enemy(petCast.idTarget);
        SendActionRecord(m_game, pet, 2, petTarget, kindOf(petTarget), kActionMagic,
                         petCast.idSkill, {{petTarget, kindOf(petTarget), 0, kEffectLife, -15}});
        Say(out, "game server: the Phantling casts skill %s", std::to_string(petCast.idSkill));
    }
    SendActionRecord(m_game, hero, 1, pet, 2, kActionItem, w.itemKind,
                     {{hero, 1, 0, kEffectThrow, 0}, {pet, 2, 0, kEffectLife, 20}});
    SendActionRecord(m_game, hero, 1, m2, 32, kActionCapture, 0, {{hero, 1, 0, kEffectCatch, 0}});
    // The second capture succeeds: its catch waits in the cage until the
    // capture plays, and the cage's pages list it from then on.
    Bytes pending(16 + 16, 0);
    Put<std::uint8_t>(pending, 0, kCagePending);
    Put<std::uint32_t>(pending, 16, m1);
    Put<std::uint32_t>(pending, 20, kDemoCaughtType);
    m_game.SendRecord(kCaptureCage, pending);
    m_bCaught = true;
    SendActionRecord(m_game, hero, 1, m1, 32, kActionCapture, 0, {{hero, 1, 0, kEffectCatch, 1}});
    SendActionRecord(m_game, m1, 32, pet, 2, kActionMagic, w.magicId,
                     {{pet, 2, kDeathSkill, kEffectSkill, 0},
                      {pet, 2, 0, kEffectRevival, 40},
                      {pet, 2, 2, kEffectLife, -(w.heroLife + 100)}});
    SendActionRecord(m_game, m2, 32, m2, 32, kActionResults, 0, {{m2, 32, 0, kEffectLife, -3}});
    SendActionRecord(m_game, m2, 32, m2, 32, kActionResults, 0,
                     {{m2, 32, kDemoStatus, kEffectStatus, 0}});
    m_game.SendRecord(kBattle, BattlePayload(2, w.heroId, 1));
    Say(out, "game server: round 2 sent");
    if (!WaitForRoundPlayed(out, timeoutMs)) {
        Say(out, "game server: round 2 was not reported played");
        return false;
    }
    return true;
}

bool DemoServer::PlayBattle(std::FILE* out, int timeoutMs) {
    const DemoWorld& w = m_world;
    // Entry on our battle map.
    Bytes enter = BattlePayload(0, w.heroId, 1);
    Put<std::uint32_t>(enter, 20, w.battleMap);
    m_game.SendRecord(kBattle, enter);

    const DemoFighter fighters[] = {
        {w.heroId, 1, w.heroLook, 1, 1, 0, w.heroName, 0, 0},
        {w.phantlingId, 2, w.phantlingLook, 1, 2, w.heroId, "Pip", 0, 0},
        {w.monsterIds[0], 32, w.monsterLook, 2, 1, 0, "Gloom", -4, -1},
        {w.monsterIds[1], 32, w.monsterLook, 2, 2, 0, "Murk", -4, 1},
        {w.wildId, 4, w.wildLook, 2, 3, 0, "Wisp", 0, 0},
    };
    const std::size_t nFighters = std::size(fighters) - (w.wildId != 0 ? 0 : 1);
    Bytes list(4 + kFighterEntrySize * nFighters, 0);
    Put<std::uint16_t>(list, 0, static_cast<std::uint16_t>(nFighters));
    for (std::size_t i = 0; i < nFighters; ++i)
        PutFighter(list, 4 + i * kFighterEntrySize, fighters[i], w.heroLevel, w.heroLife);
    m_game.SendRecord(kFighterInfo, list);

    // The fighters are complete (finish flag 1): the scene goes on.
    Bytes complete = BattlePayload(10, w.heroId, 1);
    Put<std::uint32_t>(complete, 16, 1);
    m_game.SendRecord(kBattle, complete);
    // The entry show; the client answers when it has played.
    m_game.SendRecord(kBattle, BattlePayload(2, w.heroId, 1));
    Say(out, "game server: battle entered");
    if (!WaitForRoundPlayed(out, timeoutMs)) {
        Say(out, "game server: the entry show was not reported played");
        return false;
    }
    if (m_bCloseDuringBattle)
        return true;

    // One round the server plays by itself: announced without command
    // time, it waits a moment and plays.
    Bytes notice = BattlePayload(1, w.heroId, 1);
    m_game.SendRecord(kBattle, notice);
    ServeFor(1000);

    Bytes group(20 + 12, 0);
    Put<std::uint16_t>(group, 18, 1);
    Put<std::uint32_t>(group, 20, w.monsterIds[0]);
    m_game.SendRecord(kBattleGroup, group);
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
    m_game.SendRecord(kFighterUpdate, statuses);
    Bytes tips(16 + 8, 0);
    Put<std::uint32_t>(tips, 0, w.monsterIds[0]);
    Put<std::uint32_t>(tips, 4, 32);
    Put<std::uint16_t>(tips, 12, 1);
    Put<std::uint32_t>(tips, 16, 1);
    Put<std::uint32_t>(tips, 20, 5);
    m_game.SendRecord(kFighterState, tips);
    Bytes card(16 + 8, 0);
    Put<std::uint16_t>(card, 0, 2);
    Put<std::uint32_t>(card, 4, w.monsterIds[0]);
    Put<std::uint8_t>(card, 8, 32);
    Put<std::uint32_t>(card, 12, 1);
    Put<std::uint32_t>(card, 16, 1);
    Put<std::uint32_t>(card, 20, static_cast<std::uint32_t>(w.heroLevel));
    m_game.SendRecord(kBattleCard, card);

    // A status switch in two parts: open, then closed by an action part.
    Bytes open = ActionHead(40 + 24, w.monsterIds[0], kActionStatusSwitch, 0, 1);
    PutEntry(open, 40, w.monsterIds[0], 32, kDemoStatus, kEffectStatus, 1);
    m_game.SendRecord(kBattleAction, open);
    Bytes close = ActionHead(48, w.monsterIds[0], kActionStatusSwitch, 1, 0);
    m_game.SendRecord(kBattleActionPart, close);
    m_game.SendRecord(kBattle, BattlePayload(2, w.heroId, 1));
    Say(out, "game server: round 1 sent");
    if (!WaitForRoundPlayed(out, timeoutMs)) {
        Say(out, "game server: the round was not reported played");
        return false;
    }

    if (!PlayAttackRound(out, timeoutMs))
        return false;

    // The tally of the battle's end, shown at once: one reward of two units.
    Bytes tally(276 - 4, 0);
    Put<std::uint8_t>(tally, 0, 1);
    Put<std::uint64_t>(tally, 4, 100);
    Put<std::uint8_t>(tally, 28, 1);
    Put<std::uint8_t>(tally, 30, 1);
    Put<std::uint32_t>(tally, 32, 30002);
    Put<std::uint8_t>(tally, 36, 1);
    m_game.SendRecord(kRewardTally, tally);
    m_game.SendRecord(kBattle, BattlePayload(3, w.heroId, 1));
    m_game.SendRecord(kBattle, BattlePayload(4, w.heroId, 1));
    Say(out, "game server: the hero left the battle");
    if (!m_fnClientLeft()) {
        Say(out, "game server: the client did not leave the battle");
        return false;
    }
    return true;
}

bool DemoServer::NoteItemRanks(const Record& rec, std::FILE* out) {
    if (rec.type != kFightPower || rec.Get<std::uint8_t>(4) != kFightPowerItemRank)
        return false;
    // The demo keeps no ranks: the item stays unranked.
    if (!m_bItemRanksAsked)
        Say(out, "game server: the rank of item %s asked",
            std::to_string(rec.Get<std::uint32_t>(8)));
    m_bItemRanksAsked = true;
    return true;
}

} // namespace peer

namespace peer {

bool DemoServer::AnswerNewAuction(const Record& rec, std::FILE* out) {
    if (rec.type != kNewAuction)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    if (action == 4) {
        // The current item: count 1 at 12, seconds left at 16, the item type
        // at 36, the currency at 44 (money), the highest bid at 48 and the
        // bidder at 56.
        Bytes item(84, 0);
        Put<std::uint8_t>(item, 0, 4);
        Put<std::uint8_t>(item, 8, 1);
        Put<std::uint32_t>(item, 12, kDemoAuctionSeconds);
        Put<std::uint32_t>(item, 32, kDemoAuctionType);
        Put<std::uint8_t>(item, 40, 0);
        Put<std::uint64_t>(item, 44, kDemoAuctionPrice);
        const std::string bidder = "Ferret";
        std::copy(bidder.begin(), bidder.end(), item.begin() + 52);
        m_game.SendRecord(kNewAuction, item);
        Say(out, "game server: the current auction item sent");
    } else if (action == 1) {
        m_bNewAuctionBid = true;
        Say(out, "game server: a bid of %s on the auction item",
            std::to_string(rec.Get<std::uint64_t>(24)));
    } else if (action == 5) {
        SendAuctionHistory(rec, out);
    } else if (action == 6) {
        SendAuctionDepot(out);
    } else {
        Say(out, "game server: new auction request %s", std::to_string(action));
    }
    return true;
}

// ---------------------------------------------------------------------------
// The reward stage

namespace {
constexpr std::uint16_t kAwardStage = 2073;
constexpr int kStageEnter = 1;
constexpr int kStageLeave = 2;
constexpr int kStageStep = 3;
constexpr int kStageGold = 5;
// The hero's pickups after which a window run's stage ends.
constexpr int kStageGoldToEnd = 3;
} // namespace

void DemoServer::SendRewardStage(int nAction, std::uint32_t idRole, int x, int y, int nDir) {
    // Action at 4, the role at 8, the time at 12, the cell at 16 and 20, the
    // direction at 24.
    Bytes stage(24, 0);
    Put<std::uint8_t>(stage, 0, static_cast<std::uint8_t>(nAction));
    Put<std::uint32_t>(stage, 4, idRole);
    Put<std::uint32_t>(stage, 12, static_cast<std::uint32_t>(x));
    Put<std::uint32_t>(stage, 16, static_cast<std::uint32_t>(y));
    Put<std::uint8_t>(stage, 20, static_cast<std::uint8_t>(nDir));
    m_game.SendRecord(kAwardStage, stage);
}

void DemoServer::StartRewardStage(std::FILE* out) {
    const DemoWorld& w = m_world;
    SendRewardStage(kStageEnter, w.heroId, 0, 0, 0);
    m_bStageRunning = true;
    m_nStageGold = 0;
    Say(out, "game server: the reward stage starts");
    if (w.players.empty())
        return;
    // The team mate steps north-east and takes the first gold.
    const std::uint32_t idMate = w.players.front().id;
    SendRewardStage(kStageStep, idMate, 0, 0, 5);
    SendRewardStage(kStageGold, idMate, 24, 94, 0);
    Say(out, "game server: %s steps and takes gold on the stage", w.players.front().name);
}

bool DemoServer::AnswerRewardStage(const Record& rec, std::FILE* out) {
    if (rec.type != kAwardStage || rec.bytes.size() < 28)
        return false;
    const int action = rec.Get<std::uint8_t>(4);
    if (action == kStageGold && m_bStageRunning) {
        ++m_nStageGold;
        Say(out, "game server: the hero takes gold at %s",
            std::to_string(rec.Get<std::uint32_t>(16)) + " " +
                std::to_string(rec.Get<std::uint32_t>(20)));
        if (m_nStageGold >= kStageGoldToEnd) {
            SendRewardStage(kStageLeave, m_world.heroId, 0, 0, 0);
            m_bStageRunning = false;
            Say(out, "game server: the reward stage ends");
        }
    } else if (action == kStageEnter && !m_bStageRunning) {
        StartRewardStage(out);
    } else if (action == kStageLeave && m_bStageRunning) {
        SendRewardStage(kStageLeave, m_world.heroId, 0, 0, 0);
        m_bStageRunning = false;
        Say(out, "game server: the reward stage ends");
    } else {
        Say(out, "game server: reward stage request %s", std::to_string(action));
    }
    return true;
}

} // namespace peer

namespace peer {

void DemoServer::SendAuctionHistory(const Record& rec, std::FILE* out) {
    // Entries of 56 bytes from 32: the time HHMM, the item type at +4, the
    // currency at +12, the final price at +16 and the winner at +24; the
    // count at 12 and the day's total at 13.
    struct Sold {
        std::uint32_t time;
        std::uint32_t type;
        std::uint8_t currency;
        std::uint64_t price;
        const char* winner;
    };
    static const Sold kSold[] = {{930, 410013, 0, 125000, "Ferret"},
                                 {1000, 1000000, 1, 40, "Marten"},
                                 {1100, 8001001, 0, 2300000, "Ferret"}};
    const std::uint8_t page = rec.Get<std::uint8_t>(12);
    const std::size_t count = page == 0 ? std::size(kSold) : 0;
    Bytes history(28 + 56 * count, 0);
    Put<std::uint8_t>(history, 0, 5);
    Put<std::uint8_t>(history, 8, static_cast<std::uint8_t>(count));
    Put<std::uint8_t>(history, 9, static_cast<std::uint8_t>(std::size(kSold)));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 28 + 56 * i;
        Put<std::uint32_t>(history, at, kSold[i].time);
        Put<std::uint32_t>(history, at + 4, kSold[i].type);
        Put<std::uint8_t>(history, at + 12, kSold[i].currency);
        Put<std::uint64_t>(history, at + 16, kSold[i].price);
        const std::string winner = kSold[i].winner;
        std::copy(winner.begin(), winner.end(), history.begin() + at + 24);
    }
    m_game.SendRecord(kNewAuction, history);
    Say(out, "game server: the auction history page %s sent", std::to_string(page + 1));
}

void DemoServer::SendAuctionDepot(std::FILE* out) {
    // Entries from 32: the item type at +4 and the entry id at +8.
    static const std::uint32_t kWon[][2] = {{410013, 9001}, {8001001, 9002}};
    Bytes depot(28 + 56 * std::size(kWon), 0);
    Put<std::uint8_t>(depot, 0, 6);
    Put<std::uint8_t>(depot, 8, static_cast<std::uint8_t>(std::size(kWon)));
    Put<std::uint8_t>(depot, 9, static_cast<std::uint8_t>(std::size(kWon)));
    for (std::size_t i = 0; i < std::size(kWon); ++i) {
        Put<std::uint32_t>(depot, 28 + 56 * i + 4, kWon[i][0]);
        Put<std::uint32_t>(depot, 28 + 56 * i + 8, kWon[i][1]);
    }
    m_game.SendRecord(kNewAuction, depot);
    Say(out, "game server: the auction depot sent");
}

} // namespace peer

namespace peer {

namespace {

constexpr std::uint16_t kFusion = kFusionRequest;
// The fusion's two Phantlings: a type of the shipped role data, the main at
// level 70, the second at 40 with a better first initial attribute.
constexpr std::uint32_t kFusionMainId = 3000021;
constexpr std::uint32_t kFusionSecondId = 3000022;
constexpr std::uint32_t kFusionType = 7101;
constexpr std::uint32_t kFusionWindow = 34;
constexpr int kFusionWindowAction = 126;

// The answer's lines: a count, then each line with its length before it.
void PutLines(Bytes& p, std::size_t at, const std::vector<std::string>& lines) {
    Put<std::uint8_t>(p, at, static_cast<std::uint8_t>(lines.size()));
    std::size_t pos = at + 1;
    for (const std::string& line : lines) {
        Put<std::uint8_t>(p, pos, static_cast<std::uint8_t>(line.size()));
        std::copy(line.begin(), line.end(), p.begin() + static_cast<std::ptrdiff_t>(pos + 1));
        pos += 1 + line.size();
    }
}

} // namespace

bool DemoServer::AnswerFusion(const Record& rec, std::FILE* out) {
    if (rec.type != kFusion || rec.bytes.size() < 16)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    const std::uint32_t idMain = rec.Get<std::uint32_t>(8);
    // Mode 0 (7) changes the experience score, mode 1 (1) the eight values,
    // mode 2 (20) only the bloodline.
    std::vector<std::string> lines;
    std::uint8_t answer = 0;
    if (action == 7) {
        answer = 8;
        lines = {"120 160"};
    } else if (action == 1) {
        answer = 2;
        lines = {"10 11 12 13 14 15 16 17", "12 11 15 13 19 15 16 20"};
    } else if (action == 20) {
        answer = 21;
    } else {
        Say(out, "game server: fusion request %s", std::to_string(action));
        return true;
    }
    Bytes reply(16 + 1 + 64, 0);
    Put<std::uint8_t>(reply, 0, answer);
    Put<std::uint32_t>(reply, 4, idMain);
    PutLines(reply, 12, lines);
    m_game.SendRecord(kFusion, reply);
    m_bFusionAgreed = true;
    Say(out, "game server: the fusion of Phantling %s agreed", std::to_string(idMain));
    return true;
}

void DemoServer::OpenFusion(std::FILE* out) {
    const DemoWorld& w = m_world;
    auto send = [&](std::uint32_t id, std::uint8_t level, std::uint32_t init, const char* name) {
        Bytes p(228, 0);
        Put<std::uint16_t>(p, 0, 1);
        Put<std::uint32_t>(p, 4, id);
        Put<std::uint32_t>(p, 8, w.heroId);
        Put<std::uint32_t>(p, 16, kFusionType);
        Put<std::uint16_t>(p, 20, 100);
        Put<std::uint8_t>(p, 44, level);
        Put<std::uint32_t>(p, 60, init); // the first initial attribute
        Put<std::uint16_t>(p, 182, kLineupFollowers);
        m_game.SendRecord(kPhantlingInfo, WithList(p, {name, ""}));
    };
    send(kFusionMainId, 70, 10, "Ember");
    send(kFusionSecondId, 40, 30, "Cinder");
    m_game.SendRecord(kAction, ActionPayload(w.heroId, kFusionWindowAction, kFusionWindow));
    Say(out, "game server: the fusion window opened; waiting for a fusion");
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
        server.StayUntilClientLeaves();
        server.RequestGradeGrid();
        server.PlayExam();
        server.PlayTrade();
        server.PlayUpgrade();
        server.PlayProficiency();
        server.OfferItemServices(5);
        server.OfferComposition();
        server.OpenEmoneyShop();
        server.PlayNewAuction();
        server.PlayRewardStage();
        server.PlayFusion();
        server.PlayTrainingGround();
        // The mender beside the hero repairs the worn blade and cap the
        // hero brings.
        server.PlayRepair();
        return;
    }
    // The scripted player of the headless run: the hero uses the potion of
    // its bag, picks a grade in the grid the server asks open, fights the
    // battle that follows, raises the blade's proficiency in the equipment
    // window; the reward stage starts and ends by itself, and a page of a
    // Phantling ranking opens the ranking list last, since it would lie
    // over the windows the script clicks.
    server.AwaitItemUse();
    server.RequestGradeGrid();
    server.PlayProficiency();
    server.SendPhantlingRankingAtEnd();
    server.PlayRewardStage();
}

// ---- The training ground (PlayTrainingGround). ----

namespace {

constexpr std::uint16_t kTrainingGround = 2085;
constexpr int kActionWindow = 126;
// The window codes the client opens the training selection ('2') and the
// training hold in its pick mode ('3') for.
constexpr std::uint32_t kTrainSelectWindow = 50;
constexpr std::uint32_t kTrainHoldWindow = 51;
// The role kind of the ground's training NPC; the drillmaster only talks.
constexpr std::uint16_t kTrainerKind = 211;
constexpr std::uint16_t kTalkerKind = 4;
// Both wear the guard's look (data/roledata.txt: npc 101).
constexpr std::uint16_t kGuardLook = 1013;
enum : std::uint16_t {
    kGroundQuit = 2,
    kGroundToArea = 4,
    kGroundEnter = 5,
    kGroundLeaveSpot = 6,
    kGroundMembers = 7,
    kGroundToPlayer = 8,
};
constexpr std::int32_t kGroundAdmitted = 1;
// The ground's other players, as the member list names them: id, name,
// combat power and look.
struct SGroundPlayer {
    std::uint32_t id;
    const char* name;
    std::uint32_t power;
    std::uint32_t look;
};
constexpr SGroundPlayer kGroundPlayers[] = {{1000201, "Corin", 980, 2005},
                                            {1000202, "Lark", 760, 1003}};
constexpr std::uint32_t kHeroGroundPower = 1250;
// The settlement of a training ended at once: level 1 with a little more
// experience than the skill came with, after a minute and a half.
constexpr std::uint32_t kSettleExpGained = 225;
constexpr std::uint32_t kSettleSeconds = 90;

// An NPC that keeps its role kind (1109), at full life.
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

// A training ground record of the server: the action, the ground's id and
// value (16 and 20), the result (28); the list follows at 34.
Bytes GroundPayload(std::uint16_t action, std::uint32_t id = 0, std::uint32_t value = 0,
                    std::int32_t result = 0) {
    Bytes p(30, 0);
    Put<std::uint16_t>(p, 0, action);
    Put<std::uint32_t>(p, 12, id);
    Put<std::uint32_t>(p, 16, value);
    Put<std::int32_t>(p, 24, result);
    return p;
}

} // namespace

void DemoServer::OfferTrainingGround(std::FILE* out, int timeoutMs) {
    m_game.SendRecord(kNpcInfoEx, WithList(NpcExPayload(kDemoDrillmasterId, kDemoDrillmasterX,
                                                        kDemoDrillmasterY, kGuardLook, kTalkerKind),
                                           {"Drillmaster"}));
    Say(out, "game server: the drillmaster stands beside the hero");
    const auto played = [this] {
        return m_bGroundTrainingAdmitted && m_bGroundMembersSent && m_bGroundSettled;
    };
    while (!m_bStay && !played()) {
        std::optional<Record> rec = WaitFor(m_game, kTrainingGround, -1, out, timeoutMs);
        if (!rec)
            break;
        AnswerTrainingGround(*rec, out);
    }
    if (played()) {
        // Once the tick is answered the client has the settlement.
        m_game.SendRecord(kTick, Bytes(28, 0));
        WaitFor(m_game, kTick, -1, out, timeoutMs);
    } else if (!m_bStay) {
        Say(out, "game server: no training was played on the ground");
    }
}

void DemoServer::ChangeGroundMap(bool bIntoGround, std::FILE* out) {
    const DemoWorld& w = m_world;
    m_groundStage = bIntoGround ? GroundStage::Entering : GroundStage::Leaving;
    const std::uint32_t idMap = bIntoGround ? kDemoTrainingMap : w.mapId;
    const int x = bIntoGround ? kDemoGroundX : w.x;
    const int y = bIntoGround ? kDemoGroundY : w.y;
    m_game.SendRecord(kAction, ActionPayload(w.heroId, kActionMapChange, idMap, x, y, w.dir));
    Say(out, bIntoGround ? "game server: the drillmaster takes the hero to the training ground"
                         : "game server: the hero leaves the training ground");
}

void DemoServer::PlaceOnGroundMap(std::FILE* out) {
    const DemoWorld& w = m_world;
    const bool bGround = m_groundStage == GroundStage::Entering;
    const int x = bGround ? kDemoGroundX : w.x;
    const int y = bGround ? kDemoGroundY : w.y;
    m_game.SendRecord(kAction, ActionPayload(w.heroId, kActionTeamPlace, 0, x, y, w.dir));
    if (!bGround) {
        // Back on the demo map the drillmaster waits for the next visit.
        m_groundStage = GroundStage::Outside;
        m_game.SendRecord(kNpcInfoEx,
                          WithList(NpcExPayload(kDemoDrillmasterId, kDemoDrillmasterX,
                                                kDemoDrillmasterY, kGuardLook, kTalkerKind),
                                   {"Drillmaster"}));
        Say(out, "game server: map %s entered again; the drillmaster in view",
            std::to_string(w.mapId));
        return;
    }
    m_groundStage = GroundStage::Inside;
    m_game.SendRecord(kNpcInfoEx, WithList(NpcExPayload(kDemoTrainerId, kDemoTrainerX,
                                                        kDemoTrainerY, kGuardLook, kTrainerKind),
                                           {"Trainer"}));
    // The skills a skill training trains, as the hero's skill list holds
    // them (2084: the role at 4, the skill at 12, level 20, experience 24).
    for (const std::uint32_t idSkill : kDemoTrainSkills) {
        Bytes skill(32, 0);
        Put<std::uint32_t>(skill, 0, w.heroId);
        Put<std::uint32_t>(skill, 8, idSkill);
        Put<std::uint16_t>(skill, 16, 1);
        Put<std::uint32_t>(skill, 20, kDemoTrainSkillExp);
        m_game.SendRecord(kSkillLevel, skill);
    }
    Say(out, "game server: training ground %s entered; the trainer in view",
        std::to_string(kDemoTrainingMap));
}

bool DemoServer::SettleGroundTraining(std::FILE* out) {
    if (m_idGroundTraining == 0)
        return false;
    // Level before, experience before, level after, experience after, time.
    const std::string settle = "1 " + std::to_string(kDemoTrainSkillExp) + " 1 " +
                               std::to_string(kDemoTrainSkillExp + kSettleExpGained) + " " +
                               std::to_string(kSettleSeconds);
    m_game.SendRecord(
        kTrainingGround,
        WithList(GroundPayload(kGroundLeaveSpot, m_idGroundTraining, m_dwGroundValue), {settle}));
    Say(out, "game server: training %s settled", std::to_string(m_idGroundTraining));
    m_bGroundSettled = true;
    m_idGroundTraining = 0;
    m_dwGroundValue = 0;
    return true;
}

bool DemoServer::AnswerTrainingGround(const Record& rec, std::FILE* out) {
    if (!m_bPlayTrainingGround)
        return false;
    const DemoWorld& w = m_world;
    if (rec.type == kNpcClick && rec.size >= 8) {
        const std::uint32_t idNpc = rec.Get<std::uint32_t>(4);
        if (idNpc == kDemoDrillmasterId && m_groundStage == GroundStage::Outside) {
            ChangeGroundMap(true, out);
            return true;
        }
        if (idNpc == kDemoTrainerId && m_groundStage == GroundStage::Inside) {
            // The trainer offers the hero's skills and the Phantlings' kinds
            // in turn.
            const bool bHold = m_nTrainerOffers++ % 2 == 1;
            m_game.SendRecord(kAction,
                              ActionPayload(kDemoTrainerId, kActionWindow,
                                            bHold ? kTrainHoldWindow : kTrainSelectWindow));
            Say(out, bHold ? "game server: the trainer asks for the training hold"
                           : "game server: the trainer asks for the training selection");
            return true;
        }
        return false;
    }
    if (rec.type == kAction && rec.size >= 34 && rec.Get<std::uint16_t>(32) == kActionTeamPlace &&
        (m_groundStage == GroundStage::Entering || m_groundStage == GroundStage::Leaving)) {
        PlaceOnGroundMap(out);
        return true;
    }
    if (rec.type != kTrainingGround || rec.size < 36)
        return false;
    switch (rec.Get<std::uint16_t>(4)) {
    case kGroundEnter: {
        const std::uint32_t idNpc = rec.Get<std::uint32_t>(8);
        const std::uint32_t idTraining = rec.Get<std::uint32_t>(16);
        const std::uint32_t dwValue = rec.Get<std::uint32_t>(20);
        Say(out, "game server: training %s asked",
            std::to_string(idTraining) + " value " + std::to_string(dwValue) + " at NPC " +
                std::to_string(idNpc));
        // The training NPC admits what is asked of it; another NPC nothing.
        const std::int32_t result = idNpc == kDemoTrainerId ? kGroundAdmitted : 0;
        Bytes admit = GroundPayload(kGroundEnter, idTraining, dwValue, result);
        admit.resize(32, 0); // as long as the client's own record, its list empty
        m_game.SendRecord(kTrainingGround, admit);
        if (result == kGroundAdmitted) {
            m_bGroundTrainingAdmitted = true;
            m_idGroundTraining = idTraining;
            m_dwGroundValue = dwValue;
        }
        return true;
    }
    case kGroundMembers: {
        const unsigned page = rec.Get<std::uint8_t>(33);
        std::vector<std::string> lines;
        lines.push_back(std::to_string(w.heroId) + " " + w.heroName + " " +
                        std::to_string(kHeroGroundPower) + " " + std::to_string(w.heroLook));
        for (const SGroundPlayer& p : kGroundPlayers)
            lines.push_back(std::to_string(p.id) + " " + p.name + " " + std::to_string(p.power) +
                            " " + std::to_string(p.look));
        // One page holds them all: a later page is empty.
        if (page != 0)
            lines.clear();
        Bytes members = GroundPayload(kGroundMembers);
        Put<std::uint8_t>(members, 28, static_cast<std::uint8_t>(1 + std::size(kGroundPlayers)));
        char area[512] = {};
        CNetStringList list;
        list.Bind(area, sizeof area);
        for (const std::string& line : lines)
            list.Append(line.c_str());
        members.insert(members.end(), area, area + list.GetSize());
        m_game.SendRecord(kTrainingGround, members);
        m_bGroundMembersSent = true;
        Say(out, "game server: page %s of the ground's members sent", std::to_string(page));
        return true;
    }
    case kGroundLeaveSpot:
        if (!SettleGroundTraining(out))
            Say(out, "game server: the hero leaves a training spot");
        return true;
    case kGroundQuit:
        // A training still running ends with the ground.
        SettleGroundTraining(out);
        if (m_groundStage == GroundStage::Inside)
            ChangeGroundMap(false, out);
        return true;
    case kGroundToArea:
        Say(out, "game server: the hero asks for area %s of the ground",
            std::to_string(rec.Get<std::uint32_t>(16)));
        return true;
    case kGroundToPlayer:
        Say(out, "game server: the hero asks to go to player %s",
            std::to_string(rec.Get<std::uint32_t>(12)));
        return true;
    default:
        return false;
    }
}

} // namespace peer
