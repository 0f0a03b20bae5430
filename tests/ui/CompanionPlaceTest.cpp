// A companion window beside its anchor: moved to its side keeping its size,
// and left alone while it is hidden or missing.
#include "ui/base/CompanionPlace.h"

#include "UiFixture.h"
#include "ui/base/MyYvDialog.h"

#include <gtest/gtest.h>

namespace {

// An anchor at 200,100 of 300 by 150 and a shown companion of 80 by 60.
class CompanionPlace : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        ShowFresh(anchor);
        ShowFresh(side);
        anchor.MoveWindow(200, 100, 300, 150);
        side.MoveWindow(7, 8, 80, 60);
    }
    CMyYvDialog anchor{301};
    CMyYvDialog side{302};
};

RECT RectOf(const CYvBaseWindow& w) {
    RECT rc{};
    w.GetWindowRect(rc);
    return rc;
}

TEST_F(CompanionPlace, ShownCompanionStandsBesideTheAnchorKeepingItsSize) {
    struct SCase {
        bool bLeft;
        int nOverlap, nDrop;
        RECT expected;
    };
    const SCase cases[] = {
        {true, 10, 20, RECT{130, 120, 210, 180}},
        {false, 10, 20, RECT{490, 120, 570, 180}},
        {true, 0, 0, RECT{120, 100, 200, 160}},
        {false, -5, 3, RECT{505, 103, 585, 163}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bLeft << " " << c.nOverlap << " " << c.nDrop);
        const bool bMoved = c.bLeft ? uibase::PlaceLeftOf(anchor, &side, c.nOverlap, c.nDrop)
                                    : uibase::PlaceRightOf(anchor, &side, c.nOverlap, c.nDrop);
        EXPECT_TRUE(bMoved);
        const RECT rc = RectOf(side);
        EXPECT_EQ(rc.left, c.expected.left);
        EXPECT_EQ(rc.top, c.expected.top);
        EXPECT_EQ(rc.right, c.expected.right);
        EXPECT_EQ(rc.bottom, c.expected.bottom);
    }
    // The place is asked with both rectangles and the companion's size.
    const bool bMoved = uibase::PlaceCompanion(
        anchor, &side, [](const RECT& rcAnchor, const RECT& rcSide, int w, int h) {
            EXPECT_EQ(rcAnchor.left, 200);
            EXPECT_EQ(rcSide.left, 505);
            EXPECT_EQ(w, 80);
            EXPECT_EQ(h, 60);
            return POINT{rcAnchor.left, rcAnchor.bottom};
        });
    EXPECT_TRUE(bMoved);
    EXPECT_EQ(RectOf(side).left, 200);
    EXPECT_EQ(RectOf(side).top, 250);
}

TEST_F(CompanionPlace, HiddenOrMissingCompanionIsNotMoved) {
    side.ShowDialog(0);
    EXPECT_FALSE(uibase::PlaceLeftOf(anchor, &side, 10, 20));
    EXPECT_FALSE(uibase::PlaceRightOf(anchor, nullptr, 10, 20));
    EXPECT_EQ(RectOf(side).left, 7);
    EXPECT_EQ(RectOf(side).top, 8);
}

} // namespace
