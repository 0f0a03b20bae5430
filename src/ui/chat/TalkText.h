#pragma once
// The talk-text control: a game text with the marks of NPCs and places it
// links to ("[npc <name> <npc id> <map> <x> <y> <flag>]", "[map <name> <map>
// <x> <y>]"), drawn as their names from a first visible line. Following a
// link makes it the pending target and sends the hero walking there (UI
// command 1117). The task panel shows its task texts in one.
#include "ui/base/MyYvControls.h"
#include "ui/chat/RichTextLayout.h"

#include <cstdint>
#include <string>
#include <vector>

// One link of a text.
struct TalkLinkInfo {
    static constexpr std::size_t NAME_SIZE = 32;
    enum Kind : int { NONE = 0, NPC = 1, PLACE = 2 };
    int nKind = NONE;
    char szText[NAME_SIZE] = {}; // the name the mark gives, cut on a character
    std::uint32_t idNpc = 0;
    std::uint32_t idMap = 0;
    int x = 0;
    int y = 0;
    int nFlag = 0;
    int nLine = 0; // the text line that shows it
};

// Where the hero was last sent by a link (kind 0: nowhere).
struct TaskTargetInfo {
    std::string strText;
    int nKind = TalkLinkInfo::NONE;
    int nFlag = 0;
    TalkLinkInfo link;
};

class CTalkText : public CMyYvStatic {
public:
    static constexpr int FONT_SIZE = 12;
    static constexpr DWORD TEXT_COLOUR = 0xffac4a38;

    // Replaces the text (or appends to it) and lays it out again.
    void SetTalkText(const char* pszText, bool bAppend);
    void ClearText();
    // Reads one mark at its '[' (bounded fields, a name cut on a character
    // boundary); false when it is no link mark.
    static bool ParseLinkMark(const char* pszMark, TalkLinkInfo& out, std::size_t& nLength);

    int GetLineCount() const { return m_layout.GetRowCount(); }
    int GetVisibleLines() const;
    int GetFirstLine() const { return m_nFirstLine; }
    void SetFirstLine(int nLine);
    const std::vector<TalkLinkInfo>& GetLinks() const { return m_vecLinks; }
    const std::string& GetShownText() const { return m_strShown; }
    // The y of a line on the screen, or a value outside the control when it
    // is scrolled away.
    int LineTop(int nLine) const;
    bool IsLineShown(int nLine) const;

    // Follows a link: on the hero's map it becomes the pending target and
    // the walk starts; on another one nothing is walked. False for a link
    // that leads nowhere.
    bool FollowLink(const TalkLinkInfo& link, std::uint32_t idCurrentMap);
    const TaskTargetInfo& GetTarget() const { return m_target; }
    void ClearTarget() { m_target = TaskTargetInfo{}; }

    int Show() override;

private:
    void Layout();

    std::string m_strSource;
    std::string m_strShown;
    CRichTextLayout m_layout;
    std::vector<TalkLinkInfo> m_vecLinks;
    int m_nFirstLine = 0;
    TaskTargetInfo m_target;
};
