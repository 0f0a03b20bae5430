// The bytes of every request the client builds, pinned: a change in how the
// message classes build their records must leave what the server reads alone.
#include "NetTestSupport.h"

#include "network/msg/MsgAction.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgAwardStage.h"
#include "network/msg/MsgAwayTraining.h"
#include "network/msg/MsgBattle.h"
#include "network/msg/MsgBattleInvite.h"
#include "network/msg/MsgBooth.h"
#include "network/msg/MsgBoothRent.h"
#include "network/msg/MsgBrew.h"
#include "network/msg/MsgBulletin.h"
#include "network/msg/MsgCaptureCage.h"
#include "network/msg/MsgCoach.h"
#include "network/msg/MsgConnect.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgExpReturn.h"
#include "network/msg/MsgFamily.h"
#include "network/msg/MsgFightPower.h"
#include "network/msg/MsgFighterDetail.h"
#include "network/msg/MsgFighterInfo.h"
#include "network/msg/MsgFlower.h"
#include "network/msg/MsgFollowMove.h"
#include "network/msg/MsgFriend.h"
#include "network/msg/MsgFurnace.h"
#include "network/msg/MsgGem.h"
#include "network/msg/MsgInteract.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgItemUpgrade.h"
#include "network/msg/MsgLoginAccount.h"
#include "network/msg/MsgLoginAccountEx.h"
#include "network/msg/MsgLoginAccountSeeded.h"
#include "network/msg/MsgLuaTask.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgMapMemberInfo.h"
#include "network/msg/MsgMapMembers.h"
#include "network/msg/MsgMine.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgNobility.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgNpcInfo.h"
#include "network/msg/MsgObserve.h"
#include "network/msg/MsgPackage.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgPhantlingCare.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgPhantlingScore.h"
#include "network/msg/MsgPointReset.h"
#include "network/msg/MsgPublishBoard.h"
#include "network/msg/MsgRanking.h"
#include "network/msg/MsgRegister.h"
#include "network/msg/MsgReserveRefill.h"
#include "network/msg/MsgRewardTally.h"
#include "network/msg/MsgRideFly.h"
#include "network/msg/MsgRoleLink.h"
#include "network/msg/MsgSecurityCode.h"
#include "network/msg/MsgSkillLearn.h"
#include "network/msg/MsgSyndicate.h"
#include "network/msg/MsgTalk.h"
#include "network/msg/MsgTaskDialog.h"
#include "network/msg/MsgTaskTrack.h"
#include "network/msg/MsgTeacher.h"
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgTeamPos.h"
#include "network/msg/MsgTick.h"
#include "network/msg/MsgTip.h"
#include "network/msg/MsgTitle.h"
#include "network/msg/MsgTrade.h"
#include "network/msg/MsgTrainingGround.h"
#include "network/msg/MsgTrainingRole.h"
#include "network/msg/MsgWalk.h"
#include "network/msg/MsgWeaponMastery.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace nettest {
namespace {

using peer::Bytes;

// Writes bytes in the order they lie in memory, two lowercase digits each and no gaps, so byte n
// starts at digit 2n. The fixed cuts in the talk test rely on that. With n at zero the result is
// an empty string, which Built takes as the sign of an empty record.
std::string Hex(const char* p, std::size_t n) {
    std::string out;
    // Two digits and the terminating zero that snprintf writes after each of them.
    char two[3];
    for (std::size_t i = 0; i < n; ++i) {
        // Without the cast a byte such as 0xE1 could be negative as a char and be widened to
        // ffffffe1, of which the two-digit buffer would keep only "ff".
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(p[i]));
        out += two;
    }
    return out;
}

// A built record as hex up to its size field, or "dirty" when the buffer
// holds anything behind it.
std::string RecordHex(const CNetMsg& msg) {
    // The buffer is read directly and not through the record reader, so the bytes behind the
    // record can be looked at as well.
    const char* buf = msg.GetBuf();
    // Looks from the end of the record to the end of the buffer, which needs a size of at most
    // MAX_NETMSG_SIZE. For a record of size zero this covers the whole buffer, so an empty result
    // means that the size is zero and no byte is set.
    if (std::any_of(buf + msg.GetSize(), buf + MAX_NETMSG_SIZE, [](char c) { return c != 0; }))
        return "dirty";
    return Hex(buf, msg.GetSize());
}

// The record `create` builds in a fresh object of class M, or "refused" when
// it refuses and leaves the buffer empty.
template <class M, auto create> std::string Built() {
    // A new object per call, so no row can see bytes left by the one before. `create` is a lambda
    // without captures given as a template argument. That makes each Built a plain function, and
    // its address fits the pointer in the row.
    M msg;
    if (create(msg))
        return RecordHex(msg);
    // A refusal counts as plain "refused" only if the buffer is empty. Otherwise the text also
    // holds the leftover hex, or "dirty", and no longer equals what the row expects. This pins
    // that a Create which gives up halfway clears what it had already written.
    return RecordHex(msg).empty() ? "refused" : "refused, left " + RecordHex(msg);
}

// `build` runs only when the test walks the table, not when the table is set up. The host's hero
// id and the fixture's clock therefore already have their test values when a record is made.
// `bytes` is compared as text and is either the whole record in hex, header included, or the word
// "refused".
struct SRequestRow {
    const char* name;
    std::string (*build)();
    const char* bytes;
};

// The bytes within each id differ, so a swapped byte order shows: 0x11121314 must appear as
// 14131211. In the fusion list row the count 3 stands at offset 12 and the ids follow from 16.
// That record takes 40 bytes, while the exchange and feed rows of the same class take 32.
const std::uint32_t kIds[3] = {0x11121314, 0x21222324, 0x31323334};
// Two of the values need all 64 bits, so a gain cut to 32 bits would show. They lie at offsets 8,
// 16 and 24 of the reward tally, low byte first: 0807060504030201, then 9 with seven zero bytes,
// then 1000f0e0d0c0b0a0.
const std::uint64_t kGains[3] = {0x0102030405060708ull, 9, 0xA0B0C0D0E0F00010ull};
// The second field is 1 in one entry and 0 in the other, so the entries cannot be swapped
// unnoticed. In the reward tally the first id is at offset 36 with its 1 at 40, and the second id
// is at 44 with its 0 at 48.
const SRewardTallyReward kRewards[2] = {{0x51525354, 1, {}}, {0x61626364, 0, {}}};
// Appears as 74737271 followed by 7675, the second value being 16 bits wide. It sits far behind
// the two rewards with zeros between, so the extras have a fixed place that does not move up when
// few rewards are given.
const SRewardTallyExtra kExtras[1] = {{0x71727374, 0x7576, {}}};
// Seven different values show the order in the record, which is not the order of the array. From
// offset 12 the point reset row reads 1, 7, 2, 3, 4, 5, 6 in 16 bits each: the last element comes
// directly after the first. A plain copy of the array would fail this row.
const std::uint16_t kPoints[7] = {1, 2, 3, 4, 5, 6, 7};
// Copied as raw bytes without a length: in the full connect row they fill offsets 16 to 21, behind
// the two letters "en". Two zero bytes follow, and 0xB3 starts at offset 24.
const std::uint8_t kAdapter[6] = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
// The zero in the middle is on purpose. This password is a block of fixed length and not a text,
// and a string copy would stop at the zero and lose 0xE5. The row must show e1e2e300e5, and the
// bytes not listed here are zero.
const unsigned char kPassword32[32] = {0xE1, 0xE2, 0xE3, 0x00, 0xE5};
// The same check for the 16-byte block: d1d200d4 has to appear whole. In the seeded login row it
// starts at offset 20, behind the 4-byte header and the 16 bytes kept for the account.
const unsigned char kPassword16[16] = {0xD1, 0xD2, 0x00, 0xD4};

// Each row builds one request with values that set every byte it writes.
const SRequestRow kRequests[] = {
    {"auction opt",
     Built<CMsgAuctionOpt,
           [](auto& m) { return m.Create(0x1A, 0x01020304, 0x05060708, 0x090A0B0C); }>,
     "1f0090041a0000000403020100000000080706050c0b0a0900000000000000"},
    {"auction income", Built<CMsgAuctionIncome, [](auto& m) { return m.Create(0x0102); }>,
     "0f0092040201000000000000000000"},
    {"new auction",
     Built<CMsgNewAuction,
           [](auto& m) { return m.Create(0x1B, 0x11121314, 0x21222324, 0x31323334); }>,
     "570097041b00000000000000141312110000000000000000242322213433323100000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000"},
    {"query other", Built<CMsgQueryOther, [](auto& m) { return m.Create(0x0304, 0x41424344); }>,
     "0c008d040403000044434241"},
    {"action",
     Built<CMsgAction, [](auto& m) { return m.Create(0x1111, 10, 20, 3, 0x1234, 0xABCDEF01u); }>,
     "2400f20320a10700111100000000000001efcdab0a001400030000000000000034120000"},
    {"action to",
     Built<CMsgAction,
           [](auto& m) { return m.Create(0x1111, 10, 20, 3, 0x1234, 300, 400, 0x55, 0x66, 0x77); }>,
     "2400f2035500000011110000770000002c0190010a001400030000006600000034120000"},
    {"action bare", Built<CMsgAction, [](auto& m) { return m.Create(0x4321); }>,
     "2400f20320a1070000000000000000000000000000000000000000000000000021430000"},
    {"award stage", Built<CMsgAwardStage, [](auto& m) { return m.Create(0x2222, 5, 31, 32); }>,
     "1c001908050000002222000020a107001f0000002000000000000000"},
    {"away training", Built<CMsgAwayTraining, [](auto& m) { return m.Create(0x3A); }>,
     "0c000c083a00000000000000"},
    {"battle", Built<CMsgBattle, [](auto& m) { return m.Create(7, 0x0102, 0x3333, 2); }>,
     "2c00100407000000333300000200000002010000000000000000000000000000000000000000000000000000"},
    {"battle command",
     Built<CMsgBattleCommand,
           [](auto& m) { return m.Create(9, 257, 0x41, 1, 0x42, 2, 0x43, 0x44, 5); }>,
     "2c00110409000000010000004100000001000000420000000000000002000000430000004400000005000000"},
    {"battle command at cell",
     Built<CMsgBattleCommand,
           [](auto& m) { return m.CreateAtCell(9, 3, 0x41, 1, 12, 13, 0x43, 0x44, 5); }>,
     "2c001104090000000300000041000000010000000c0000000d000000ffffffff430000004400000005000000"},
    {"battle card", Built<CMsgBattleCard, [](auto& m) { return m.Create(0x0304, 0x4444, 0x4546); }>,
     "1c001904040300004444000000000000000000000000000046450000"},
    {"battle invite",
     Built<CMsgBattleInvite, [](auto& m) { return m.Create(3, 0x5556, 0x5758, 0x595A); }>,
     "140086040300000056550000585700005a590000"},
    {"booth",
     Built<CMsgBooth,
           [](auto& m) {
               // The record is 47 bytes long (2f00). The arguments follow the header in 32-bit
               // steps up to 0x63 at offset 16, then comes a zero word, and 0x64656667 starts at
               // 24. The last value, 0x6A6B, is at offset 40.
               return m.Create(4, 0x61, 0x62, 0x63, 0x64656667, 0x68, 0x69, 1, 0x6A6B);
           }>,
     "2f006c040400000061000000620000006300000000000000676665646800000069000000010000006b6a000000000"
     "0"},
    {"booth rent",
     Built<CMsgBoothRent, [](auto& m) { return m.Create(0x71, 2, 1, 0x0102030405060708ull); }>,
     "180082047100000002010000000000000807060504030201"},
    {"brew bare", Built<CMsgBrew, [](auto& m) { return m.Create(3, 0x81); }>,
     "1400230503000000810000000000000000000000"},
    {"brew list",
     Built<CMsgBrew,
           [](auto& m) {
               // The two lists are joined pair by pair into texts. {5, 6} and {7, 8} become "5 7"
               // and "6 8", so the row shows the count 02, then 03 352037 and 03 362038, each text
               // behind its length. With the 16 bytes in front and 3 zero bytes at the end this
               // makes 28, or 1c.
               return m.Create(3, 0x81, 0x82, {5, 6}, {7, 8});
           }>,
     "1c002305030000008100000082000000020335203703362038000000"},
    {"brew list refused",
     Built<CMsgBrew,
           [](auto& m) {
               // The second list is one short, so 6 has no partner. The request is refused as a
               // whole; it is not built from the one complete pair.
               return m.Create(3, 0x81, 0x82, {5, 6}, {7});
           }>,
     "refused"},
    {"bulletin", Built<CMsgBulletin, [](auto& m) { return m.Create(2, 3, 4, "news"); }>,
     "0f005704020004000301046e657773"},
    {"bulletin bare", Built<CMsgBulletin, [](auto& m) { return m.Create(2, 3, 4, nullptr); }>,
     "0a005704020004000300"},
    {"capture cage", Built<CMsgCaptureCage, [](auto& m) { return m.Create(5, 0x9192); }>,
     "28001408050000000000000092910000000000000000000000000000000000000000000000000000"},
    {"capture cage page", Built<CMsgCaptureCage, [](auto& m) { return m.CreatePage(5, 3); }>,
     "28001408050300000000000000000000000000000000000000000000000000000000000000000000"},
    {"coach", Built<CMsgCoach, [](auto& m) { return m.Create(6, 0xA1, 0xA2); }>,
     "1800100806000000a1000000a20000000000000000000000"},
    {"connect text", Built<CMsgConnect, [](auto& m) { return m.Create(0xB1, 0xB2, "hello"); }>,
     "1c001c04b1000000b200000068656c6c6f0000000000000000000000"},
    {"connect full",
     Built<CMsgConnect, [](auto& m) { return m.Create(0xB1, 0xB2, 0x0B0C, "en", kAdapter, 0xB3); }>,
     "1c001c04b1000000b20000000c0b656ea1a2a3a4a5a60000b3000000"},
    {"connect version",
     Built<CMsgConnect, [](auto& m) { return m.Create(0xB1, 0xB2, std::uint16_t{0x0B0C}); }>,
     "1c001c04b1000000b20000000c0b0000000000000000000000000000"},
    {"double exp", Built<CMsgDoubleExp, [](auto& m) { return m.Create(2, 0xC1); }>,
     "1000810402000000c100000000000000"},
    {"exp ball", Built<CMsgExpBall, [](auto& m) { return m.Create(0xC2, 3, 0xC3); }>,
     "14000708c200000003000000c300000000000000"},
    {"exp return", Built<CMsgExpReturn, [](auto& m) { return m.Create(4, 0x0506, 0xC4, 0xC5); }>,
     "1000210804000605c4000000c5000000"},
    {"family bare", Built<CMsgFamily, [](auto& m) { return m.Create(std::uint16_t{7}, 0xD1); }>,
     "4800200507000000d1000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000"},
    {"family text",
     Built<CMsgFamily, [](auto& m) { return m.Create(std::uint16_t{7}, 0xD1, "kin"); }>,
     "4c00200507000000d10000000000000001036b696e000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000"},
    {"family no text",
     Built<CMsgFamily, [](auto& m) { return m.Create(std::uint16_t{7}, 0xD1, nullptr); }>,
     "refused"},
    {"fight power", Built<CMsgFightPower, [](auto& m) { return m.Create(8, 0xD2, 0xD3); }>,
     "1400250508000000d2000000d300000000000000"},
    {"fighter detail", Built<CMsgFighterDetail, [](auto& m) { return m.Create(9, 0xD4, 0xD5); }>,
     "2000170809000000d4000000d500000000000000000000000000000000000000"},
    {"flower", Built<CMsgFlower, [](auto& m) { return m.Create(2, 0xD6, "rose"); }>,
     "15007e0402000000d60000000104726f7365000000"},
    {"flower bare", Built<CMsgFlower, [](auto& m) { return m.Create(2, 0xD6, nullptr); }>,
     "0f007e0402000000d6000000000000"},
    {"follow jump",
     Built<CMsgFollowMove, [](auto& m) { return m.Create(FOLLOWMOVE_JUMP, 0xE1, 40, 41); }>,
     "1c00180801000000e100000020a10700280000002900000000000000"},
    {"follow step",
     Built<CMsgFollowMove, [](auto& m) { return m.Create(FOLLOWMOVE_RUNSTEP, 0xE1, 6); }>,
     "1c00180800000000e100000020a10700000000000000000006000000"},
    {"friend", Built<CMsgFriend, [](auto& m) { return m.Create(3, 0xE2, "pal"); }>,
     "5400fb0303000000e200000000000000000070616c000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000"},
    {"furnace",
     Built<CMsgFurnace,
           [](auto& m) {
               // The texts are packed without padding: the count 02 at offset 12, then 01 61 and
               // 02 6263. 12 + 1 + 2 + 3 gives 18 bytes, the 1200 at the start. The empty list in
               // the next row keeps its count byte of zero and so takes 13.
               return m.Create(4, 0xE3, {"a", "bc"});
           }>,
     "1200260804000000e3000000020161026263"},
    {"furnace empty",
     Built<CMsgFurnace, [](auto& m) { return m.Create(4, 0xE3, std::vector<std::string>{}); }>,
     "0d00260804000000e300000000"},
    {"furnace too long",
     Built<CMsgFurnace,
           [](auto& m) {
               // Each text fits a one-byte length, so it is the total that is refused: five times
               // 251 bytes with their lengths, plus the 13 in front, is 1268, and a record may
               // have at most 1024.
               return m.Create(4, 0xE3, std::vector<std::string>(5, std::string(250, 'f')));
           }>,
     "refused"},
    {"gem", Built<CMsgGem, [](auto& m) { return m.Create(0xE4, 0xE5, 0xE6, 2, 0x0708); }>,
     "14000304e4000000e5000000e600000002000807"},
    {"interact",
     Built<CMsgInteract, [](auto& m) { return m.Create(3, 0xF1, 0xF2, 50, 51, 0x01020304u); }>,
     "1c00fe0320a10700f1000000f2000000320033000300000004030201"},
    {"interact parts",
     Built<CMsgInteract, [](auto& m) { return m.Create(3, 0xF1, 0, 50, 51, 0x0102, 0x0304); }>,
     "1c00fe0320a10700f100000000000000320033000300000002010403"},
    {"item", Built<CMsgItem, [](auto& m) { return m.Create(0xF3, 0xF4, 5); }>,
     "2000f103f3000000010000005d5c5b5af4000000000000000500000020a10700"},
    {"item values", Built<CMsgItem, [](auto& m) { return m.Create(0xF3, 0xF5, 0xF6, 0xF4, 5); }>,
     "2000f103f3000000f5000000f6000000f4000000000000000500000020a10700"},
    {"item upgrade", Built<CMsgItemUpgrade, [](auto& m) { return m.Create(6, 0xF7, 0xF8); }>,
     "1000040406000000f7000000f8000000"},
    {"login", Built<CMsgLoginAccount, [](auto& m) { return m.Create("acct", "pw", "srv"); }>,
     "940024046163637400000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000070770000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000737276000000000"
     "00000000000000000"},
    {"login ex",
     Built<CMsgLoginAccountEx,
           [](auto& m) { return m.Create(0x0A0B, "acct", kPassword32, "srv", "res"); }>,
     "880043040b0a00006163637400000000000000000000000000000000000000000000000000000000e1e2e300e5000"
     "000000000000000000000000000000000000000000000000000737276000000000000000000000000000000000000"
     "00000000000000000000007265730000000000000000000000000000000000000000000000000000000000"},
    {"login seeded",
     Built<CMsgLoginAccountSeeded, [](auto& m) { return m.Create("acct", kPassword16, "srv"); }>,
     "34001b0461636374000000000000000000000000d1d200d4000000000000000000000000737276000000000000000"
     "00000000000"},
    {"map item",
     Built<CMsgMapItem, [](auto& m) { return m.Create(0x101, MAPITEM_KIND_WIDE, 60, 61, 2); }>,
     "1c004d040101000000000000000000003c003d000200400000000000"},
    {"map member info", Built<CMsgMapMemberInfo, [](auto& m) { return m.Create(3, 0x102); }>,
     "300094040301000002010000000000000000000000000000000000000000000000000000000000000000000000000"
     "000"},
    {"map members",
     Built<CMsgMapMembers, [](auto& m) { return m.Create(std::uint8_t{4}, 0x103u); }>,
     "240093040000000000000000040000000301000000000000000000000000000000000000"},
    {"map members cell",
     Built<CMsgMapMembers, [](auto& m) { return m.Create(std::uint8_t{4}, 70, 71); }>,
     "240093040000000046004700040000000000000000000000000000000000000000000000"},
    {"mine",
     Built<CMsgMine, [](auto& m) { return m.Create(std::uint8_t{5}, 0x104, 0x105, 0x106); }>,
     "18001c080500000004010000050100000601000000000000"},
    {"name", Built<CMsgName, [](auto& m) { return m.Create(std::uint8_t{6}, "nm", 0x107); }>,
     "1300f70300000000070100000601026e6d0000"},
    {"name bare",
     Built<CMsgName, [](auto& m) { return m.Create(std::uint8_t{6}, nullptr, 0x107); }>,
     "1000f703000000000701000006000000"},
    {"name too long",
     Built<CMsgName,
           [](auto& m) { return m.Create(std::uint8_t{6}, std::string(256, 'n').c_str(), 0x107); }>,
     "refused"},
    {"nobility", Built<CMsgNobility, [](auto& m) { return m.Create(7, 0x108u); }>,
     "2000b30407000000080100000000000000000000000000000000000000000000"},
    {"nobility amount", Built<CMsgNobility, [](auto& m) { return m.Create(7, 0x109, 0x10A, 1); }>,
     "2000b304070000000000010000000000090100000a0100000000000000000000"},
    {"nobility page", Built<CMsgNobility, [](auto& m) { return m.CreatePage(7, 3); }>,
     "2000b30407000000030300000000000000000000000000000000000000000000"},
    {"npc", Built<CMsgNpc, [](auto& m) { return m.Create(8, 0x10B, 0x10Cu, 9); }>,
     "1000ef070b0100000c01000008000900"},
    {"npc info", Built<CMsgNpcInfo, [](auto& m) { return m.Create(80, 81, 0x10D); }>,
     "4800ee0700000000500051000d0100000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000"},
    {"observe", Built<CMsgObserve, [](auto& m) { return m.Create(9, 0x10E, 0x10F); }>,
     "40008c040e010000090000000f0100000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000"},
    {"package", Built<CMsgPackage, [](auto& m) { return m.Create(2, 3, 0x110, 0x111); }>,
     "28004e04100100000203000011010000000000000000000000000000000000000000000000000000"},
    {"phantling action",
     Built<CMsgPhantlingAction, [](auto& m) { return m.Create(0x112, 0x113u, 4); }>,
     "1400690412010000130100000400010000000000"},
    {"phantling bag",
     Built<CMsgPhantlingBag, [](auto& m) { return m.Create(5, 0x114, 0x115, 0x116); }>,
     "180023080500000014010000150100000000000016010000"},
    {"fusion list", Built<CMsgPhantlingFusion, [](auto& m) { return m.CreateTransform(kIds, 3); }>,
     "28001f05000000000000000003000000141312112423222134333231000000000000000000000000"},
    {"fusion exchange",
     Built<CMsgPhantlingFusion, [](auto& m) { return m.CreateExchange(1, 2, 0x0304); }>,
     "20001f0501000000000000000102040300000000000000000000000000000000"},
    {"fusion feed", Built<CMsgPhantlingFusion, [](auto& m) { return m.CreateFeed(0x117, 6); }>,
     "20001f0502000000000000001701000006000000000000000000000000000000"},
    {"phantling refine",
     Built<CMsgPhantlingRefine, [](auto& m) { return m.Create(7, 0x118, 0x119); }>,
     "1300df05070000001801000019010000000000"},
    {"phantling growth", Built<CMsgPhantlingGrowth, [](auto& m) { return m.Create(8, 0x11A); }>,
     "1000b404080000001a01000000000000"},
    {"phantling rank", Built<CMsgPhantlingRank, [](auto& m) { return m.Create(9, 0x11B); }>,
     "18009604090000001b010000000000000000000000000000"},
    {"phantling query",
     Built<CMsgPhantlingQuery, [](auto& m) { return m.Create(2, 0x11C, 0x11D); }>,
     "10008a04020000001c0100001d010000"},
    {"exam start",
     Built<CMsgPhantlingScore, [](auto& m) { return m.Create(EXAMCODE_START, 0x11E, 3, 4); }>,
     "27008b041e01000001000304000000000000000000000000000000000000000000000000000000"},
    {"exam answer",
     Built<CMsgPhantlingScore, [](auto& m) { return m.Create(EXAMCODE_ANSWER, 0x11E, 2, 0x11F); }>,
     "27008b041e010000030200001f0100000000000000000000000000000000000000000000000000"},
    {"point reset",
     Built<CMsgPointReset,
           [](auto& m) { return m.Create(0x120, POINTRESET_HERO_ALLOC, 0x0102, kPoints); }>,
     "2000670420010000010002010100070002000300040005000600000000000000"},
    {"publish board",
     Built<CMsgPublishBoard, [](auto& m) { return m.Create(std::uint8_t{3}, 0x121, "ad"); }>,
     "13000208030000002101000001026164000000"},
    {"publish board bare",
     Built<CMsgPublishBoard, [](auto& m) { return m.Create(std::uint8_t{3}, 0x121, nullptr); }>,
     "0f0002080300000021010000000000"},
    {"ranking", Built<CMsgRanking, [](auto& m) { return m.Create(4, 0x122, 5, 1); }>,
     "28007f04040000002201000001000000050000000000000000000000000000000000000000000000"},
    {"register",
     Built<CMsgRegister,
           [](auto& m) {
               // The record does not follow the order of the arguments. The first three texts come
               // first, "t1" at offset 4 and "nm" at 20, then the numbers, and "pn" only after
               // them. The numbers show their widths: 23010000 is 32 bits, 02 and 03 are single
               // bytes, 0504 is 16 bits, and 24010000 and 25010000 are 32 bits again.
               return m.Create("t1", "nm", "t2", "pn", 0x123, 2, 3, 0x0405, 0x124, 0x125);
           }>,
     "7400e903743100000000000000000000000000006e6d0000000000000000000000000000000000000000000000000"
     "000000000007432000000000000000000000000000023010000020305042401000025010000706e00000000000000"
     "0000000000000000000000000000000000000000000000"},
    {"reserve refill", Built<CMsgReserveRefill, [](auto& m) { return m.Create(5, 0x126, 0x127); }>,
     "10002205050000002601000027010000"},
    {"reward tally",
     Built<CMsgRewardTally,
           [](auto& m) { return m.Create(2, 1, kGains, kRewards, 2, kExtras, 1); }>,
     "1401130402000000080706050403020109000000000000001000f0e0d0c0b0a002010100545352510100000064636"
     "261000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000007473727176750000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"},
    {"ride fly", Built<CMsgRideFly, [](auto& m) { return m.Create(3); }>,
     "10002008030000000000000000000000"},
    {"role link",
     Built<CMsgRoleLink, [](auto& m) { return m.Create(0x128, 0x129, std::uint16_t{0x0A0B}); }>,
     "1000340828010000290100000b0a0000"},
    {"security code", Built<CMsgSecurityCode, [](auto& m) { return m.Create(2, 0x12A, 1, 2, 3); }>,
     "10008904020000002a01000001020300"},
    {"skill learn", Built<CMsgSkillLearn, [](auto& m) { return m.Create(2, 0x12B); }>,
     "10000704020000002b01000000000000"},
    {"syndicate",
     Built<CMsgSyndicate, [](auto& m) { return m.Create(std::uint16_t{3}, 0x12C, "guild"); }>,
     "26005304030000002c01000000000000000000000000000001056775696c6400000000000000"},
    {"syndicate value",
     Built<CMsgSyndicate,
           [](auto& m) { return m.Create(std::uint16_t{3}, 0x12C, std::uint16_t{0x0506}); }>,
     "20005304030000002c0100000000000006050000000000000000000000000000"},
    {"syndicate bare",
     Built<CMsgSyndicate, [](auto& m) { return m.Create(std::uint16_t{3}, 0x12C); }>,
     "20005304030000002c0100000000000000000000000000000000000000000000"},
    {"syndicate empty text",
     Built<CMsgSyndicate, [](auto& m) { return m.Create(std::uint16_t{3}, 0x12C, ""); }>,
     "20005304030000002c0100000000000000000000000000000000000000000000"},
    {"task track", Built<CMsgTaskTrack, [](auto& m) { return m.Create(2, 0x12Du); }>,
     "1c006e04020001002d01000000000000000000000000000000000000"},
    {"task track list",
     Built<CMsgTaskTrack,
           [](auto& m) {
               // The count is taken from the list and written at offset 6, just before the first
               // id. Two ids make a record of 44 bytes (2c00), while the row with a single id has
               // the count 1 and 28 bytes.
               return m.Create(2, std::vector<std::uint32_t>{0x12E, 0x12F});
           }>,
     "2c006e04020002002e010000000000002f010000000000000000000000000000000000000000000000000000"},
    {"task dialog",
     Built<CMsgTaskDialog, [](auto& m) { return m.Create(5, "go", 0x01020304, 101); }>,
     "1b00f007040302016500000000000500000000000102676f000000"},
    {"task dialog bare",
     Built<CMsgTaskDialog, [](auto& m) { return m.Create(5, nullptr, 0x01020304, 101); }>,
     "1800f0070403020165000000000005000000000000000000"},
    {"script dialog",
     Built<CMsgLuaTask, [](auto& m) { return m.Create(6, "ok", 0x05060708, 101); }>,
     "2300b90b08070605650000000000060000000000000000000000000001026f6b000000"},
    {"teacher", Built<CMsgTeacher, [](auto& m) { return m.Create(3, 0x130, 0x131); }>,
     "14006b0403000000300100003101000000000000"},
    {"team", Built<CMsgTeam, [](auto& m) { return m.Create(0x132u, 4); }>,
     "1000ff03040000003201000000000000"},
    {"team values",
     Built<CMsgTeam,
           [](auto& m) { return m.Create(4, std::uint16_t{0x0102}, std::uint16_t{0x0304}); }>,
     "1000ff03040000005d5c5b5a02010403"},
    {"team pos step", Built<CMsgTeamPos, [](auto& m) { return m.Create(5, 0x133u); }>,
     "300016080000000020a10700330100000000000000000000050000000000000000000000000000000000000000000"
     "000"},
    {"team pos jump", Built<CMsgTeamPos, [](auto& m) { return m.Create(90, 91, 0x134u); }>,
     "300016080100000020a10700340100005a0000005b000000000000000000000000000000000000000000000000000"
     "000"},
    {"tip", Built<CMsgTip, [](auto& m) { return m.Create(6); }>, "06001f080600"},
    {"title", Built<CMsgTitle, [](auto& m) { return m.Create(0x135, 0x136, std::uint16_t{7}); }>,
     "14006a0435010000360100000700000000000000"},
    {"trade", Built<CMsgTrade, [](auto& m) { return m.Create(0x137, 8); }>,
     "180020040000000037010000000000000800000000000000"},
    {"training ground", Built<CMsgTrainingGround, [](auto& m) { return m.Create(2, 3, 0x138); }>,
     "240025080200000038010000000000000000000000000000000000000000000000030000"},
    {"training enter",
     Built<CMsgTrainingGround, [](auto& m) { return m.CreateEnter(0x139, 0x13A, 0x13B); }>,
     "240025080500000039010000000000003a0100003b010000000000000000000000000000"},
    {"training teleport",
     Built<CMsgTrainingGround, [](auto& m) { return m.CreateTeleport(0x13C, 0); }>,
     "2400250808000000000000003c0100000000000000000000000000000000000000000000"},
    {"training role", Built<CMsgTrainingRole, [](auto& m) { return m.Create(0x13D); }>,
     "340027083d01000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000"},
    {"walk", Built<CMsgWalk, [](auto& m) { return m.Create(0x13E, 5, 1); }>,
     "0c00ed033e01000005010000"},
    {"weapon mastery",
     Built<CMsgWeaponMastery,
           [](auto& m) { return m.Create(2, std::uint16_t{0x0304}, 0x13F, 0x140); }>,
     "17000104020004033f0100000000000040010000000000"},
};

// The fixture matters here although nothing is sent: it supplies the host that some requests ask
// for the hero, and the clock that others take their time from. That clock starts at 500000, which
// is 0x7A120 and stands as 20a10700 in rows such as "action" and "interact". A different start
// value in the fixture would change these rows.
class RequestBytes : public NetFixture {};

TEST_F(RequestBytes, EveryRequestKeepsItsBytes) {
    // Four different bytes again, to be found as 5d5c5b5a at offset 12 of the "item" row and at
    // offset 8 of "team values". It has to be set before the loop, since the records are built
    // inside it.
    m_host.heroId = 0x5A5B5C5D;
    // The check inside does not stop the test, so one run lists all the rows that changed, each by
    // its name.
    for (const SRequestRow& row : kRequests)
        EXPECT_EQ(row.build(), row.bytes) << row.name;
}

// A talk line carries the local clock's time at 12: pinned apart, the rest
// as bytes.
TEST_F(RequestBytes, ATalkLineKeepsItsBytes) {
    CMsgTalk line;
    // The texts are not stored in argument order: after the count 04 come "me", "you", "wave" and
    // then "hi", each behind its length. 24 bytes in front, 1 for the count, 3 + 4 + 5 + 3 for the
    // texts and 3 zero bytes make 43, or 2b.
    ASSERT_TRUE(line.Create("me", "you", "hi", "wave", 0x112233, 2000, 0x44, 0x55, 0x66));
    std::uint32_t time = 0;
    std::memcpy(&time, line.GetBuf() + 12, sizeof time);
    EXPECT_EQ(time, static_cast<std::uint32_t>(GetClockHhmm()));
    std::string hex = RecordHex(line);
    // A refused or dirty record gives a short string, and replacing at position 24 in that would
    // throw. Stopping here gives a readable failure instead.
    ASSERT_GT(hex.size(), 32u);
    // The time takes bytes 12 to 15, which are digits 24 to 31. Masking them with dashes of the
    // same length keeps the other digits in their places.
    hex.replace(24, 8, "--------");
    EXPECT_EQ(
        hex,
        "2b00ec0333221100d0074400--------660000005500000004026d6503796f750477617665026869000000");
    CMsgTalk bare;
    // A null text still takes its place: the count stays 4 and the text becomes a single length
    // byte of 00. The record is therefore shorter by the four letters of "wave", 39 bytes or 27.
    // The last argument is left out, and the value at offset 16 is then zero.
    ASSERT_TRUE(bare.Create("me", "you", "hi", nullptr, 0, 2000, 0, 0));
    hex = RecordHex(bare);
    ASSERT_GT(hex.size(), 32u);
    hex.replace(24, 8, "--------");
    EXPECT_EQ(hex,
              "2700ec0300000000d0070000--------000000000000000004026d6503796f7500026869000000");
    CMsgTalk refused;
    // A name of 32 characters is too long. The line is refused and not sent with a shortened name,
    // and the check below wants the buffer empty afterwards.
    EXPECT_FALSE(refused.Create(std::string(32, 'n').c_str(), "you", "hi", nullptr, 0, 2000, 0, 0));
    EXPECT_EQ(RecordHex(refused), "");
}

TEST_F(RequestBytes, TheTickAnswerKeepsTheReceivedRecordAroundItsChecks) {
    // Four bytes longer than the structure, and filled with 0x3C so that bytes carried over from
    // the received record can be told from those the answer writes.
    Bytes got(sizeof(SMsgTick) + 4, 0x3C);
    // The size field must state the real length, here 36 bytes, since the record is then read back
    // in as if it had been received.
    peer::Put<std::uint16_t>(got, 0, static_cast<std::uint16_t>(got.size()));
    peer::Put<std::uint16_t>(got, 2, _MSG_TICK);
    CMsgTick received;
    ASSERT_TRUE(received.Create(Raw(got), static_cast<unsigned>(got.size())));
    // Four small, different values, so that their order in the answer can be read off.
    const std::uint32_t filler[4] = {0x01, 0x02, 0x03, 0x04};
    CMsgTick answer;
    // The answer writes 0xAA at offset 8, the four fillers from 12 to 27 and 0xBB at 28. The 3c
    // bytes at offset 4 and the four behind the structure, from 32 on, come from the received
    // record, so the answer keeps its full 36 bytes (2400) and is not cut to the structure's 32.
    ASSERT_TRUE(answer.CreateAnswer(received, 0xAA, filler, 0xBB));
    EXPECT_EQ(RecordHex(answer),
              "2400f4033c3c3c3caa00000001000000020000000300000004000000bb0000003c3c3c3c");
}

} // namespace
} // namespace nettest
