// The bulletin board's list (type 1111) and the tip box (2079) from the test
// peer.
#include "RecordDeliverySupport.h"

#include "network/msg/MsgBulletin.h"
#include "network/msg/MsgTip.h"
#include "role/Bulletin.h"
#include "support/ListRecords.h"

#include <string>
#include <vector>

namespace {

using namespace roletest;
using testsupport::At;
using testsupport::ListPayload;

// Sends bulletin lists and tip values from the test peer and checks the hero's bulletin and the UI
// commands that follow. Bulletin() builds the list payload, and the inherited Deliver sends it and
// returns the commands it caused. The bulletin belongs to the global hero, so within a test each
// list meets what the one before it left.
class HandleBulletin : public RecordDeliveryTest {
protected:
    static peer::Bytes Bulletin(int nAction, std::uint16_t usPage, std::uint16_t usParam,
                                const std::vector<std::string>& lines) {
        return ListPayload(BULLETIN_LIST_OFFSET, lines, At(0, usPage), At(2, usParam),
                           At<std::uint8_t>(4, nAction));
    }
};

TEST_F(HandleBulletin, AListAnswerFillsTheBulletinInThrees) {
    CBulletin& bulletin = g_objHero.GetBulletin();
    // Seven strings: two entries, the seventh ignored.
    auto cmds = Deliver(_MSG_BULLETIN, Bulletin(3, 4, 9,
                                                {"Ann", "first note", "201208151230", "Bob",
                                                 std::string(100, 't'), "2012081512", "left"}));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1064, 0}}));
    EXPECT_EQ(bulletin.GetPage(), 4);
    EXPECT_EQ(bulletin.GetParam(), 9);
    // Three strings make an entry: title, text and date. Seven strings give 7 / 3 = 2 entries.
    ASSERT_EQ(bulletin.GetItemCount(), 2);
    EXPECT_STREQ(bulletin.GetItem(0)->szTitle, "Ann");
    EXPECT_STREQ(bulletin.GetItem(0)->szText, "first note");
    // Twelve digits are split as 4-2-2-2-2 with dashes between them.
    EXPECT_STREQ(bulletin.GetItem(0)->szDate, "2012-08-15-12-30");
    // A text of 100 characters is cut to 63, not refused.
    EXPECT_EQ(std::string(bulletin.GetItem(1)->szText), std::string(63, 't'));
    EXPECT_STREQ(bulletin.GetItem(1)->szDate, "2012081512") << "short: kept as it came";

    // Other actions leave the list alone.
    for (int action : {2, 4, 5})
        EXPECT_TRUE(Deliver(_MSG_BULLETIN, Bulletin(action, 0, 0, {"a", "b", "c"})).empty())
            << action;
    EXPECT_EQ(bulletin.GetItemCount(), 2);

    // A count past the strings the record holds reads only those.
    peer::Bytes p = Bulletin(3, 1, 1, {"Cid", "third", "201301010000"});
    // Overwrites the string count in front of the list: it claims six strings, two entries, but
    // three are there.
    p[BULLETIN_LIST_OFFSET - 4] = 6;
    Deliver(_MSG_BULLETIN, p);
    // One entry also shows that a new list replaces the two old ones.
    ASSERT_EQ(bulletin.GetItemCount(), 1);
    EXPECT_STREQ(bulletin.GetItem(0)->szTitle, "Cid");
}

TEST_F(HandleBulletin, OnlyTipValueOneShowsTheTipBox) {
    // Values on both sides of 1 and the highest byte must post nothing.
    const struct {
        int value;
        std::vector<std::pair<int, int>> cmds;
    } cases[] = {{1, {{1845, 0}}}, {0, {}}, {2, {}}, {255, {}}};
    for (const auto& c : cases) {
        peer::Bytes p(2, 0);
        p[0] = static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(Deliver(_MSG_TIP, p), c.cmds) << c.value;
    }
    CMsgTip msg;
    ASSERT_TRUE(msg.Create(TIP_CONFIRMED));
    EXPECT_EQ(msg.GetSize(), 6);
    // The confirming value is 2, which shows no box when it arrives from the server.
    EXPECT_EQ(msg.GetValue(), 2);
}

} // namespace
