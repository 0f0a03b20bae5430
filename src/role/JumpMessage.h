#pragma once
// Requests the hero built that must leave one per frame, in order, and never
// in the frame in which they were queued (the hero's movement requests). The
// main dialog runs Process once every frame; resets, map changes and battle
// starts drop what is still queued.
#include "network/NetMsg.h"
#include "time/TimeSource.h"

#include <deque>
#include <memory>

struct SJumpMsg {
    DWORD dwTime = 0;              // timeGetTime when queued
    std::unique_ptr<CNetMsg> pMsg; // owned by the queue
};

class CJumpMessage {
public:
    CJumpMessage();
    virtual ~CJumpMessage();
    CJumpMessage(const CJumpMessage&) = delete;
    CJumpMessage& operator=(const CJumpMessage&) = delete;

    // Queues a message; the queue owns it from then on. A null message is
    // refused with a log line.
    void Add(CNetMsg* pMsg);
    // Sends and deletes the oldest message once at least one millisecond has
    // passed since it was queued. At most one message per call.
    void Process();
    // Deletes every queued message without sending it.
    void Clear();

    int GetCount() const { return static_cast<int>(m_deque.size()); }

private:
    std::deque<SJumpMsg> m_deque; // oldest at the front
};
