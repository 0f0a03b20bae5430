/*
 * Exercises five small feature classes directly: guide bonuses, the friend list, left messages,
 * cards and other players' item records. The lists are local to their test, which fills one, reads
 * it back by index, id or name and, except in the date test, empties it again. Nothing carries
 * over from one test to the next. A failed lookup comes back as a null pointer or zero.
 */
#include "feature/CardManager.h"
#include "feature/FriendList.h"
#include "feature/Guide.h"
#include "feature/LeaveWordList.h"
#include "feature/OtherItem.h"
#include "support/LocalTime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

namespace {

TEST(HeroFeature, GuideBonusFollowsTheGuideLevel) {
    const struct {
        int level;
        int bonus;
    } cases[] = {{0, 0}, {1, 100}, {3, 100}, {4, 200}, {5, 200}, {6, 300}, {7, 0}, {-1, 0}};
    // The bonus rises in steps: 1 and 3 give 100, 4 and 5 give 200, 6 gives 300. Levels 0, 7 and
    // -1 lie just outside and must give 0, so both ends of the range matter.
    for (const auto& c : cases)
        EXPECT_EQ(CGuide::GetGuideBonus(c.level), c.bonus) << c.level;
}

TEST(HeroFeature, FriendsAreFoundByIdAndExactNameInListOrder) {
    CFriendList list;
    EXPECT_TRUE(list.AddFriend(1000001, "alpha"));
    EXPECT_TRUE(list.AddFriend(1000002, "beta"));
    EXPECT_TRUE(list.AddFriend(1000001, "gamma")) << "a known id is renamed in place";
    EXPECT_FALSE(list.AddFriend(0, "zero"));
    EXPECT_FALSE(list.AddFriend(1000003, nullptr));
    // "\xd6\xd0" is one double-byte character: the cut keeps it whole.
    EXPECT_TRUE(list.AddFriend(1000004, "abcdefghijklmnopqrstuvwxyz0123\xd6\xd0"));

    // Six calls leave three entries: the repeated id renames the first, and the zero id and the
    // null name are refused.
    ASSERT_EQ(list.GetAmount(), 3);
    EXPECT_STREQ(list.GetFriendByIndex(0)->szName, "gamma");
    // The given name is 26 letters, 4 digits and a two-byte character, 32 bytes in all; both last
    // bytes go, as one alone would be half a character.
    EXPECT_STREQ(list.GetFriendByIndex(2)->szName, "abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(list.GetFriendByIndex(3), nullptr);
    EXPECT_EQ(list.GetFriend(1000002), list.GetFriendByIndex(1));
    EXPECT_EQ(list.GetFriend(1000009), nullptr);
    EXPECT_EQ(list.GetFriendByName("beta"), list.GetFriendByIndex(1));
    EXPECT_EQ(list.GetFriendByName("bet"), nullptr);
    EXPECT_EQ(list.GetFriendByName(""), nullptr);
    EXPECT_EQ(list.GetFriendByName(nullptr), nullptr);

    list.Reset();
    EXPECT_EQ(list.GetAmount(), 0);
    EXPECT_EQ(list.GetFriend(1000002), nullptr);
}

TEST(HeroFeature, LeftWordsKeepTheirWholeTextsAndGoOneByOne) {
    CLeaveWordList list;
    const std::string words(200, 'y');
    list.AddWord("Fay", "Hero", "#07", words.c_str(), 0, 6);
    // A null sender adds no entry, so four calls leave three and Gus stands at index 1.
    list.AddWord(nullptr, "Hero", "", "lost", 0, 0);
    list.AddWord("Gus", "Hero", "", "second", 0, 7);
    list.AddWord("Ivy", "Hero", "", "third", 0, 8);
    ASSERT_EQ(list.GetAmount(), 3);
    const LeaveWordInfo* pKept = list.GetEntry(0);
    ASSERT_NE(pKept, nullptr);
    // A word is kept whole, not cut to a name's size.
    EXPECT_EQ(pKept->strWords, words);
    EXPECT_EQ(pKept->strEmotion, "#07");
    EXPECT_EQ(pKept->dwLook, 6u);
    EXPECT_FALSE(pKept->strDate.empty());
    EXPECT_EQ(list.GetEntry(3), nullptr);
    EXPECT_EQ(list.GetEntry(-1), nullptr);
    // Removing one moves the later ones up; outside the list nothing goes.
    list.DelEntry(1);
    list.DelEntry(5);
    list.DelEntry(-1);
    ASSERT_EQ(list.GetAmount(), 2);
    EXPECT_EQ(list.GetEntry(1)->strSender, "Ivy");
    list.Clear();
    EXPECT_EQ(list.GetAmount(), 0);
}

// The date is read in the local zone, without leading zeros: a word left at
// 9:05 on 3 January dates "1-3 9:5".
TEST(HeroFeature, ALeftWordCarriesItsLocalDate) {
    const std::time_t when = testsupport::LocalTime(2026, 1, 3, 9, 5);
    ASSERT_NE(when, static_cast<std::time_t>(-1));
    CLeaveWordList list;
    list.AddWord("Fay", "Hero", "", "see you", static_cast<std::uint32_t>(when), 6);
    const LeaveWordInfo* pWord = list.GetEntry(0);
    ASSERT_NE(pWord, nullptr);
    EXPECT_EQ(pWord->strDate, "1-3 9:5");
    EXPECT_EQ(pWord->dwTime, static_cast<std::uint32_t>(when));
}

TEST(HeroFeature, CardsAndOtherPlayersRecordsEmptyOnClear) {
    CCardManager cards;
    cards.AddCard(CARD_TYPE_COACH_GREETING);
    EXPECT_EQ(cards.GetCardAmount(), 1);
    EXPECT_EQ(cards.GetCardType(0), 10003);
    EXPECT_EQ(cards.GetCardType(1), 0);
    cards.Clear();
    EXPECT_EQ(cards.GetCardAmount(), 0);

    COtherItem items;
    // GetRecord makes the record on first use, while FindRecord just looks: 9 holds three values
    // and 8 stays null. The amount counts records, not values.
    items.GetRecord(9).assign(3, 7);
    EXPECT_EQ(items.GetAmount(), 1);
    ASSERT_NE(items.FindRecord(9), nullptr);
    EXPECT_EQ(items.FindRecord(9)->size(), 3u);
    EXPECT_EQ(items.FindRecord(8), nullptr);
    items.Clear();
    EXPECT_EQ(items.FindRecord(9), nullptr);
}

} // namespace
