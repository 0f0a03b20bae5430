#pragma once
// The battle's player of command sequences. Each stream plays its sequences
// one after another and starts the next only when every fighter the previous
// one commanded is idle; all streams play side by side, oldest first. The
// battle steps the manager once per battle step and takes the next action
// record when the manager reports that nothing is left to play.
#include "battle/BattleCommandSequence.h"

#include <deque>
#include <utility>

// What the streams ask of the battle they play for (the battle installs
// itself; tests give their own).
class ISequenceHost {
public:
    // Fixes the command's due time at its first look and carries it out when
    // due. TRUE: carried out (or dropped, its fighter having left); FALSE:
    // not due yet.
    virtual BOOL ExecuteCommand(BattleCommandInfo& info, CBattleCommandSequence* pSequence) = 0;
    // Whether the fighter (type, id) holds back the next sequence of a
    // stream; a fighter that has left the battle does not.
    virtual BOOL IsFighterBusy(int nType, OBJID id, BOOL bStrictIdle) = 0;

protected:
    ~ISequenceHost() = default;
};

class CSequenceStream {
public:
    CSequenceStream() = default;
    ~CSequenceStream();
    CSequenceStream(const CSequenceStream&) = delete;
    CSequenceStream& operator=(const CSequenceStream&) = delete;

    // The stream owns the sequence from here on; null is ignored.
    void AddSequence(CBattleCommandSequence* pSequence, BOOL bFront);
    // One battle step; TRUE when the stream is finished (queue empty and
    // every engaged fighter idle).
    BOOL Process();
    // Runs the due commands of the sequence; TRUE when none is left.
    BOOL RunSequence(CBattleCommandSequence* pSequence);
    BOOL IsReady();
    BOOL IsFightersIdle();
    // The entry (type, id), appended when missing.
    std::pair<int, OBJID>* AddFighter(OBJID idFighter, int nFighterType);
    void ClearFighters() { m_setFighter.clear(); }
    // Deletes every queued sequence; the engaged fighters stay.
    void Clear();

    // The names the battle core gives the same operations.
    BOOL Step() { return Process(); }
    BOOL IsAllIdle() { return IsFightersIdle(); }
    BOOL PlaySequence(CBattleCommandSequence* pSequence) { return RunSequence(pSequence); }
    void ClearSequences() { Clear(); }

    void SetHost(ISequenceHost* pHost) { m_pHost = pHost; }
    std::size_t GetSequenceAmount() const { return m_setSequence.size(); }
    const std::deque<std::pair<int, OBJID>>& GetFighters() const { return m_setFighter; }
    BOOL IsRunning() const { return m_bRunning; }

    std::deque<CBattleCommandSequence*> m_setSequence;
    // (fighter type, fighter id) of every fighter the current sequence commanded.
    std::deque<std::pair<int, OBJID>> m_setFighter;
    std::int32_t m_bStrictIdle = 0;
    BOOL m_bRunning = FALSE;

private:
    ISequenceHost* m_pHost = nullptr;
};

// The battle core's name for one stream.
using CCommandStream = CSequenceStream;

class CSequenceStreamManager {
public:
    explicit CSequenceStreamManager(ISequenceHost* pHost = nullptr) : m_pHost(pHost) {}
    ~CSequenceStreamManager();
    CSequenceStreamManager(const CSequenceStreamManager&) = delete;
    CSequenceStreamManager& operator=(const CSequenceStreamManager&) = delete;

    void SetHost(ISequenceHost* pHost);

    // One battle step of every stream; TRUE when nothing is left to play.
    BOOL Process();
    // Queues *ppSequence on pStream (the default stream when null), at the
    // front with bFront; an empty sequence is deleted. *ppSequence is null
    // afterwards; the queued sequence (or null) is returned.
    CBattleCommandSequence* AddSequence(CBattleCommandSequence** ppSequence,
                                        CSequenceStream* pStream, BOOL bFront);
    CBattleCommandSequence* NewSequence();
    // The front stream; one is made when there is none.
    CSequenceStream* GetDefaultStream();
    // The manager owns the stream from here on; null is ignored.
    void AddStream(CSequenceStream* pStream);
    void Clear();
    void Reset() { Clear(); }

    std::size_t GetStreamAmount() const { return m_setStream.size(); }

    std::deque<CSequenceStream*> m_setStream;

private:
    ISequenceHost* m_pHost = nullptr;
};
