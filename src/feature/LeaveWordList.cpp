#include "feature/LeaveWordList.h"

#include "foundation/ListBound.h"
CLeaveWordList::CLeaveWordList() = default;

CLeaveWordList::~CLeaveWordList() = default;

void CLeaveWordList::Add(const SLeaveWord& word) {
    if (!ListHasRoom(m_vecWord.size(), "leave-word list"))
        return;
    auto pWord = std::make_unique<SLeaveWord>(word);
    for (auto& text : pWord->szText)
        text[sizeof text - 1] = '\0';
    m_vecWord.push_back(std::move(pWord));
}

const SLeaveWord* CLeaveWordList::Get(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetAmount())
        return nullptr;
    return m_vecWord[static_cast<std::size_t>(nIndex)].get();
}
