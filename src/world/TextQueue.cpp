/*
 * Keeps copied texts in arrival order and hands each out once through a read position.
 */
#include "world/TextQueue.h"

#include <cstring>

CTextQueue g_objLoginTextQueue;
CTextQueue g_objRegisterTextQueue;

CTextQueue::CTextQueue() {
    Clear();
}

CTextQueue::~CTextQueue() = default;

bool CTextQueue::AddText(const char* text) {
    if (!text)
        return false;
    const std::size_t len = ::strnlen(text, TEXT_SIZE);
    if (len >= TEXT_SIZE)
        return false;

    if (static_cast<int>(m_texts.size()) >= m_nCapacity) {
        m_texts.pop_front();
        // The front text is gone, so positions shift: 5 becomes 4 and still means the same text.
        // At 0 the dropped text was unread and is lost.
        if (m_nReadPos > 0)
            --m_nReadPos;
    }
    Text& slot = m_texts.emplace_back();
    std::memcpy(slot.data(), text, len);
    slot[len] = '\0';
    return true;
}

void CTextQueue::Clear() {
    m_texts.clear();
    m_nReadPos = 0;
}

const char* CTextQueue::GetNextText() {
    if (m_nReadPos >= static_cast<int>(m_texts.size()))
        return nullptr;
    return m_texts[m_nReadPos++].data();
}
