// The ranking record (type 1151): pages of the flower and Phantling
// rankings, and the hero's own line in them.
#include "feature/FlowerRank.h"
#include "feature/PhantlingRank.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgRanking.h"
#include "role/Hero.h"

using namespace handlershared;

namespace {

// While the flower ranking is in this state, an own line is stored without any window command.
constexpr int STATE_ASKED = 0xFF;

// A page replaces the listed lines, while the other action stores only the hero's place. nRanking
// is zero or above: ranking 0 fills its own list through AddRecord, and higher ones go through
// AddOtherRecord.
void FlowerRanking(const CMsgRanking& msg, int nRanking) {
    CFlowerRank& rank = g_objHero.GetFlowerRank();
    char szLine[LINE_SIZE];
    if (msg.GetAction() == RANKACT_PAGE) {
        // Cleared first, because the lines below are appended and would otherwise follow those of
        // the previous page.
        rank.ClearList();
        rank.SetPageInfo(static_cast<std::uint32_t>(msg.GetPage2()),
                         static_cast<std::uint32_t>(msg.GetPage()));
        ForEachLine(msg, [&](const char* line) {
            if (nRanking == 0)
                rank.AddRecord(line);
            else
                rank.AddOtherRecord(line);
        });
        PostCmdToMainWnd(UICMD_FLOWER_RANK_REFRESH, 0);
        return;
    }
    msg.GetString(0, szLine, sizeof szLine);
    rank.SetPlace(nRanking, szLine);
    // The place is already stored here, so skipping the commands loses no data.
    if (rank.GetState() != STATE_ASKED) {
        PostCmdToMainWnd(UICMD_FLOWER_RANK_STATE, 0);
        PostCmdToMainWnd(UICMD_FLOWER_RANK_REFRESH, 0);
    }
}

void PhantlingRanking(const CMsgRanking& msg) {
    CPhantlingRank& rank = g_objHero.GetPhantlingRank();
    if (msg.GetAction() == RANKACT_PAGE) {
        rank.Reset();
        rank.SetHeader(static_cast<std::uint16_t>(msg.GetPage2()),
                       static_cast<std::uint16_t>(msg.GetPage()));
        rank.SetRankingId(msg.GetId());
        // An empty line is one the record did not hold whole.
        ForEachLine(msg, [&](const char* line) {
            if (line[0] != '\0')
                rank.AddRecord(line);
        });
    } else {
        // A line counts as the hero's only if it parses and its dwValue equals the queried value.
        // If several match, the last one is set last.
        ForEachLine(msg, [&](const char* line) {
            SPhantlingRankRecord record;
            if (line[0] != '\0' && CPhantlingRank::ReadLine(line, record) &&
                record.dwValue == rank.GetQueried())
                rank.SetHeroRecord(record);
        });
    }
    PostCmdToMainWnd(UICMD_PHANTLING_RANK_REFRESH, 0);
}

} // namespace

void HandleRanking(const CMsgRanking& msg) {
    // With other actions dropped here, both helpers can take whatever is not a page as the hero's
    // own line.
    if (msg.GetAction() != RANKACT_PAGE && msg.GetAction() != RANKACT_OWN)
        return;
    // Zero is a valid ranking, so only a negative result passes the id on to the phantling check.
    if (const int nRanking = CFlowerRank::RankingOf(msg.GetId()); nRanking >= 0)
        FlowerRanking(msg, nRanking);
    else if (CPhantlingRank::IsPhantlingRanking(msg.GetId()))
        PhantlingRanking(msg);
}
