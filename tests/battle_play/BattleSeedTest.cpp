// The battle playback fuzz target's corpus: one input per action code and
// special entry, made from the table below (fuzz/corpus/battle_play/seed-*).
// Each seed goes through the battle's intake and is played here; the corpus
// on disk must match the table. Run with BRISEL_WRITE_FUZZ_SEEDS=1 to write
// the files anew.
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseSkill.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace playtest;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The seeds and FreshBattle share these two ids. The monsters 81 and 82 are plain numbers in both
// places, so a change to one of them has to be made twice.
constexpr OBJID kHero = 10000;
constexpr OBJID kPet = 10001;

// The fields stand in the order in which E fills them, not in the order of the record: Action puts
// nParam at byte 8 of an entry, ahead of nEffect at 16 and nValue at 20.
struct SeedEntry {
    std::uint32_t id;
    std::uint32_t nType;
    std::uint32_t nEffect;
    std::int32_t nValue;
    std::uint32_t nParam;
};

// Writes v in the machine's own byte order and grows the buffer with zeros when the value would
// end past it; it never shrinks one. Callers name T outright, because its size decides how many
// bytes of the record are written.
template <class T> void Put(Bytes& b, std::size_t at, T v) {
    if (b.size() < at + sizeof v)
        b.resize(at + sizeof v, 0);
    std::memcpy(b.data() + at, &v, sizeof v);
}

// Appends one record to what the seed already holds. The size counts its own four header bytes, so
// a 40-byte payload is written as 44, and it has to fit in 16 bits.
void Record(Bytes& out, std::uint16_t nType, const Bytes& payload) {
    const std::size_t at = out.size();
    Put<std::uint16_t>(out, at, static_cast<std::uint16_t>(payload.size() + 4));
    Put<std::uint16_t>(out, at + 2, nType);
    out.insert(out.end(), payload.begin(), payload.end());
}

// An open 1045 with its entries, then the closing 1042 part.
void Action(Bytes& out, std::uint32_t nAction, OBJID idActor, std::uint32_t nActorType,
            OBJID idTarget, std::uint32_t nTargetType, std::uint32_t idMagic,
            const std::vector<SeedEntry>& entries, std::uint8_t bSuccess = 1) {
    // Both parts of the action share these 38 bytes: actor, target, action code at 24, magic id at
    // 32. Bytes not put here stay zero.
    Bytes head(38, 0);
    Put<std::uint32_t>(head, 4, idActor);
    Put<std::uint32_t>(head, 8, nActorType);
    Put<std::uint32_t>(head, 12, idTarget);
    Put<std::uint32_t>(head, 16, nTargetType);
    Put<std::uint32_t>(head, 24, nAction);
    Put<std::uint32_t>(head, 32, idMagic);
    Put<std::uint8_t>(head, 36, 1);
    Put<std::uint8_t>(head, 37, bSuccess);
    Bytes open = head;
    // The count goes into the copy, not into head, so the closing part made from head further down
    // carries a zero count at the same place.
    Put<std::uint16_t>(open, 38, static_cast<std::uint16_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries are 24 bytes each and start at 40, so the second one lies at 64 and two make a
        // payload of 88 bytes. Bytes 12 to 15 of an entry are not put and stay zero.
        const std::size_t at = 40 + i * 24;
        Put<std::uint32_t>(open, at, entries[i].id);
        Put<std::uint32_t>(open, at + 4, entries[i].nType);
        Put<std::uint32_t>(open, at + 8, entries[i].nParam);
        Put<std::uint32_t>(open, at + 16, entries[i].nEffect);
        Put<std::int32_t>(open, at + 20, entries[i].nValue);
    }
    open.resize(std::max<std::size_t>(open.size(), 40), 0);
    Record(out, 1045, open);
    Bytes close = head;
    // Byte 28 is what sets the closing part apart from the open one's head; the padding to 48
    // leaves room for no entry.
    Put<std::uint8_t>(close, 28, 1);
    close.resize(48, 0);
    Record(out, 1042, close);
}

// The defaults aim at monster 81 of type 4, so E(22, -10) is effect 22 with -10 on the target that
// the attack and skill seeds use. An entry for someone else has to give both id and type.
SeedEntry E(std::uint32_t nEffect, std::int32_t nValue = 0, std::uint32_t nParam = 0, OBJID id = 81,
            std::uint32_t nType = 4) {
    return SeedEntry{static_cast<std::uint32_t>(id), nType, nEffect, nValue, nParam};
}

// Builds the whole table in memory. Both tests call it, so the files compared and the seeds played
// come from the same bytes.
std::map<std::string, Bytes> WantedSeeds() {
    std::map<std::string, Bytes> seeds;
    // Action code 1 from the hero against monster 81. Indexing the map makes the seed on first use
    // and finds it again later, so a name used twice gets its records appended.
    auto attack = [&](const std::string& name, std::vector<SeedEntry> entries) {
        Action(seeds["seed-attack-" + name], 1, kHero, 1, 81, 4, 0, entries);
    };
    attack("life", {E(22, -10)});
    attack("batch", {E(22, -10)});
    // Appends the answer of monster 82 to the seed made one line above: four records in one input,
    // which puts two actions in the queue together.
    Action(seeds["seed-attack-batch"], 1, 82, 4, kHero, 1, 0, {E(22, -5, 0, kHero, 1)});
    attack("dodge", {E(6)});
    attack("counter", {E(5, 0, 0, 82), E(22, -10, 0, kHero, 1)});
    attack("redirect", {E(107, 0, 0, 82), E(22, -10, 0, 82)});
    attack("thwack", {E(100, -30)});
    attack("retaliate", {E(102, -5)});
    attack("joint", {E(110, -5), E(111, -5)});
    attack("guard", {E(112, 0, 0, 82), E(22, -10)});
    attack("companion", {E(201, -10)});
    attack("vanish", {E(402)});
    attack("nested", {E(250, 6, 12601), E(22, -5), E(251), E(22, -5)});
    attack("shot", {E(505, 0, 0, kPet, 2), E(506, 0, 0, 81), E(22, -5)});
    attack("mark", {E(521, 5), E(22, -5)});
    attack("power", {E(520, 0, 0, kHero, 1), E(22, -10)});
    attack("card", {E(106, 1), E(530), E(22, -10)});
    attack("life-shown", {E(52, 10, 0, kHero, 1), E(53, -3)});
    attack("status", {E(50, 1, 300050), E(22, -1)});
    attack("links", {E(450, 1, 2, 82), E(451, 0, 0, kHero, 1), E(22, -1)});
    // Action code 99 with a magic id. Each id used below has its record in FreshBattle; a new one
    // needs a line there too, or it plays without magic data.
    auto skill = [&](const std::string& name, std::uint32_t idMagic,
                     std::vector<SeedEntry> entries) {
        Action(seeds["seed-magic-" + name], 99, kHero, 1, 81, 4, idMagic, entries);
    };
    skill("normal", 126, {E(22, -30), E(22, -20, 0, 82)});
    skill("normal-status", 126, {E(50, 1, 300050), E(3), E(109, 1, 0, kHero, 1)});
    // This entry names id 1 with type 0, so it points at none of the four fighters; what it
    // carries is the 200 in its parameter.
    skill("formation", 127, {E(300, 0, 200, 1, 0)});
    skill("appear", 128, {E(401, 0, 0, kPet, 2), E(402, 0, 0, 82)});
    skill("status", 300007, {E(50, 1, 300050)});
    skill("autoshoot", 500011, {E(22, -5), E(22, -5, 0, 82)});
    skill("combo", 501003, {E(22, -100), E(520, 0, 0, 82)});
    Action(seeds["seed-capture"], 3, kHero, 1, 81, 4, 0, {E(1, 1, 0, kHero, 1)});
    Action(seeds["seed-capture-refused"], 3, kHero, 1, 81, 4, 0, {E(1, 9, 0, kHero, 1)});
    // For code 4 the magic slot holds an item id, 1099, for which FreshBattle sets an item record.
    Action(seeds["seed-medicine"], 4, kHero, 1, kPet, 2, 1099,
           {E(22, 30, 0, kPet, 2), E(24, 5, 0, kPet, 2)});
    Action(seeds["seed-medicine-thrown"], 4, kHero, 1, kPet, 2, 1099,
           {E(101, 0, 0, kHero, 1), E(22, 30, 0, kPet, 2), E(6, -3, 0, 81)});
    Action(seeds["seed-escape-ex"], 6, 81, 4, 0, 0, 0, {E(2, 0), E(202, 0, 0, 82), E(402)});
    Action(seeds["seed-escape"], 9, kHero, 1, 0, 0, 0, {E(2, 1, 0, kHero, 1)});
    Action(seeds["seed-replace"], 11, kHero, 1, 0, 0, 0,
           {E(4, 0, 0, kPet, 2), E(3, 0, 0, 82), E(153, 10, 1, 81)});
    Action(seeds["seed-transpose"], 13, kHero, 1, 0, 0, 0,
           {E(104, 2, 0, kHero, 1), E(104, 1, 0, kPet, 2)});
    // Neither actor nor target is named here: all that happens comes from the seven entries.
    Action(seeds["seed-results"], 100, 0, 0, 0, 0, 0,
           {E(22, -5), E(23, 5), E(24, -5), E(25, 3), E(50, 1, 300050), E(103, 0, 10000003),
            E(200, 300050)});
    // Three result actions in one seed. The two of code 101 carry 300050 in the magic slot, while
    // the one of code 102 has it as its entry's parameter.
    Bytes& batch = seeds["seed-result-batch"];
    Action(batch, 101, 0, 0, 0, 0, 300050, {E(22, -5)});
    Action(batch, 102, 0, 0, 0, 0, 0, {E(50, 0, 300050)});
    Action(batch, 101, 0, 0, 0, 0, 300050, {E(22, 0, 0, 82)});
    // A Phantling called in: a 1042 with its 48-byte join entry.
    Bytes join(48 + 48, 0);
    Put<std::uint32_t>(join, 24, 105);
    Put<std::uint8_t>(join, 28, 1);
    Put<std::uint16_t>(join, 38, 1);
    Put<std::uint32_t>(join, 48, static_cast<std::uint32_t>(kHero));
    // The join entry starts at 48, so this is its byte 8. The number is the key of the monster
    // record that FreshBattle sets.
    Put<std::uint32_t>(join, 56, 7003);
    // Three letters are copied without a terminator; the zeros that fill the buffer end the name.
    std::memcpy(join.data() + 48 + 14, "Pip", 3);
    Record(seeds["seed-join"], 1042, join);
    Bytes recall(48, 0);
    // Byte 28 stays zero here, unlike in the join, and there is no entry: the action code is all
    // that the recall says.
    Put<std::uint32_t>(recall, 24, 106);
    Record(seeds["seed-recall"], 1042, recall);
    // A battle text by key and one of its own.
    Bytes text(4, 0);
    Put<std::int32_t>(text, 0, 1005);
    Record(seeds["seed-text"], 1044, text);
    Bytes own(4, 0);
    // With printf conversions in it, this text would go wrong if it were ever used as a format
    // string. It is stored without its terminator.
    const char* psz = "%s%n plain";
    own.insert(own.end(), psz, psz + std::strlen(psz));
    Record(seeds["seed-text"], 1044, own);
    // A skill-status group of three entries.
    Bytes group(20 + 3 * 12, 0);
    Put<std::uint32_t>(group, 0, 300050);
    Put<std::uint32_t>(group, 4, 81);
    Put<std::uint32_t>(group, 8, 4);
    // The count of entries, which follow from byte 20 at 12 bytes each, thus at 20, 32 and 44.
    Put<std::uint16_t>(group, 18, 3);
    Put<std::int32_t>(group, 24, 22);
    Put<std::int32_t>(group, 28, -5);
    Put<std::int32_t>(group, 36, 24);
    Put<std::int32_t>(group, 40, 5);
    // First word of the third entry, which the other two leave at zero. Its value 7 then lies at
    // 44 + 4 = 48, as 22 and 24 lie at byte 4 of theirs.
    Put<std::uint32_t>(group, 44, 2);
    Put<std::int32_t>(group, 48, 7);
    Record(seeds["seed-status-group"], 1061, group);
    return seeds;
}

class BattleSeedTest : public BattleFixture {
protected:
    static void PutMagic(std::uint32_t id, int nType) {
        CRoleRecord m;
        m.PutU32(MagicLayout::SIZE - 4, 0);
        m.PutU32(MagicLayout::TYPE, static_cast<std::uint32_t>(nType));
        m.PutU32(MagicLayout::APPROACH_FLAG, 1);
        m.PutU32(MagicLayout::CAST_FLAG, 1);
        m.PutU32(MagicLayout::HIT_DELAY, 100);
        m.PutU32(MagicLayout::HIT_COUNT, 3);
        RoleDataQuery()->SetRecord(ParseLayout::TABLE_MAGIC, RoleKey(id, 1), m);
    }
    // The fuzz target's role data and fighters on a fresh battle.
    void FreshBattle() {
        // Each seed starts without the leftovers of the one before. The old pointer must not be
        // used after the release, so the battle is asked for again at once.
        battle->Release();
        battle = QueryDefaultBattle();
        ASSERT_NE(battle, nullptr);
        battle->SetHeroId(kHero);
        // The magic ids of the skill seeds with the type each is to play as. The first pair spells
        // out its type so that the others can be plain braces.
        for (const auto& [id, nType] : {std::pair<std::uint32_t, int>{126, 1205},
                                        {127, 1245},
                                        {128, 1255},
                                        {300007, 1205},
                                        {500011, 1205},
                                        {501003, 1205}})
            PutMagic(id, nType);
        CRoleRecord item;
        item.PutU32(ActionLayout::ITEM_MOTION, 290).PutText(ActionLayout::ITEM_EFFECT, "herb", 64);
        RoleDataQuery()->SetRecord(ActionLayout::TABLE_ITEM, 1099, item);
        RoleDataQuery()->SetRecord(ParseLayout::TABLE_MONSTER, 7003, CRoleRecord(4));
        Fighter(1, kHero, 1, {-160, 200});
        Fighter(2, kPet, 1, {160, 200})->SetOwnerId(kHero);
        Fighter(4, 81, 2, {-160, -200});
        Fighter(4, 82, 2, {160, -200});
        // Starts each fighter on its home point, so that no seed begins with somebody away from
        // his place.
        battle->ForEachFighter([](CFighter* p) {
            p->SetPos(BattlePoint{p->GetHomePos()->x, p->GetHomePos()->y});
        });
    }
    // Hands the seed's records to the battle as their handlers do.
    void Feed(const Bytes& seed) {
        std::size_t at = 0;
        // The subtraction cannot wrap: a record's size is checked against what is left before at
        // moves on by it. Fewer than four bytes at the end hold no header and are passed over.
        while (seed.size() - at >= 4) {
            std::uint16_t nSize = 0;
            std::uint16_t nType = 0;
            std::memcpy(&nSize, seed.data() + at, 2);
            std::memcpy(&nType, seed.data() + at + 2, 2);
            // A size below 4 would make n wrap around, and a size of 0 would keep the loop on the
            // same record for good.
            ASSERT_GE(nSize, 4);
            ASSERT_LE(nSize, seed.size() - at);
            const std::uint8_t* p = seed.data() + at + 4;
            const std::size_t n = nSize - 4u;
            if (nType == 1045)
                battle->AddAction(p, n);
            else if (nType == 1042)
                battle->AddActionBrief(p, n);
            else if (nType == 1061)
                battle->AddActionGroup(p, n);
            else if (nType == 1044) {
                std::int32_t nKey = 0;
                // The key takes the first four bytes, so a 1044 record needs at least that much
                // payload; both in the table have it. The rest is copied to a string because the
                // record has no terminator.
                std::memcpy(&nKey, p, 4);
                battle->AddActionText(nKey, std::string(p + 4, p + n).c_str());
            }
            at += nSize;
        }
    }
    // Battle frames until every record has played and the streams are idle.
    bool PlayOut() {
        // At 40 ms a round this gives a seed up to 60 seconds of battle time; one that hangs ends
        // in false instead of blocking the test.
        for (int i = 0; i < 1500; ++i) {
            battle->Process();
            battle->ProcessMagicEffects();
            battle->ForEachFighter([](CFighter* p) { p->Process(); });
            clock.Advance(40);
            // The order matters: the streams are asked last, and only when no action is queued and
            // no magic effect is left. Their true result is taken as idle.
            if (battle->GetActionQueueLength() == 0 && battle->GetMagicEffects().empty() &&
                battle->GetStreamManager()->Process())
                return true;
        }
        return false;
    }
};

TEST_F(BattleSeedTest, TheCorpusHoldsOneSeedPerCodeAndEntry) {
    const fs::path corpus =
        testsupport::DataDir().parent_path().parent_path() / "fuzz" / "corpus" / "battle_play";
    const char* write = std::getenv("BRISEL_WRITE_FUZZ_SEEDS");
    // Unset, empty and "0" all mean compare; any other value, even "false", rewrites the corpus.
    const bool writing = write && *write && std::string(write) != "0";
    const std::map<std::string, Bytes> wanted = WantedSeeds();
    if (writing)
        fs::create_directories(corpus);
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        // Files without the seed- prefix are left alone in both modes, so other inputs may lie in
        // the same directory.
        if (name.rfind("seed-", 0) != 0 || wanted.count(name))
            continue;
        if (writing)
            fs::remove(entry.path());
        else
            ADD_FAILURE() << name << " is left over";
    }
    for (const auto& [name, bytes] : wanted) {
        const fs::path file = corpus / name;
        const std::string text(bytes.begin(), bytes.end());
        if (writing) {
            // Binary mode keeps bytes that look like line ends as they are, and truncation drops
            // the tail of a longer older file.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
            continue;
        }
        // A missing file ends the test here, while one that merely differs is reported and the
        // loop goes on to the next.
        ASSERT_TRUE(fs::exists(file)) << name << " is missing";
        EXPECT_EQ(testsupport::ReadFile(file), text) << name << " differs";
    }
}

} // namespace

namespace {

TEST_F(BattleSeedTest, EverySeedGoesThroughTheIntakeAndPlaysToTheEnd) {
    for (const auto& [name, bytes] : WantedSeeds()) {
        FreshBattle();
        battle->SetState(4);
        Feed(bytes);
        // The recall is the intake's own step; everything else is queued.
        if (name != "seed-recall") {
            // Queued actions and status groups are added up because a seed may fill just one of
            // the two.
            EXPECT_GT(battle->GetActionQueueLength() + battle->GetStatusGroupCount(), 0u)
                << name << " did not reach the battle";
        }
        bool bPlayed = PlayOut();
        // The second run is for records still waiting in the queue. If the queue is empty and only
        // effects or streams failed to settle, the seed counts as failed at once.
        if (!bPlayed && battle->GetActionQueueLength() != 0) {
            // A called Phantling joins while the commands are given.
            battle->SetState(3);
            bPlayed = PlayOut();
        }
        EXPECT_TRUE(bPlayed) << name << " did not play to its end";
    }
}

} // namespace
