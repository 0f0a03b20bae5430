#pragma once
// The talk-text control: a task or NPC text with links in it, parsed once
// into parts and laid out into rows of the control's width whenever it is
// drawn. The links:
//   "[map <map> <x> <y>]"                        a place, shown "(map x,y)"
//   "[npc <name> <npc id> <value> <map> <x> <y>]" an NPC, "【name】(map x,y)"
//   "[item <type> <a> <b> <c>]"                   an item, its type's name
//   "[chk_item <type> <needed>]"                  the bag's count "n/needed"
//   "[chk_quest <task> <counter> <needed>]"       a task counter "n/needed"
//   "</#rrggbb>text</D>"                          a coloured span
// A place or NPC link sends the hero walking there (UI command 1117), an
// item link opens the item popup beside the owner window. Owners choose
// which links act: clickable, and the group a text was added with.
#include "ui/base/MyYvControls.h"

#include <cstdint>
#include <string>
#include <vector>

class CYvButton;

// The fields of one link (zero when its kind does not use them).
struct TalkLinkInfo {
    enum Kind : int {
        NONE = 0,
        MAP = 1,
        NPC = 2,
        ITEM = 3,
        ITEM_COUNT = 4,
        TASK_COUNTER = 5,
        SPAN = 6,
    };
    int nGroup = 0;
    bool bValid = false;
    int nKind = NONE;
    std::uint32_t idMap = 0;
    int x = 0;
    int y = 0;
    std::uint32_t idNpc = 0;
    std::int32_t nNpcValue = 0;
    std::string strNpcName;
    std::uint32_t idItemType = 0;
    std::uint32_t dwItemA = 0;
    std::uint32_t dwItemB = 0;
    std::uint32_t dwItemC = 0;
    std::uint32_t idCountType = 0;
    int nCountNeeded = 0;
    std::uint32_t idTask = 0;
    int nCounterIndex = 0;
    int nCounterNeeded = 0;
    std::uint32_t dwColour = 0;
    std::string strSpanText;
    int nTipX = 0;
    int nTipY = 0;
};

// One part of a parsed text; an empty text is a row break.
struct TaskTargetInfo {
    std::string strText;
    int nKind = TalkLinkInfo::NONE;
    bool bFirst = false; // the first part cut from its link or text
    TalkLinkInfo link;
};

// Where the last layout put the start of a place or NPC link.
struct TalkTextAnchor {
    int x = 0;
    int y = 0;
    std::string strText;
    int nKind = TalkLinkInfo::NONE;
    bool bFirst = false;
    TalkLinkInfo link;
    bool bShown = false;
    int nRow = 0;
};

class CTalkText : public CMyYvStatic {
public:
    // The parse works on a copy of at most this many bytes, and a coloured
    // span keeps at most SPAN_MAX of its text.
    static constexpr std::size_t PARSE_MAX = 1999;
    static constexpr std::size_t SPAN_MAX = 499;
    static constexpr int ROW_GAP = 4;
    // Links are blue, a blue light enough to read on the dark panels the
    // texts stand on (a pure blue vanished into them).
    static constexpr std::uint32_t LINK_COLOUR = 0x60A8FF;
    static constexpr std::uint32_t COUNT_COLOUR = 0xFFFF0000;
    static constexpr std::uint32_t UNDERLINE_COLOUR = 0xFF60A8FF;
    // Tool-tips of the place, item and NPC links, and the hint when no
    // route leads to a link's map.
    static constexpr std::uint32_t TEXT_TIP_MAP = 201711;
    static constexpr std::uint32_t TEXT_NO_ROUTE = 201712;
    static constexpr std::uint32_t TEXT_TIP_ITEM = 201713;
    static constexpr std::uint32_t TEXT_TIP_NPC = 201714;

    // Group 0 starts a new text, another group appends to it. The break
    // marks "\n", "\b", "/b" and "[n]" become line feeds.
    void SetText(const char* pszText, int nGroup);
    void ClearText();
    // Reads a text (line feeds already made) into parts of that group.
    void Parse(const char* pszText, int nGroup);
    // Cuts a text into parts no wider than the control, the first one
    // fitting the rest of a row already nOffset pixels on; a double-byte
    // character is never split. The pieces it added.
    int AddParts(const std::string& text, std::vector<TaskTargetInfo>& parts,
                 const TalkLinkInfo& link, int nKind, int nOffset) const;

    // Lays out and draws; notes the part under the cursor.
    void ShowWindowText() override;
    // The same layout, without drawing: the anchors and the row count.
    void Relayout();
    // The hovered link's tool-tip.
    bool ShowTip() const override;
    // The owner's left-button release over the control: acts on the link
    // that was hovered (or pressed through SetPressedPart).
    void OnClickLink();
    // The GUI hands a release over the control to the control alone: it
    // acts on the link for its owner.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // An owner's own button stands for a link: the next OnClickLink acts on
    // that part.
    void SetPressedPart(const TaskTargetInfo& part);

    int GetVisibleLineCount() const;
    bool SetFirstLine(int nRow);
    int GetFirstLine() const { return m_nFirstRow; }
    // Rows of the last layout.
    int GetRowCount() const { return m_nRows; }
    void SetPageButtons(CYvButton* pUp, CYvButton* pDown) {
        m_pPageUp = pUp;
        m_pPageDown = pDown;
    }
    void PageUp();

    const std::vector<TaskTargetInfo>& GetParts() const { return m_vecParts; }
    const std::vector<TalkTextAnchor>& GetAnchors() const { return m_vecAnchors; }
    // The parts' texts in order, a row break as a line feed.
    std::string GetShownText() const;
    bool IsHovering() const { return m_bHover; }
    const TaskTargetInfo& GetHoveredPart() const { return m_hovered; }
    // The part the hero was last sent to (kind 0: none).
    const TaskTargetInfo& GetTarget() const { return m_clicked; }
    void ClearTarget() { m_clicked = TaskTargetInfo{}; }

    // Set by the owners.
    int m_nActiveGroup = 0;
    bool m_bClickable = false;
    int m_nPageCount = 0;
    int m_nPage = 0;

private:
    void Layout(bool bDraw);
    int CharWidth() const;
    int LineHeight() const;
    int TextWidth() const;
    // Reads one link at its opener; false when the form does not read.
    bool ReadLink(const std::string& text, std::size_t at, int nGroup, std::size_t& end);
    void AddPlain(const std::string& text, int nGroup);
    void AddLink(const std::string& shown, const TalkLinkInfo& link);
    bool TravelAllowed() const;
    void SeekTo(const TaskTargetInfo& part);
    void ShowItemBeside(const TalkLinkInfo& link);

    std::vector<TaskTargetInfo> m_vecParts;
    bool m_bHover = false;
    bool m_bClickPending = false;
    TaskTargetInfo m_hovered;
    TaskTargetInfo m_clicked;
    std::vector<TalkTextAnchor> m_vecAnchors;
    CYvButton* m_pPageUp = nullptr;
    CYvButton* m_pPageDown = nullptr;
    int m_nFirstRow = 0;
    int m_nRows = 0;
};
