/*
 * Checks records of raw bytes and the tables that hold them. A record is filled by chained puts at
 * byte offsets and read back the same way; a table finds it by number, name, pair or index and
 * hands out a pointer to it. The tables are shared by the process, so the table tests clear them
 * first and leave them empty. The Need lookups return what the Get ones do, but also write a
 * missing line to the trace.
 */
#include "roledata/RoleData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RoleRecord, FieldsAreLittleEndianAndReadsPastTheEndGiveZero) {
    CRoleRecord r;
    // The record grows as fields are put: the text field at 16 with 8 bytes makes it 24 long. Byte
    // 7 is never put and reads as zero.
    r.PutU32(0, 0x11223344).PutU16(4, 0xBEEF).PutU8(6, 7).PutU64(8, 0x0102030405060708ull);
    r.PutText(16, "phantling", 8);
    EXPECT_EQ(r.Size(), 24u);
    EXPECT_EQ(r.U32(0), 0x11223344u);
    EXPECT_EQ(r.U8(0), 0x44);
    EXPECT_EQ(r.U16(4), 0xBEEF);
    // Bytes 4 to 7 are EF BE 07 00, lowest first, which gives 0x0007BEEF across three separate
    // puts.
    EXPECT_EQ(r.I32(4), 0x0007BEEF);
    EXPECT_EQ(r.U64(8), 0x0102030405060708ull);
    EXPECT_EQ(r.Text(16, 8), "phantli") << "cut to the field and terminated";
    // Bytes 22 and 23 exist, but 24 and 25 do not; the whole read gives 0 rather than a value made
    // of the part that is there.
    EXPECT_EQ(r.U32(22), 0u) << "a field that does not fit reads 0";
    EXPECT_EQ(r.U8(24), 0);
    EXPECT_EQ(r.Text(30, 4), "");
    // The length is trimmed to the record, and the text ends at the zero in byte 23, leaving bytes
    // 20 to 22.
    EXPECT_EQ(r.Text(20, 100), "tli");

    CRoleRecord full(4);
    // Four letters fill the field, so the last one gives way to the closing zero.
    full.PutText(0, "abcd", 4);
    EXPECT_EQ(full.Text(0, 4), "abc");
    CRoleRecord raw(4);
    for (int i = 0; i < 4; ++i)
        raw.PutU8(static_cast<std::size_t>(i), 'x');
    EXPECT_EQ(raw.Text(0, 64), "xxxx") << "an unterminated text stops at the record's end";
    raw.PutU32(std::size_t(1) << 20, 1);
    EXPECT_EQ(raw.Size(), 4u) << "a put far outside any record layout is ignored";
}

TEST(RoleData, TablesAnswerByKeyNameAndIndexAndKeepRecordAddresses) {
    IRoleData* rd = RoleDataQuery();
    rd->Clear();
    EXPECT_EQ(rd->GetRecord(ROLETABLE_TITLE, 1), nullptr);
    EXPECT_EQ(rd->GetRecordAmount(ROLETABLE_TITLE), 0);
    // Key 5 goes in before key 2 on purpose: the index follows the order of insertion, not the
    // key, so index 1 is "Squire".
    rd->SetRecord(ROLETABLE_TITLE, 5, CRoleRecord().PutText(0, "Knight", 16));
    rd->SetRecord(ROLETABLE_TITLE, 2, CRoleRecord().PutText(0, "Squire", 16));
    rd->SetRecordByName(ROLETABLE_NPC, "Old Man", CRoleRecord().PutU16(4, 3));
    rd->SetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(1001, 3), CRoleRecord().PutU32(0, 77));

    const CRoleRecord* knight = rd->GetRecord(ROLETABLE_TITLE, 5);
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->Text(0, 16), "Knight");
    EXPECT_EQ(rd->GetRecordAmount(ROLETABLE_TITLE), 2);
    EXPECT_EQ(rd->GetRecordByIndex(ROLETABLE_TITLE, 1)->Text(0, 16), "Squire");
    EXPECT_EQ(rd->GetRecordByIndex(ROLETABLE_TITLE, 2), nullptr);
    EXPECT_EQ(rd->GetRecordByIndex(ROLETABLE_TITLE, -1), nullptr);
    EXPECT_EQ(rd->GetRecordByName(ROLETABLE_NPC, "Old Man")->U16(4), 3);
    EXPECT_EQ(rd->GetRecordByName(ROLETABLE_NPC, nullptr), nullptr);
    EXPECT_EQ(rd->GetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(1001, 3))->U32(0), 77u);
    EXPECT_EQ(rd->GetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(1001, 4)), nullptr);

    // A hundred more records make the table grow while the pointer to key 5 is held. Callers keep
    // such pointers, so growth must not move a record, and setting an existing key must overwrite
    // it in place.
    for (int i = 0; i < 100; ++i)
        rd->SetRecord(ROLETABLE_TITLE, 1000 + i, CRoleRecord(8));
    rd->SetRecord(ROLETABLE_TITLE, 5, CRoleRecord().PutText(0, "Lord", 16));
    EXPECT_EQ(rd->GetRecord(ROLETABLE_TITLE, 5), knight) << "a held record stays in place";
    EXPECT_EQ(knight->Text(0, 16), "Lord");
    EXPECT_EQ(rd->GetRecordByIndex(ROLETABLE_TITLE, 0), knight) << "and keeps its index";

    EXPECT_EQ(rd->IsLocalMode(), 0);
    rd->SetLocalMode(true);
    EXPECT_EQ(rd->IsLocalMode(), 1);

    IRoleDataEx* ex = RoleDataExQuery();
    EXPECT_NE(static_cast<IRoleData*>(ex), rd) << "the extended data has tables of its own";
    EXPECT_EQ(ex->GetRecord(ROLETABLE_TITLE, 5), nullptr);

    // Destroying drops the records and the local mode together. The pointers taken above are not
    // used after this; the next query starts with empty tables.
    RoleDataDestroy();
    EXPECT_EQ(RoleDataQuery()->GetRecordAmount(ROLETABLE_TITLE), 0);
    EXPECT_EQ(RoleDataQuery()->IsLocalMode(), 0);
    RoleDataDestroy();
}

// A lookup a step cannot act without names the missing line once per key;
// a probe stays silent, and a found line says nothing.
TEST(RoleData, ANeededLineThatIsMissingIsToldOncePerKey) {
    IRoleData* rd = RoleDataQuery();
    rd->Clear();
    testsupport::TraceCapture trace;
    rd->SetRecord(ROLETABLE_TITLE, 5, CRoleRecord().PutText(0, "Knight", 16));
    rd->SetRecordByName(ROLETABLE_NPC, "Smith", CRoleRecord(8));
    EXPECT_NE(rd->NeedRecord(ROLETABLE_TITLE, 5, "title", "the tip"), nullptr);
    EXPECT_NE(rd->NeedRecordByName(ROLETABLE_NPC, "Smith", "npcname", "the talk"), nullptr);
    // This probe must not use up the one message for key 6: the first case below still expects it.
    EXPECT_EQ(rd->GetRecord(ROLETABLE_TITLE, 6), nullptr);
    EXPECT_EQ(trace.Text(), "") << "a line found, or a probe, says nothing";

    // Each lambda captures nothing, so it converts to a plain function pointer and takes the
    // tables as its argument.
    const struct {
        const CRoleRecord* (*ask)(IRoleData*);
        const char* pszLine;
    } cases[] = {
        {[](IRoleData* r) { return r->NeedRecord(ROLETABLE_TITLE, 6, "title", "the tip"); },
         "role data: no title line for 6 (the tip)\n"},
        {[](IRoleData* r) {
             return r->NeedPair(ROLETABLE_MAGIC_TYPE, 1001, 3, "magic", "the skill list");
         },
         "role data: no magic line for 1001 3 (the skill list)\n"},
        {[](IRoleData* r) {
             return r->NeedRecordByName(ROLETABLE_NPC, "Tailor", "npcname", "the talk");
         },
         "role data: no npcname line for Tailor (the talk)\n"},
        {[](IRoleData* r) {
             // The last argument replaces the key in the message only: the lookup uses 112_1101_5,
             // the trace shows 112 1101 5.
             return r->NeedRecordByName(ROLETABLE_APPOINT_RANK, "112_1101_5", "postrank", "board",
                                        "112 1101 5");
         },
         "role data: no postrank line for 112 1101 5 (board)\n"},
    };
    for (const auto& c : cases) {
        // Cleared before both calls, so the comparison fails if the first is silent or the second
        // speaks.
        trace.Clear();
        EXPECT_EQ(c.ask(rd), nullptr);
        EXPECT_EQ(c.ask(rd), nullptr);
        EXPECT_EQ(trace.Text(), c.pszLine) << "once, however often it is asked";
    }
    // The same key in another table is another line.
    trace.Clear();
    EXPECT_EQ(rd->NeedRecord(ROLETABLE_RECORD_TITLE, 6, "recordtitle", "the tip"), nullptr);
    EXPECT_EQ(trace.Text(), "role data: no recordtitle line for 6 (the tip)\n");
    // Once the table is filled again a miss is told again.
    rd->Clear();
    trace.Clear();
    // Key 6 was already told in the first case, so this message appears only because Clear also
    // forgets which misses were told.
    EXPECT_EQ(rd->NeedRecord(ROLETABLE_TITLE, 6, "title", "the tip"), nullptr);
    EXPECT_EQ(trace.Text(), "role data: no title line for 6 (the tip)\n");
    rd->Clear();
}

} // namespace
