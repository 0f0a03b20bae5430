/*
 * Keeps messages left for the player as separately owned records in arrival order and turns each
 * time stamp into display text once, on insertion. AddWord builds a complete record before storing
 * it, so GetEntry and DelEntry work on finished entries by position. The current look-up answer is
 * separate state that these methods leave alone.
 */
#include "feature/LeaveWordList.h"

#include "dataset/GameDataSet.h"
#include "foundation/ListBound.h"
#include "foundation/SafeFormat.h"

#include <ctime>

namespace {
constexpr std::uint32_t TEXT_LEAVE_WORD_TIME = 201093;
} // namespace

CLeaveWordList::CLeaveWordList() = default;

CLeaveWordList::~CLeaveWordList() = default;

void CLeaveWordList::AddWord(const char* pszSender, const char* pszReceiver, const char* pszEmotion,
                             const char* pszWords, std::uint32_t dwTime, std::uint32_t dwLook) {
    if (!pszSender || !pszReceiver || !pszEmotion || !pszWords)
        return;
    if (!ListHasRoom(m_vecWord.size(), "leave-word list"))
        return;
    auto pWord = std::make_unique<LeaveWordInfo>();
    pWord->strSender = pszSender;
    pWord->strReceiver = pszReceiver;
    pWord->strEmotion = pszEmotion;
    pWord->strWords = pszWords;
    pWord->dwTime = dwTime;
    pWord->dwLook = dwLook;
    const std::time_t t = static_cast<std::time_t>(dwTime);
    std::tm local{};
    // The conversion uses the machine's time zone and fills a local buffer. tm_mon counts from 0,
    // hence the + 1. Numbers are not padded: 5 March, 09:07 becomes "3-5 9:7".
    if (localtime_r(&t, &local) != nullptr) {
        const int nMonth = local.tm_mon + 1;
        char szLine[128];
        SafeFormat(szLine, "%d-%d %d:%d", nMonth, local.tm_mday, local.tm_hour, local.tm_min);
        pWord->strDate = szLine;
        // A missing text becomes an empty format, so strTimeText ends up empty while strDate is
        // still set.
        const char* pszFormat = GameDataSetQuery()->GetStr(TEXT_LEAVE_WORD_TIME);
        SafeFormat(szLine, pszFormat ? pszFormat : "", nMonth, local.tm_mday, local.tm_hour,
                   local.tm_min);
        pWord->strTimeText = szLine;
    }
    m_vecWord.push_back(std::move(pWord));
}

// The list keeps ownership. The pointer survives later AddWord calls, since growth moves only the
// unique_ptrs, but dies with DelEntry or Clear.
const LeaveWordInfo* CLeaveWordList::GetEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetAmount())
        return nullptr;
    return m_vecWord[static_cast<std::size_t>(nIndex)].get();
}

void CLeaveWordList::DelEntry(int nIndex) {
    if (nIndex < 0 || nIndex >= GetAmount())
        return;
    m_vecWord.erase(m_vecWord.begin() + nIndex);
}
