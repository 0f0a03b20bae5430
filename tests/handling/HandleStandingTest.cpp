// Flower gifts (type 1150) and the publishing board (2050, 2051) from the
// test peer into the hero's flower and board data.
#include "RecordDeliverySupport.h"

#include "dataset/GameDataSet.h"
#include "network/msg/MsgFlower.h"
#include "network/msg/MsgPublishBoard.h"
#include "support/ListRecords.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace roletest;
using testsupport::At;
using testsupport::ListPayload;

// The builders return payloads without the record header. Deliver sends one and gives back the UI
// commands, and the checks then read the hero's state. That hero is one global object, so the
// steps inside a test build on what earlier steps left, and their order matters.
class HandleStanding : public RecordDeliveryTest {
protected:
    HandleStanding() {
        GameDataSetQuery()->SetStr(250208, "sent %u of %u");
        GameDataSetQuery()->SetStr(250209, "queued %u of %u");
        GameDataSetQuery()->SetStr(250210, "slot taken");
    }
    // Blanks just the three ids the constructor filled and leaves the rest of the shared data set
    // as it is.
    ~HandleStanding() override {
        for (std::uint32_t id : {250208u, 250209u, 250210u})
            GameDataSetQuery()->SetStr(id, "");
    }

    static peer::Bytes Flower(int nAction, const std::vector<std::string>& lines) {
        return ListPayload(FLOWER_FIXED_SIZE, lines, At<std::uint16_t>(0, nAction));
    }
    static peer::Bytes Board(int nAction, std::uint32_t dwValue) {
        return ListPayload(PUBLISHBOARD_LIST_OFFSET, {}, At<std::uint8_t>(0, nAction),
                           At(4, dwValue));
    }
    struct BoardEntry {
        std::uint32_t a, b, c, d;
        std::string text1, text2;
    };
    // `nCount` is the count written; the entries given are the ones sent.
    static peer::Bytes List(std::uint32_t dwArg, int nKeep, int nCount,
                            std::initializer_list<BoardEntry> entries) {
        // The constant counts from the start of the record, while a payload begins after the four
        // header bytes, hence the minus 4. The entries are appended behind this zeroed head.
        peer::Bytes p(PUBLISHLIST_ENTRY_OFFSET - 4, 0);
        peer::Put<std::uint32_t>(p, 0, dwArg);
        peer::Put<std::uint16_t>(p, 4, static_cast<std::uint16_t>(nKeep));
        peer::Put<std::int16_t>(p, 6, static_cast<std::int16_t>(nCount));
        for (const BoardEntry& e : entries) {
            peer::Bytes rec(PUBLISHLIST_ENTRY_SIZE, 0);
            peer::Put<std::uint32_t>(rec, 0, e.a);
            // The second and third values trade places on the wire: c goes to offset 4 and b to
            // offset 8. The entry {1, 2, 3, 4} is sent as 1, 3, 2 with 4 further on, and must
            // still be read back as "1 2 3 4".
            peer::Put<std::uint32_t>(rec, 4, e.c);
            peer::Put<std::uint32_t>(rec, 8, e.b);
            // This field runs from byte 12 to 43, so a text may have at most 32 characters.
            // Exactly 32 leaves no terminating zero before d at 44.
            std::copy(e.text1.begin(), e.text1.end(), rec.begin() + 12);
            peer::Put<std::uint32_t>(rec, 44, e.d);
            std::copy(e.text2.begin(), e.text2.end(), rec.begin() + 48);
            p.insert(p.end(), rec.begin(), rec.end());
        }
        return p;
    }
    // Flattens each stored record to one string, so that a single comparison covers the number,
    // order and content of the whole list.
    static std::vector<std::string> Records() {
        std::vector<std::string> out;
        for (int i = 0; i < g_objHero.GetPublishIdAmount(); ++i) {
            const CHero::SPublishRecord* r = g_objHero.GetPublishId(i);
            out.push_back(std::to_string(r->dwValue[0]) + " " + std::to_string(r->dwValue[1]) +
                          " " + std::to_string(r->dwValue[2]) + " " +
                          std::to_string(r->dwValue[3]) + " " +
                          static_cast<const char*>(r->strText[0]) + "|" +
                          static_cast<const char*>(r->strText[1]));
        }
        return out;
    }
};

// For sex 1 the record raises the show flag and posts 1300, but the counts stay 0. For sex 2 the
// line is stored and count 0 becomes 11, the second number of "10 11 20 21 ...". For sex 0 neither
// happens.
TEST_F(HandleStanding, FlowerCountsFollowTheHerosSex) {
    const struct {
        int sex;
        int show;
        int counted;
        std::vector<std::pair<int, int>> cmds;
    } cases[] = {
        {1, 1, 0, {{1300, 0}}},
        {2, 0, 11, {}},
        {0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        g_objHero.SetFlowerCounts("0 0 0 0 0 0 0 0");
        g_objHero.SetSex(c.sex);
        EXPECT_EQ(Deliver(_MSG_FLOWER, Flower(1, {"10 11 20 21 30 31 40 41"})), c.cmds) << c.sex;
        EXPECT_EQ(g_objHero.GetFlowerShow(), c.show) << c.sex;
        EXPECT_EQ(g_objHero.GetFlowerCount(0), c.counted) << c.sex;
    }
    // A woman's counts without a line change nothing; other actions neither.
    g_objHero.SetSex(2);
    g_objHero.SetFlowerCounts("10 11 0 0 0 0 0 0");
    EXPECT_TRUE(Deliver(_MSG_FLOWER, Flower(1, {})).empty());
    EXPECT_EQ(g_objHero.GetFlowerCount(0), 11);
    EXPECT_TRUE(Deliver(_MSG_FLOWER, Flower(2, {"1 2 3 4 5 6 7 8"})).empty());
    EXPECT_EQ(g_objHero.GetFlowerCount(0), 11);
}

// Action 3 puts the value into both places of its text, "sent 7 of 7", while action 5 adds one
// first, "queued 8 of 8". Action 6 changes nothing, so its case expects the text of the case
// before it and has to stay behind that one.
TEST_F(HandleStanding, TheBoardsAnswersSetTheNoticeOrDropARecord) {
    const struct {
        int action;
        std::uint32_t value;
        const char* text;
        std::vector<int> cmds;
    } cases[] = {
        {3, 7, "sent 7 of 7", {1132, 1116}},
        {4, 7, "slot taken", {1131, 1116}},
        {5, 7, "queued 8 of 8", {1131, 1116}},
        {6, 7, "queued 8 of 8", {}},
    };
    for (const auto& c : cases) {
        std::vector<int> ids;
        for (const auto& cmd : Deliver(_MSG_PUBLISHBOARD, Board(c.action, c.value)))
            ids.push_back(cmd.first);
        EXPECT_EQ(ids, c.cmds) << c.action;
        EXPECT_STREQ(g_objHero.GetChannel2112Text(), c.text) << c.action;
    }

    // The list: count 3 claimed, two sent; texts end at their fields.
    const std::string longText(32, 'x'); // fills its field, no terminator
    auto cmds =
        Deliver(_MSG_PUBLISHLIST,
                List(77, 0, 3, {{1, 2, 3, 4, "Ann", "first"}, {5, 6, 7, 8, longText, "second"}}));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1129, 77}}));
    // The 32 characters come back as 31, because the last byte of the field is given up for the
    // terminator.
    EXPECT_EQ(Records(), (std::vector<std::string>{"1 2 3 4 Ann|first",
                                                   "5 6 7 8 " + std::string(31, 'x') + "|second"}));
    // Kept, a negative count adds nothing; emptied, count 0 leaves none.
    EXPECT_EQ(Deliver(_MSG_PUBLISHLIST, List(78, 1, -2, {{9, 9, 9, 9, "No", "no"}})),
              (std::vector<std::pair<int, int>>{{1129, 78}}));
    EXPECT_EQ(Records().size(), 2u);

    g_objHero.AddPublishNotice("title", "content");
    // With value 1, action 100 drops the record whose first number is 1 and leaves the notice.
    // With value 0 it drops the notice, posts 1135 and leaves the records.
    Deliver(_MSG_PUBLISHBOARD, Board(100, 1));
    EXPECT_EQ(Records(), (std::vector<std::string>{"5 6 7 8 " + std::string(31, 'x') + "|second"}));
    EXPECT_EQ(g_objHero.GetPublishCount(), 1);
    EXPECT_EQ(CountCommand(Deliver(_MSG_PUBLISHBOARD, Board(100, 0)), 1135), 1);
    EXPECT_EQ(g_objHero.GetPublishCount(), 0);
    EXPECT_EQ(Records().size(), 1u);

    EXPECT_EQ(Deliver(_MSG_PUBLISHLIST, List(79, 0, 0, {})),
              (std::vector<std::pair<int, int>>{{1129, 79}}));
    EXPECT_TRUE(Records().empty());
}

} // namespace
