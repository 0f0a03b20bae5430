/*
 * Plays queued battle commands in streams that run side by side. On each step a stream first waits
 * for the fighters it engaged before, then offers the commands of its front sequence to the host
 * until none is left, and deletes that sequence. Streams own their sequences and the manager owns
 * the streams. Without a host, commands count as carried out and fighters as idle, so queues drain
 * with no effect.
 */
#include "battle/SequenceStreamManager.h"

#include "battle/PlaybackLog.h"

#include <algorithm>
#include <new>

namespace {

// Deleting a sequence or a stream must not stop the queue it leaves.
template <class T> void DeleteQuietly(T* p) {
    try {
        delete p;
    } catch (...) {
    }
}

} // namespace

CSequenceStream::~CSequenceStream() {
    Clear();
    ClearFighters();
}

void CSequenceStream::AddSequence(CBattleCommandSequence* pSequence, BOOL bFront) {
    if (pSequence == nullptr)
        return;
    if (bFront)
        m_setSequence.push_front(pSequence);
    else
        m_setSequence.push_back(pSequence);
}

BOOL CSequenceStream::Process() {
    if (!IsReady())
        return FALSE;
    if (m_setSequence.empty())
        return IsFightersIdle();
    CBattleCommandSequence* pSequence = m_setSequence.front();
    if (!RunSequence(pSequence))
        return FALSE;
    m_setSequence.pop_front();
    DeleteQuietly(pSequence);
    // Not finished even if that was the last sequence: its fighters may still be acting. A later
    // step finds the queue empty and asks IsFightersIdle.
    return FALSE;
}

BOOL CSequenceStream::RunSequence(CBattleCommandSequence* pBattleCommandSequence) {
    if (pBattleCommandSequence == nullptr)
        return TRUE;
    if (!(pBattleCommandSequence->m_setBattleCommandInfo.size() < 10000))
        LogPlaybackAssert("pBattleCommandSequence->m_setBattleCommandInfo.size() < 10000", 69,
                          "battle/SequenceStreamManager");
    // A held sequence stays at the front and keeps back those behind it until m_nHold is 0 again.
    if (pBattleCommandSequence->m_nHold != 0)
        return FALSE;
    // Copied to the stream because IsFightersIdle still needs it after the sequence has been
    // deleted.
    m_bStrictIdle = pBattleCommandSequence->m_bStrictIdle;
    // Only a fresh start forgets the earlier fighters; later passes over the same sequence keep
    // those already engaged.
    if (!m_bRunning)
        ClearFighters();

    auto& setInfo = pBattleCommandSequence->m_setBattleCommandInfo;
    // A command that is not due does not block those after it. Of three commands with only the
    // second not due, the first and third are carried out and erased, and the second is offered
    // again next step.
    for (auto it = setInfo.begin(); it != setInfo.end();) {
        const BOOL bDone =
            m_pHost != nullptr ? m_pHost->ExecuteCommand(*it, pBattleCommandSequence) : TRUE;
        if (!bDone) {
            m_bRunning = TRUE;
            ++it;
            continue;
        }
        // Must come before the erase, which destroys the entry being read.
        AddFighter(it->idFighter, it->nFighterType);
        it = setInfo.erase(it);
    }
    if (!setInfo.empty())
        return FALSE;
    m_bRunning = FALSE;
    return TRUE;
}

// The idle wait applies only between sequences. Within one, fighters already acting must not hold
// back the commands that remain.
BOOL CSequenceStream::IsReady() {
    return m_bRunning ? TRUE : IsFightersIdle();
}

BOOL CSequenceStream::IsFightersIdle() {
    if (m_pHost == nullptr)
        return TRUE;
    for (const auto& fighter : m_setFighter) {
        if (m_pHost->IsFighterBusy(fighter.first, fighter.second, m_bStrictIdle))
            return FALSE;
    }
    return TRUE;
}

// Entries hold the type first, the reverse of the parameter order. The returned pointer survives
// later additions, since a deque growing at its end leaves its elements in place, but not
// ClearFighters.
std::pair<int, OBJID>* CSequenceStream::AddFighter(OBJID idFighter, int nFighterType) {
    for (auto& fighter : m_setFighter) {
        if (fighter.first == nFighterType && fighter.second == idFighter)
            return &fighter;
    }
    m_setFighter.emplace_back(nFighterType, idFighter);
    return &m_setFighter.back();
}

void CSequenceStream::Clear() {
    for (CBattleCommandSequence* p : m_setSequence)
        DeleteQuietly(p);
    m_setSequence.clear();
    m_bRunning = FALSE;
    m_bStrictIdle = 0;
}

CSequenceStreamManager::~CSequenceStreamManager() {
    Clear();
}

// Each stream keeps its own host pointer, so a change has to be passed on to those already
// registered.
void CSequenceStreamManager::SetHost(ISequenceHost* pHost) {
    m_pHost = pHost;
    for (CSequenceStream* p : m_setStream)
        p->SetHost(pHost);
}

BOOL CSequenceStreamManager::Process() {
    if (m_setStream.empty())
        return TRUE;
    // A lone idle stream is reported as finished but kept, so it can serve again as the default
    // stream.
    if (m_setStream.size() == 1 && m_setStream.front()->m_setSequence.empty() &&
        m_setStream.front()->IsFightersIdle())
        return TRUE;
    for (std::size_t i = 0; i < m_setStream.size();) {
        CSequenceStream* pStream = m_setStream[i];
        if (pStream->Process()) {
            // The next stream slides into this slot, so the index stays where it is.
            m_setStream.erase(m_setStream.begin() + static_cast<std::ptrdiff_t>(i));
            DeleteQuietly(pStream);
            continue;
        }
        ++i;
    }
    return FALSE;
}

CBattleCommandSequence* CSequenceStreamManager::AddSequence(CBattleCommandSequence** ppSequence,
                                                            CSequenceStream* pStream, BOOL bFront) {
    if (ppSequence == nullptr || *ppSequence == nullptr)
        return nullptr;
    CBattleCommandSequence* pSequence = *ppSequence;
    *ppSequence = nullptr;
    if (pSequence->m_setBattleCommandInfo.empty()) {
        DeleteQuietly(pSequence);
        return nullptr;
    }
    if (pStream == nullptr)
        pStream = GetDefaultStream();
    pStream->AddSequence(pSequence, bFront);
    return pSequence;
}

CBattleCommandSequence* CSequenceStreamManager::NewSequence() {
    return new (std::nothrow) CBattleCommandSequence;
}

// The default is whichever stream is oldest now; when the front one finishes and is erased, the
// next takes over the role.
CSequenceStream* CSequenceStreamManager::GetDefaultStream() {
    if (m_setStream.empty())
        AddStream(new CSequenceStream);
    return m_setStream.front();
}

void CSequenceStreamManager::AddStream(CSequenceStream* pStream) {
    if (pStream == nullptr)
        return;
    // Registered once: a second registration would delete it twice.
    if (std::find(m_setStream.begin(), m_setStream.end(), pStream) != m_setStream.end())
        return;
    pStream->SetHost(m_pHost);
    m_setStream.push_back(pStream);
}

void CSequenceStreamManager::Clear() {
    for (CSequenceStream* p : m_setStream)
        DeleteQuietly(p);
    m_setStream.clear();
}
