// The intake of the server's battle actions.
#include "battle/Battle.h"

void CBattle::ResetStreams() {
    ResetPlayback();
}

void CBattle::AddAction(const void* pPayload, std::size_t nSize) {
    (void)pPayload;
    (void)nSize;
}

void CBattle::AddActionBrief(const void* pPayload, std::size_t nSize) {
    (void)pPayload;
    (void)nSize;
}

int CBattle::AddActionText(int nTextCode, const char* pszText) {
    (void)nTextCode;
    (void)pszText;
    return static_cast<int>(m_deqAction.size());
}

void CBattle::SetWaiting() {
    if (m_nState == BATTLESTATE_FIGHTERS_COMPLETE)
        return;
    m_nState = BATTLESTATE_PLAYING;
    std::erase_if(m_listWorldEffect,
                  [](const BattleWorldEffect& e) { return e.strName == "waiting"; });
}

void CBattle::StepActionQueue() {}

BOOL CBattle::RunNextAction() {
    return 0;
}

BOOL CBattle::DispatchAction(BattleActionInfo*) {
    return 0;
}

void CBattle::QueueAction(BattleActionInfo*, int, BOOL) {}

BattleActionInfo* CBattle::GetOpenAction() const {
    return nullptr;
}

void CBattle::RemoveQueuedActions(int, OBJID, int) {}

void CBattle::ClearActionQueue() {
    m_deqAction.clear();
}

void CBattle::ClearSetAsideQueue() {
    m_deqActionSetAside.clear();
}

int CBattle::GetActionTextId(int nTextCode) {
    if (nTextCode >= 1000 && nTextCode <= 1005)
        return 150100 + (nTextCode - 1000);
    if (nTextCode >= 1100 && nTextCode <= 1107)
        return 150106 + (nTextCode - 1100);
    return 0;
}

const char* CBattle::GetActionText(int nTextCode) const {
    (void)nTextCode;
    return nullptr;
}
