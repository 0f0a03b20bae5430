/*
 * Tests the battle action record by itself: each test builds a local record, fills it by hand and
 * reads it back, so no battle, map or clock is set up. The record keeps target entries and join
 * entries in one ordered list, and an index counts both kinds. The checks therefore cover lookup
 * by index and by effect type, copying part of a record into another, and removal, including
 * indexes outside the list.
 */
#include "battle/BattleActionInfo.h"
#include "BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using playtest::Entry;

BattleJoinEntry Join(std::uint32_t idOwner, const char* pszName) {
    BattleJoinEntry j{};
    // The value-initialised record is all zeros and the copy stops one byte short of the field, so
    // the name stays terminated even when it is cut.
    j.idOwner = idOwner;
    // Names longer than the field are cut, as the record carries them.
    std::memcpy(j.szName, pszName, std::min(std::strlen(pszName), sizeof j.szName - 1));
    return j;
}

TEST(BattleActionInfo, NewRecordIsEmptyAndZero) {
    BattleActionInfo a;
    EXPECT_EQ(a.GetEntryAmount(), 0);
    EXPECT_EQ(a.nAction, 0u);
    EXPECT_EQ(a.bClosed, 0);
    EXPECT_EQ(a.nPhase, 0u);
    EXPECT_TRUE(a.strText.empty());
    EXPECT_EQ(a.GetEntry(0), nullptr);
    EXPECT_EQ(a.FindEntry(50), nullptr);
}

TEST(BattleActionInfo, FindEntryTakesTheFirstMatchAndFiltersByFighter) {
    BattleActionInfo a;
    a.AddEntry(Entry(1, 7, 50, 1));
    a.AddEntry(Entry(2, 7, 50, 2));
    a.AddEntry(Entry(2, 7, 50, 3));
    a.AddEntry(Entry(2, 8, 22, -40));
    EXPECT_EQ(a.FindEntry(50)->nValue, 1);
    // The type and id narrow the search: the first entry also has effect 50 and id 7, but its type
    // is 1, so the second one answers.
    EXPECT_EQ(a.FindEntry(50, 2, 7)->nValue, 2);
    EXPECT_EQ(a.FindEntry(50, 2, 9), nullptr);
    EXPECT_TRUE(a.HasEntry(22));
    EXPECT_FALSE(a.HasEntry(23));
    // Either effect type may match; 99 is absent, so the entry with 22 is found.
    EXPECT_EQ(a.FindEntryEither(22, 99)->idFighter, 8u);
    EXPECT_EQ(a.FindEntryWithValue(50, 3), a.GetEntry(2));
    EXPECT_EQ(a.FindEntryWithValue(50, 4), nullptr);
}

TEST(BattleActionInfo, JoinAndTargetEntriesAnswerOnlyForTheirKind) {
    BattleActionInfo a;
    a.nAction = 105;
    a.AddJoinEntry(Join(5, "Pip"));
    a.AddEntry(Entry(1, 5, 50));
    a.AddJoinEntry(Join(6, "0123456789012345678901234567890123456789"));
    ASSERT_EQ(a.GetEntryAmount(), 3);
    EXPECT_EQ(a.GetEntry(0), nullptr);
    EXPECT_EQ(a.GetEntry(2), nullptr);
    EXPECT_NE(a.GetEntry(1), nullptr);
    EXPECT_EQ(a.GetJoinEntry(1), nullptr);
    EXPECT_STREQ(a.GetJoinEntry(0)->szName, "Pip");
    // An over-long name ends inside its field.
    EXPECT_EQ(std::strlen(a.GetJoinEntry(2)->szName), sizeof(BattleJoinEntry::szName) - 1);
    // With three entries the valid indexes are 0 to 2, so 3 is the first one past the end.
    for (int bad : {-1, 3, 1000}) {
        EXPECT_EQ(a.GetEntry(bad), nullptr) << bad;
        EXPECT_EQ(a.GetJoinEntry(bad), nullptr) << bad;
    }
    // A join entry is never found by effect type, nor removed as a target.
    EXPECT_EQ(a.FindEntryEither(0, 50), a.GetEntry(1));
    // Index 0 holds a join entry, so the call leaves all three in place.
    a.RemoveEntry(0);
    EXPECT_EQ(a.GetEntryAmount(), 3);
}

TEST(BattleActionInfo, CopyToTakesFieldsAndTheChosenTargetEntries) {
    BattleActionInfo a;
    a.dwData = 9;
    a.idActor = 11;
    a.nActorType = 1;
    a.nAction = 99;
    a.idMagic = 1234;
    a.ucMagicLevel = 3;
    a.strText = "words";
    a.AddEntry(Entry(1, 1, 22, -1));
    a.AddJoinEntry(Join(1, "j"));
    a.AddEntry(Entry(1, 2, 22, -2));
    a.AddEntry(Entry(1, 3, 22, -3));

    struct Case {
        bool bAll;
        int nFirst, nLast;
        std::vector<int> values;
    };
    // The record holds -1, a join entry, -2 and -3 at indexes 0 to 3. Both ends of a range are
    // included and count the join entry's place, so 2..50 still begins with -2. Ends outside the
    // list are cut to it, a reversed range copies nothing, and bAll ignores the range.
    const Case cases[] = {
        {true, 0, 0, {-1, -2, -3}}, {false, 0, 0, {-1}},      {false, 3, 1, {}},
        {false, 1, 3, {-2, -3}},    {false, 2, 50, {-2, -3}}, {false, 10, 20, {}},
        {false, -5, 0, {-1}},
    };
    for (const Case& c : cases) {
        BattleActionInfo out;
        a.CopyTo(out, c.bAll, c.nFirst, c.nLast);
        EXPECT_EQ(out.dwData, 9u);
        EXPECT_EQ(out.idMagic, 1234u);
        EXPECT_EQ(out.ucMagicLevel, 3);
        EXPECT_EQ(out.strText, "words");
        std::vector<int> values;
        for (int i = 0; i < out.GetEntryAmount(); ++i)
            values.push_back(out.GetEntry(i)->nValue);
        EXPECT_EQ(values, c.values) << c.bAll << " " << c.nFirst << ".." << c.nLast;
    }
    // The copies are the copy's own: changing one leaves the original alone.
    BattleActionInfo out;
    a.CopyTo(out, true, 0, 0);
    out.GetEntry(0)->nValue = 77;
    EXPECT_EQ(a.GetEntry(0)->nValue, -1);
}

TEST(BattleActionInfo, MakeActorCopyKeepsTheFirstEntryForThePhantling) {
    BattleActionInfo a;
    a.idActor = 11;
    a.nActorType = 1;
    a.AddEntry(Entry(4, 30, 22, -5));
    a.AddEntry(Entry(4, 31, 22, -6));
    BattleActionInfo out;
    // An id of 0 leaves the output record untouched.
    a.MakeActorCopy(out, 0);
    EXPECT_EQ(out.idActor, 0u);
    EXPECT_EQ(out.GetEntryAmount(), 0);
    a.MakeActorCopy(out, 500);
    EXPECT_EQ(out.idActor, 500u);
    EXPECT_EQ(out.nActorType, 2u);
    ASSERT_EQ(out.GetEntryAmount(), 1);
    EXPECT_EQ(out.GetEntry(0)->idFighter, 30u);
}

TEST(BattleActionInfo, RemoveEntryMovesLaterEntriesUp) {
    BattleActionInfo a;
    a.AddEntry(Entry(1, 1, 22));
    // The amount is one past the last index; it and -1 are ignored.
    a.RemoveEntry(a.GetEntryAmount());
    a.RemoveEntry(-1);
    EXPECT_EQ(a.GetEntryAmount(), 1);
    a.RemoveEntry(0);
    EXPECT_EQ(a.GetEntryAmount(), 0);
    a.AddEntry(Entry(1, 1, 22));
    a.AddEntry(Entry(1, 2, 22));
    a.AddEntry(Entry(1, 3, 22));
    // Fighter 3 moves from index 2 to index 1.
    a.RemoveEntry(1);
    ASSERT_EQ(a.GetEntryAmount(), 2);
    EXPECT_EQ(a.GetEntry(1)->idFighter, 3u);
}

} // namespace
