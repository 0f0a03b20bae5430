#pragma once
// The lines of the NPC conversation that is open: texts and options the
// task dialog and script dialog records queue in the hero for the NPC
// dialog box. The list owns its lines. A new dialog marks the list so that
// its first line replaces the lines of the dialog before.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

struct STaskDialogLine {
    int nKind = 0; // 0 text; 1, 2, 3, 4, 6 by the record's action
    std::uint16_t usLineId = 0;
    std::uint8_t ucValue = 0;
    char szText[768] = {};
    int nValueA = 0;
    int nValueB = 0;
};

class CTaskLineList {
public:
    // Takes the line; empties the list first when it is marked to start
    // anew. A null line only does that emptying.
    void Add(std::unique_ptr<STaskDialogLine> pLine);
    void Clear() { m_deqLine.clear(); }
    void SetStartAnew() { m_bStartAnew = true; }
    bool IsStartAnew() const { return m_bStartAnew; }
    int GetAmount() const { return static_cast<int>(m_deqLine.size()); }
    // Null outside 0 to amount - 1.
    const STaskDialogLine* Get(int nIndex) const;

private:
    std::deque<std::unique_ptr<STaskDialogLine>> m_deqLine;
    bool m_bStartAnew = false;
};
