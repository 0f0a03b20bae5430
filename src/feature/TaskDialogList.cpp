/*
 * Holds the lines of one NPC dialog in order and picks the reward choices out of them. The mark
 * set when a dialog ends delays the emptying until the next line arrives, so the finished dialog
 * can still be read meanwhile.
 */
#include "feature/TaskDialogList.h"

#include "foundation/ListBound.h"

#include <utility>

void CTaskDialogList::Add(std::unique_ptr<STaskDialogLine> pLine) {
    if (!pLine)
        return;
    if (m_bClearOnNextAdd)
        Clear();
    // With no room the line stays in pLine and is freed on return.
    if (ListHasRoom(m_deqLine.size(), "task dialog lines"))
        m_deqLine.push_back(std::move(pLine));
}

const STaskDialogLine* CTaskDialogList::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_deqLine[static_cast<std::size_t>(nIndex)].get();
}

void CTaskDialogList::Clear() {
    m_deqLine.clear();
    m_bClearOnNextAdd = false;
}

bool CTaskDialogList::FindRewardChoices(std::string& strText, std::uint32_t& idConfirm,
                                        std::uint32_t& idClose) const {
    strText.clear();
    idConfirm = idClose = 0;
    bool bText = false;
    bool bConfirm = false;
    bool bClose = false;
    for (const auto& pLine : m_deqLine) {
        if (pLine->nKind == TASKLINE_TEXT && !bText) {
            strText = pLine->szText;
            bText = true;
        } else if (pLine->nKind == TASKLINE_CONFIRM && !bConfirm) {
            idConfirm = pLine->ucValue;
            bConfirm = true;
        } else if (pLine->nKind == TASKLINE_CLOSE && !bClose) {
            idClose = pLine->ucValue;
            bClose = true;
        }
        if (bConfirm && bClose)
            return true;
    }
    // The text and one of the ids may be filled in even so; SetRewardDialog keeps them.
    return false;
}
