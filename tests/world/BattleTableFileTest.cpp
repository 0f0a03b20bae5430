// The battle field's records the program ships: every row of the battle file
// loads, a camera path keeps its keys as the battle camera reads them, and a
// bad row is refused with its line while the rows around it still load.
#include "TableFileSupport.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Loads the shipped battle and battle motion files, then small files of good and bad rows, and
// checks the records LoadRoleDataFile leaves behind RoleDataExQuery. Records are read as raw bytes
// at fixed offsets, so a real is fetched as 32 bits and copied into a float unchanged; a numeric
// conversion would give a different value. The bad-row tests place one faulty row between two good
// ones and check that it left no record. ClearTables runs between loads whose results must not
// mix.
float RealAt(const CRoleRecord& r, std::size_t off) {
    const std::uint32_t bits = r.U32(off);
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

class BattleTableFile : public worldtest::TableFileTest {};

TEST_F(BattleTableFile, EveryShippedRowLoadsAndTheEntryPathKeepsItsKeys) {
    const auto path = testsupport::ShippedRoleData("battle.txt");
    // A fatal failure inside the helper returns from the helper alone; the macro makes it end this
    // test too, before the lookups below.
    ASSERT_NO_FATAL_FAILURE(LoadEveryRow(path, testsupport::CountRoleDataRows(path), 8));
    using namespace BattleFieldLayout;
    const CRoleRecord* pPath =
        RoleDataExQuery()->GetRecordByName(ROLETABLE_CAMERA_PATH, "EnterBattle");
    ASSERT_NE(pPath, nullptr);
    // A path is its keys laid end to end, so a field of the second key is found at PATH_KEY_SIZE
    // plus the field's offset.
    ASSERT_EQ(pPath->Size(), 2 * PATH_KEY_SIZE);
    EXPECT_EQ(pPath->I32(PATH_KEY_SIZE + KEY_TIME), 1200);
    EXPECT_FLOAT_EQ(RealAt(*pPath, KEY_FOV), 0.785398f);
    EXPECT_FLOAT_EQ(RealAt(*pPath, PATH_KEY_SIZE + KEY_EYE_X), -1348.28f);
    EXPECT_FLOAT_EQ(RealAt(*pPath, PATH_KEY_SIZE + KEY_EYE_Z), -680.83f);
    EXPECT_FLOAT_EQ(RealAt(*pPath, PATH_KEY_SIZE + KEY_EYE_Y), -527.93f);
    EXPECT_FLOAT_EQ(RealAt(*pPath, PATH_KEY_SIZE + KEY_LOOK_Y), -10.0f);
}

// A summon record's two parts come from two kinds of line, in either order:
// the battle's (bytes 0-99, summonappear) and the world's (summoneffect).
TEST_F(BattleTableFile, ASummonRecordKeepsBothItsPartsWhicheverLineComesFirst) {
    const std::string appear = "summonappear 1102 Fx_Appear 310 40 300 2 1203 1 50 320 0";
    const std::string effect = "summoneffect 1102 Fx_Ring - 1 0 Fx_Glow 0";
    // Whichever line comes second must add its part to the record the first one made, not replace
    // it.
    for (const bool bAppearFirst : {true, false}) {
        SCOPED_TRACE(bAppearFirst ? "appear first" : "effect first");
        // Otherwise the record from the first pass could satisfy the checks of the second.
        ClearTables();
        m_cwd.Write("summon.txt",
                    bAppearFirst ? appear + "\n" + effect + "\n" : effect + "\n" + appear + "\n");
        // The result counts rows, not records: both lines load, yet they fill the one record 1102.
        ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "summon.txt").string()), 2);
        const CRoleRecord* p = RoleDataExQuery()->GetRecord(ROLETABLE_SUMMON, 1102);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Text(0, 64), "Fx_Appear");
        // The numbers follow the 64-byte name as 32-bit integers in the row's order. The
        // companion's action is the eighth of them, so it lies at 64 + 7 * 4 = 92.
        EXPECT_EQ(p->I32(64), 310) << "the appear action";
        EXPECT_EQ(p->I32(68), 40) << "its delay";
        EXPECT_EQ(p->I32(72), 300) << "the activation delay";
        EXPECT_EQ(p->I32(76), 2);
        EXPECT_EQ(p->I32(80), 1203) << "the companion's type";
        EXPECT_EQ(p->I32(92), 320) << "the companion's action";
        EXPECT_EQ(p->Text(100, 64), "Fx_Ring") << "the world's part stays";
        EXPECT_EQ(p->Text(236, 64), "Fx_Glow");
    }
    // A wait longer than a minute would hold the battle's show: refused.
    ClearTables();
    // The 60001 stands where the first row above had 300, the activation delay, and is one
    // millisecond over the limit.
    LoadAroundBadRow("summon.txt", "summonappear 1 - 0 0 0 0 0 0 0 0 0",
                     "summonappear 2 - 0 0 60001 0 0 0 0 0 0",
                     "summonappear 3 - 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_SUMMON, 2), nullptr);
    EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_SUMMON, 1)->Text(0, 64), "");
}

TEST_F(BattleTableFile, ABadCameraPathIsRefusedWithItsLineAndTheOthersLoad) {
    // One key is eight numbers: the time, the field of view and six reals. The leading space lets
    // keys be appended to a name or to each other.
    const std::string key = " 0 0.7 1 2 3 4 5 6";
    std::string tooMany = "camerapath Long";
    // 33 keys are too many, and the whole row is refused, not cut down to the keys that would fit.
    for (int i = 0; i < 33; ++i)
        tooMany += key;
    for (const BadRow& c : {
             BadRow{"no key", "camerapath Bare"},
             BadRow{"a key cut short", "camerapath Cut 0 0.7 1 2 3 4 5"},
             BadRow{"a real that is no number", "camerapath Bad 0 0.7 1 2 x 4 5 6"},
             BadRow{"a real out of reach", "camerapath Far 0 0.7 1 2 1e9 4 5 6"},
             BadRow{"a negative time", "camerapath Early -5 0.7 1 2 3 4 5 6"},
             BadRow{"more keys than a path holds", tooMany.c_str()},
         }) {
        SCOPED_TRACE(c.what);
        ClearTables();
        LoadAroundBadRow("battle.txt", "camerapath First" + key, c.row,
                         "camerapath Last" + key + key);
        // Looking for all the bad names in each round also catches a path stored from the part of
        // a row that was read before the fault.
        for (const char* pszName : {"Bare", "Cut", "Bad", "Far", "Early", "Long"})
            EXPECT_EQ(RoleDataExQuery()->GetRecordByName(ROLETABLE_CAMERA_PATH, pszName), nullptr);
        EXPECT_NE(RoleDataExQuery()->GetRecordByName(ROLETABLE_CAMERA_PATH, "First"), nullptr);
        const CRoleRecord* pLast =
            RoleDataExQuery()->GetRecordByName(ROLETABLE_CAMERA_PATH, "Last");
        ASSERT_NE(pLast, nullptr);
        // The last row has two keys, so its size shows that loading resumed properly after the
        // refused row.
        EXPECT_EQ(pLast->Size(), 2 * BattleFieldLayout::PATH_KEY_SIZE);
    }
}

} // namespace

namespace {

class BattleMotionFile : public worldtest::TableFileTest {};

// The clock warps' lines keep their intervals under the key the warp builds
// from the fighter (mount, look, view value, action) in their table key's
// table; a bad one is refused with its line.
TEST_F(BattleMotionFile, EveryShippedRowLoadsAndAWarpKeepsItsIntervalsUnderItsKey) {
    const auto path = testsupport::ShippedRoleData("battlemotion.txt");
    ASSERT_NO_FATAL_FAILURE(LoadEveryRow(path, testsupport::CountRoleDataRows(path), 4));
    // Drops the shipped warps, so that the record found below can come only from the line written
    // here.
    ClearTables();
    m_cwd.Write("warps.txt", "clockwarp 2 7 15 3 330 100 300 400 500 500 50\n");
    ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "warps.txt").string()), 1);
    using namespace ClockWarpLayout;
    // The table key 2 picks the table. Mount 7, look 15, view 3 and action 330 pack in steps of
    // 1000 to 7015003330, which does not fit in 32 bits, hence the 7LL.
    const CRoleRecord* p = RoleDataExQuery()->GetRecord(
        TABLE_BASE + 2, static_cast<std::uint64_t>(((7LL * 1000 + 15) * 1000 + 3) * 1000 + 330));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->I32(COUNT), 2);
    // An interval is a start, an end and a time, four bytes each; this is the end of the first,
    // 100 300 400.
    EXPECT_EQ(p->I32(INTERVALS + 4), 300);
    // The time of the second interval, 500 500 50. Its start equals its end, which is accepted; an
    // end before the start is not.
    EXPECT_EQ(p->I32(INTERVALS + INTERVAL_SIZE + 8), 50);
}

TEST_F(BattleMotionFile, ABadClockWarpIsRefusedWithItsLineAndTheOthersLoad) {
    // Nine intervals are one row's worth too many. The bad rows use action 320 and the good ones
    // 310 and 330, so a bad row that slipped in could not hide by sharing a good row's key.
    std::string tooMany = "clockwarp 1 0 3 0 320";
    for (int i = 0; i < 9; ++i)
        tooMany += " 0 150 300";
    for (const BadRow& c : {
             BadRow{"no interval", "clockwarp 1 0 3 0 320"},
             BadRow{"a table key beyond the warps' tables", "clockwarp 10 0 3 0 320 0 150 300"},
             BadRow{"an interval cut short", "clockwarp 1 0 3 0 320 0 150"},
             BadRow{"an interval ending before it starts", "clockwarp 1 0 3 0 320 200 150 300"},
             BadRow{"an interval of no time", "clockwarp 1 0 3 0 320 0 150 0"},
             BadRow{"a look beyond 16 bits", "clockwarp 1 0 65536 0 320 0 150 300"},
             BadRow{"more intervals than a warp holds", tooMany.c_str()},
         }) {
        SCOPED_TRACE(c.what);
        ClearTables();
        LoadAroundBadRow("warps.txt", "clockwarp 1 0 3 0 310 0 150 300", c.row,
                         "clockwarp 2 0 3 0 330 0 100 400");
        // Apart from the one with table key 10, the bad rows aim at table 1, where a stored one
        // would raise this count to 2.
        EXPECT_EQ(RoleDataExQuery()->GetRecordAmount(ClockWarpLayout::TABLE_BASE + 1), 1);
        EXPECT_EQ(RoleDataExQuery()->GetRecordAmount(ClockWarpLayout::TABLE_BASE + 2), 1);
    }
}

} // namespace
