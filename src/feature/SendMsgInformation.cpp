/*
 * Keeps the chat link's state; Reset restores the same values the member initializers give.
 */
#include "feature/SendMsgInformation.h"

CSendMsgInformation::CSendMsgInformation() = default;

CSendMsgInformation::~CSendMsgInformation() = default;

void CSendMsgInformation::Reset() {
    m_bArmed = 0;
    m_nKind = SENDMSG_KIND_ITEM;
    m_id = 0;
    m_strName.clear();
    m_dwColor = 0;
}
