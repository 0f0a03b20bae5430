// Zoom-map marks (types 1171 and 1172) through the network into the hero's
// mark set.
#include "RecordDeliverySupport.h"

#include "feature/MapMarkSet.h"
#include "network/msg/MsgMapMemberInfo.h"
#include "network/msg/MsgMapMembers.h"

#include <cstring>
#include <string>

namespace {

using namespace roletest;

class HandleMapMembers : public RecordDeliveryTest {
protected:
    struct Mark {
        OBJID id;
        int flag, x, y;
    };
    // An answer page; `count` overrides the entry count.
    static peer::Bytes Page(int kind, std::uint32_t value, std::initializer_list<Mark> marks,
                            int count = -1) {
        peer::Bytes p(MAPMEMBERS_ANSWER_HEAD - 4 + marks.size() * sizeof(SMapMemberEntry), 0);
        p[offsetof(SMsgMapMembers, ucAction) - 4] = static_cast<std::uint8_t>(kind);
        peer::Put<std::uint32_t>(p, offsetof(SMsgMapMembers, dwValue) - 4, value);
        peer::Put<std::uint32_t>(p, MAPMEMBERS_COUNT_OFFSET - 4,
                                 static_cast<std::uint32_t>(count < 0 ? marks.size() : count));
        std::size_t at = MAPMEMBERS_ANSWER_HEAD - 4;
        for (const Mark& m : marks) {
            peer::Put<std::uint32_t>(p, at, m.id);
            p[at + 4] = static_cast<std::uint8_t>(m.flag);
            peer::Put<std::uint16_t>(p, at + 6, static_cast<std::uint16_t>(m.x));
            peer::Put<std::uint16_t>(p, at + 8, static_cast<std::uint16_t>(m.y));
            at += sizeof(SMapMemberEntry);
        }
        return p;
    }
    static peer::Bytes Info(int kind,
                            std::initializer_list<std::pair<OBJID, std::string>> entries) {
        peer::Bytes p(
            sizeof(SMsgMapMemberInfoHead) - 4 + entries.size() * sizeof(SMapMemberInfoEntry), 0);
        p[0] = static_cast<std::uint8_t>(kind);
        p[1] = static_cast<std::uint8_t>(entries.size());
        std::size_t at = sizeof(SMsgMapMemberInfoHead) - 4;
        for (const auto& [id, name] : entries) {
            peer::Put<std::uint32_t>(p, at, id);
            // A name that fills its whole field, unterminated, is cut.
            std::memcpy(p.data() + at + 8, name.data(),
                        std::min(name.size(), MAPMEMBERINFO_NAME_SIZE));
            at += sizeof(SMapMemberInfoEntry);
        }
        return p;
    }
};

TEST_F(HandleMapMembers, PagesFillTheMarksAndTheFirstPageClearsThem) {
    CMapMarkSet& set = g_objHero.GetMapMarkSet();
    Deliver(_MSG_MAPMEMBERS, Page(0, 0, {{11, 1, 30, 40}, {12, 0, 31, 41}}));
    ASSERT_EQ(set.GetAmount(), 2);
    EXPECT_EQ(set.Find(11)->GetX(), 30);
    EXPECT_EQ(set.Find(11)->GetFlag(), 1);
    // A later page adds and moves.
    Deliver(_MSG_MAPMEMBERS, Page(0, 1, {{12, 2, 50, 60}, {13, 0, 1, 1}}));
    EXPECT_EQ(set.GetAmount(), 3);
    EXPECT_EQ(set.Find(12)->GetY(), 60);
    // Another request kind changes nothing.
    Deliver(_MSG_MAPMEMBERS, Page(1, 0, {{14, 0, 1, 1}}));
    EXPECT_EQ(set.GetAmount(), 3);
    // A count past the record reads what it holds; a first page clears.
    Deliver(_MSG_MAPMEMBERS, Page(0, 0, {{15, 0, 2, 2}}, 500));
    EXPECT_EQ(set.GetAmount(), 1);
    EXPECT_NE(set.Find(15), nullptr);
    // The count is 32 bits: 65537 is not one entry but more than the record
    // holds, which gives the two it does.
    Deliver(_MSG_MAPMEMBERS, Page(0, 0, {{17, 0, 2, 2}, {16, 0, 3, 3}}, 0x10001));
    EXPECT_EQ(set.GetAmount(), 2);
    // Kept in role id order whatever the order of the entries.
    EXPECT_EQ(set.GetMark(0)->GetId(), 16u);
    EXPECT_EQ(set.GetMark(1)->GetId(), 17u);
}

// The hit test takes the first mark, in role id order, drawn less than 4
// pixels off the point on both axes; a mark not drawn is never hit.
TEST(MapMarkHitTest, FindsTheFirstMarkLessThanFourPixelsOff) {
    struct Case {
        int x, y;
        bool bHit;
    };
    const Case cases[] = {{103, 97, true},   {97, 103, true},  {100, 100, true},
                          {104, 100, false}, {100, 96, false}, {96, 104, false}};
    for (const Case& c : cases) {
        CMapMarkSet set;
        set.Add(5)->SetZoomPos(c.x, c.y);
        EXPECT_EQ(set.HitTest(POINT{100, 100}) != nullptr, c.bHit) << c.x << "," << c.y;
    }
    CMapMarkSet set;
    set.Add(9)->SetZoomPos(101, 101);
    set.Add(3)->SetZoomPos(102, 102);
    set.Add(1); // never drawn
    ASSERT_NE(set.HitTest(POINT{100, 100}), nullptr);
    EXPECT_EQ(set.HitTest(POINT{100, 100})->GetId(), 3u);
    set.Find(3)->HideZoomPos();
    EXPECT_EQ(set.HitTest(POINT{100, 100})->GetId(), 9u);
}

TEST_F(HandleMapMembers, DetailsGoToTheMarkOfTheFirstEntry) {
    CMapMarkSet& set = g_objHero.GetMapMarkSet();
    set.Clear();
    CMapMark* pMark = set.Add(21);
    Deliver(_MSG_MAPMEMBERINFO, Info(0, {{21, "Marked"}, {22, std::string(40, 'x')}}));
    EXPECT_STREQ(pMark->GetName(), "Marked");
    ASSERT_EQ(pMark->GetDetails().size(), 1u);
    EXPECT_EQ(pMark->GetDetails()[0].id, 22u);
    EXPECT_EQ(pMark->GetDetails()[0].strName, std::string(MAPMEMBERINFO_NAME_SIZE - 1, 'x'));
    // A kind over 1, or a mark the set does not hold: nothing.
    Deliver(_MSG_MAPMEMBERINFO, Info(2, {{21, "Other"}}));
    Deliver(_MSG_MAPMEMBERINFO, Info(1, {{23, "Other"}, {21, "Other"}}));
    EXPECT_STREQ(pMark->GetName(), "Marked");
    EXPECT_EQ(set.GetAmount(), 1);
}

} // namespace
