#pragma once
// A recording stand-in for the battle the streams play for: it carries out
// a command when due by writing it down, and holds the fighters a test
// marks busy.
#include "battle/SequenceStreamManager.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace playtest {

struct RecordingHost : ISequenceHost {
    struct Ran {
        int nCommand;
        OBJID idFighter;
        std::uint32_t dwAt;
    };
    BOOL ExecuteCommand(BattleCommandInfo& info, CBattleCommandSequence*) override {
        if (!info.CheckDue(timeGetTime()))
            return FALSE;
        ran.push_back({info.nCommand, info.idFighter, timeGetTime()});
        return TRUE;
    }
    BOOL IsFighterBusy(int nType, OBJID id, BOOL bStrict) override {
        lastStrict = bStrict;
        return std::find(busy.begin(), busy.end(), std::make_pair(nType, id)) != busy.end();
    }
    std::vector<int> Codes() const {
        std::vector<int> v;
        for (const Ran& r : ran)
            v.push_back(r.nCommand);
        return v;
    }
    std::vector<Ran> ran;
    std::vector<std::pair<int, OBJID>> busy;
    BOOL lastStrict = 0;
};

inline BattleCommandInfo Cmd(int nCommand, int nDelay = 0, OBJID idFighter = 0,
                             int nFighterType = 0) {
    BattleCommandInfo info;
    info.nCommand = nCommand;
    info.nDelay = nDelay;
    info.idFighter = idFighter;
    info.nFighterType = nFighterType;
    return info;
}

// Lines of today's debug log that hold `part`.
inline int CountLogLines(const std::string& part) {
    return static_cast<int>(testsupport::DebugLogLinesWith(part).size());
}

} // namespace playtest
