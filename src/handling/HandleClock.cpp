// The game clock record (type 2063): day and night of the game world, with
// the cards its kinds bring, and the server's calendar time, whose new day
// clears the day's experience-return values.
#include "feature/CardManager.h"
#include "feature/GameClock.h"
#include "feature/Phantling.h"
#include "feature/ServerTime.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "time/TimeSource.h"

using namespace handlershared;

namespace {

constexpr int CARD_DAY = 10058;
constexpr int CARD_NIGHT = 10059;

void ServerTime(const CMsgGameClock& msg, const SMsgGameClock& rec) {
    if (CServerTime* pTime = g_objHero.GetServerTime())
        pTime->Set(msg.GetYear(), rec.ucCalendar2, rec.ucCalendar3, rec.ucCalendar4, rec.ucHour,
                   msg.GetMinute(), msg.GetSecond());
    // Hour 0 counts as the new day, so every server time record that arrives within that hour
    // clears the values again; other hours only set the time.
    if (rec.ucHour != 0)
        return;
    // A new day.
    g_objHero.SetDailyReturn(0);
    PostCmdToMainWnd(UICMD_EXPRETURN_HERO_USES, 0);
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i) {
        CPhantling* pPhantling = g_objHero.GetPhantlingByIndex(i);
        if (!pPhantling)
            continue;
        pPhantling->m_dwDailyReturn[0] = 0;
        pPhantling->m_dwDailyReturn[1] = 0;
        // One command goes out per Phantling, with its id as the parameter.
        PostCmdToMainWnd(UICMD_EXPRETURN_PET_USES, static_cast<int>(pPhantling->GetID()));
    }
    PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
}

} // namespace

void HandleGameClock(const CMsgGameClock& msg) {
    const SMsgGameClock rec = msg.GetClock();
    const int nType = rec.usType;
    // Server time shares the record type but not the day and night fields, so it must leave here
    // before the game clock is touched.
    if (nType == GAMECLOCK_SERVER_TIME) {
        ServerTime(msg, rec);
        return;
    }
    CGameClock& clock = g_objHero.GetGameClock();
    // Types 3 and 4 add their card at once; type 1 waits for the window check at the end.
    if (nType == 1 || nType == 3 || nType == 4) {
        clock.SetReceived();
        if (nType == 3)
            AddCard(CARD_NIGHT);
        else if (nType == 4)
            AddCard(CARD_DAY);
    }
    const std::uint8_t calendar[4] = {rec.ucCalendar1, rec.ucCalendar2, rec.ucCalendar3,
                                      rec.ucCalendar4};
    // Other types than 1, 3 and 4 also reach this and renew the times.
    g_objHero.SetCardCollectTimes(calendar, rec.usToNight, rec.usToDawn, rec.usElapsed);
    // The check comes after the times are set, so that it runs on this record's values and not on
    // the previous ones.
    if (nType == 1 && g_objHero.IsOutsideCardCollectWindow())
        AddCard(CARD_DAY);
}
