#include "role/JumpMessage.h"

#include "foundation/BaseFunc.h"

CJumpMessage::CJumpMessage() = default;

CJumpMessage::~CJumpMessage() {
    Clear();
}

void CJumpMessage::Add(CNetMsg* pMsg) {
    IF_NOT(pMsg) return;
    m_deque.push_back(SJumpMsg{timeGetTime(), std::unique_ptr<CNetMsg>(pMsg)});
}

void CJumpMessage::Process() {
    if (m_deque.empty())
        return;
    // The tick wraps after 49.7 days: measure the age as a wrapping difference,
    // so a message queued just before the wrap still leaves in the next frame.
    const DWORD age = timeGetTime() - m_deque.front().dwTime;
    if (age == 0 || age >= 0x80000000u)
        return;
    std::unique_ptr<CNetMsg> msg = std::move(m_deque.front().pMsg);
    m_deque.pop_front();
    if (msg)
        msg->Send();
}

void CJumpMessage::Clear() {
    m_deque.clear();
}
