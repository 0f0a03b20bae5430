#pragma once
// The parameter block of an ordinary attack: the action, the phase being
// built and the stream that receives every finished phase, the fighters
// taking part and the counters of the entries handled so far. A phase is a
// sequence of its own; the stream starts a phase only when the fighters of
// the phase before it are idle.
#include "battle/PlaybackTypes.h"

#include <cstdint>

class BattleActionInfo;
class CBattleCommandSequence;
class CSequenceStream;
class CFighter;

struct ParseParam {
    BattleActionInfo* pAction = nullptr;
    CBattleCommandSequence* pBattleCommandSequence = nullptr;
    CSequenceStream* pStream = nullptr;
    CFighter* pAttacker = nullptr;
    CFighter* pTarget = nullptr;
    CFighter* pPartner = nullptr;
    CFighter* pOrigAttacker = nullptr;
    CFighter* pSecondTarget = nullptr;
    std::int32_t nMeetCount = 0;
    std::int32_t nEntryIndex = 0;
    std::int32_t nHitCount = 0;
    std::int32_t nExtraLife = 0;
    std::uint8_t bTrumpDone = 0;
    std::uint8_t bSubActionDone = 0;
    std::uint8_t bSpecialActor = 0;

    ParseParam() = default;
    // A phase left unhanded is handed over, so no command is lost.
    ~ParseParam();
    ParseParam(const ParseParam&) = delete;
    ParseParam& operator=(const ParseParam&) = delete;

    // The sequence of the current phase, made when there is none.
    void GetSequence();
    // Hands the current phase to the stream and starts a new one.
    void NextSequence();
    // Hands the current phase to the stream.
    void FlushSequence();
    // Makes the sequence of a new phase; the assertion names the line when
    // the battle gives none.
    void NewSequence(int nAssertLine);
};
