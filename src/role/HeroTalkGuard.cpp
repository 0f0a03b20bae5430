// The hero's repeated-talk guard: it turns on when the same long line goes
// to five different receivers in a row, or when the hero talks privately
// from one cell for fifteen minutes. The talk then reports the line that
// turned it on and keeps later lines local.
#include "battle/Battle.h"
#include "role/Hero.h"

#include <cstring>
#include <set>

namespace {

constexpr std::size_t TALK_GUARD_LINES = 5;
constexpr std::size_t TALK_GUARD_MIN_LENGTH = 80; // bytes, of each of the five lines
constexpr DWORD TALK_GUARD_STAND_MS = 900000;     // more than this on one cell

} // namespace

bool CHero::IsTalkGuardOn() const {
    return m_bTalkFlag[0] && m_bTalkFlag[1];
}

void CHero::RecordTalk(const char* pszText, const char* pszReceiver) {
    if (!pszText || !pszReceiver || !*pszText)
        return;
    const POINT pos = POINT{m_Info.GetCellX(), m_Info.GetCellY()};
    CBattle* pBattle = QueryDefaultBattle();
    if (pBattle && pBattle->IsActive() && !IsEnteringBattle()) {
        ResetTalkGuard();
        return;
    }
    const DWORD dwNow = timeGetTime();
    if (m_posTalk.x == 0 && m_posTalk.y == 0) {
        m_posTalk = pos;
        m_dwTalkPosTime = dwNow;
    }
    if (m_vecTalkLine.size() >= 2 * TALK_GUARD_LINES)
        m_vecTalkLine.erase(m_vecTalkLine.begin(), m_vecTalkLine.begin() + 2);
    m_vecTalkLine.emplace_back(pszText);
    m_vecTalkLine.emplace_back(pszReceiver);

    if (m_vecTalkLine.size() == 2 * TALK_GUARD_LINES) {
        bool bSame = true;
        std::set<std::string> setReceiver;
        for (std::size_t i = 0; i < m_vecTalkLine.size(); i += 2) {
            bSame = bSame && m_vecTalkLine[i].size() >= TALK_GUARD_MIN_LENGTH &&
                    m_vecTalkLine[i] == m_vecTalkLine[0];
            setReceiver.insert(m_vecTalkLine[i + 1]);
        }
        if (bSame && setReceiver.size() == TALK_GUARD_LINES)
            m_bTalkFlag[0] = 1;
    }

    if (pos.x == m_posTalk.x && pos.y == m_posTalk.y) {
        if (dwNow - m_dwTalkPosTime > TALK_GUARD_STAND_MS - 1)
            m_bTalkFlag[1] = 1;
    } else {
        m_posTalk = pos;
        m_bTalkFlag[0] = m_bTalkFlag[1] = 0;
        m_vecTalkLine.clear();
        m_vecTalkLine.emplace_back(pszText);
        m_vecTalkLine.emplace_back(pszReceiver);
        m_dwTalkPosTime = dwNow;
    }
}
