/*
 * Names a bubble's frame picture and frees its lines on Clear.
 */
#include "world/ChatBubble.h"

CChatBubble::CChatBubble() : m_strFrame("Chat_Hubble-Bubble20") {}

CChatBubble::~CChatBubble() {
    Clear();
}

void CChatBubble::Clear() {
    m_vecLine.clear();
}
