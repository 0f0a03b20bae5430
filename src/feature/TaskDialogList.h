#pragma once
// The lines of the NPC script dialog that is open: texts and options the
// task dialog and script dialog records queue in the hero for the NPC
// dialog box, the main interface and the task reward dialog. The list owns
// its lines. When a dialog ends the list is marked, so that the next line
// starts a new dialog.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

// The kinds of line: a text, the script dialog's other kinds, among them
// the close choice (4) and the confirm choice (6) of a reward dialog.
constexpr int TASKLINE_TEXT = 0;
constexpr int TASKLINE_CLOSE = 4;
constexpr int TASKLINE_CONFIRM = 6;

struct STaskDialogLine {
    int nKind = TASKLINE_TEXT; // 0 text; 1, 2, 3, 4, 6 by the record's action
    std::uint16_t usLineId = 0;
    std::uint8_t ucValue = 0; // the option id
    char szText[768] = {};
    int nValueA = 0;
    int nValueB = 0;
};

class CTaskDialogList {
public:
    // Takes the line (null is ignored); a list marked by the end of a
    // dialog is emptied first.
    void Add(std::unique_ptr<STaskDialogLine> pLine);
    // Null outside 0 to count - 1.
    const STaskDialogLine* GetAt(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_deqLine.size()); }
    // Deletes every line and the mark.
    void Clear();
    void SetClearOnNextAdd() { m_bClearOnNextAdd = true; }
    bool IsClearOnNextAdd() const { return m_bClearOnNextAdd; }
    // The reward dialog's words and choices: the first text line's text,
    // the option of the first confirm line and of the first close line,
    // read in order until both choices were found. False unless both were.
    bool FindRewardChoices(std::string& strText, std::uint32_t& idConfirm,
                           std::uint32_t& idClose) const;

private:
    std::deque<std::unique_ptr<STaskDialogLine>> m_deqLine;
    bool m_bClearOnNextAdd = false;
};
