#include "ui/chat/TalkText.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "text/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTalkTextMaxNumbers = 5;

// The next blank-separated word of a mark (not past its ']').
std::string MarkWord(const char*& p) {
    while (*p == ' ')
        ++p;
    const char* start = p;
    while (*p != '\0' && *p != ' ' && *p != ']')
        ++p;
    return std::string(start, p);
}

bool MarkNumber(const char*& p, long long& out) {
    const std::string word = MarkWord(p);
    if (word.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -0x7FFFFFFFLL || v > 0xFFFFFFFFLL)
        return false;
    out = v;
    return true;
}

} // namespace

bool CTalkText::ParseLinkMark(const char* pszMark, TalkLinkInfo& out, std::size_t& nLength) {
    out = TalkLinkInfo{};
    nLength = 0;
    if (pszMark == nullptr || pszMark[0] != '[')
        return false;
    const char* p = pszMark + 1;
    const std::string kind = MarkWord(p);
    int nNumbers = 0;
    if (kind == "npc") {
        out.nKind = TalkLinkInfo::NPC;
        nNumbers = 5;
    } else if (kind == "map") {
        out.nKind = TalkLinkInfo::PLACE;
        nNumbers = 3;
    } else {
        return false;
    }
    const std::string name = MarkWord(p);
    if (name.empty())
        return false;
    // The name is a format argument only, never a format: cut on a
    // character boundary to its field.
    std::size_t n = 0;
    while (n < name.size()) {
        const std::size_t step = ::IsDBCSLeadByte(name[n]) && n + 1 < name.size() ? 2 : 1;
        if (n + step > TalkLinkInfo::NAME_SIZE - 1)
            break;
        n += step;
    }
    std::memcpy(out.szText, name.data(), n);
    out.szText[n] = '\0';
    long long v[kTalkTextMaxNumbers] = {};
    for (int i = 0; i < nNumbers; ++i)
        if (!MarkNumber(p, v[i]))
            return false;
    while (*p == ' ')
        ++p;
    if (*p != ']')
        return false;
    if (out.nKind == TalkLinkInfo::NPC) {
        out.idNpc = static_cast<std::uint32_t>(v[0]);
        out.idMap = static_cast<std::uint32_t>(v[1]);
        out.x = static_cast<int>(v[2]);
        out.y = static_cast<int>(v[3]);
        out.nFlag = static_cast<int>(v[4]);
    } else {
        out.idMap = static_cast<std::uint32_t>(v[0]);
        out.x = static_cast<int>(v[1]);
        out.y = static_cast<int>(v[2]);
    }
    nLength = static_cast<std::size_t>(p + 1 - pszMark);
    return true;
}

void CTalkText::SetTalkText(const char* pszText, bool bAppend) {
    if (!bAppend)
        m_strSource.clear();
    if (pszText != nullptr)
        m_strSource += pszText;
    Layout();
}

void CTalkText::ClearText() {
    m_strSource.clear();
    m_strShown.clear();
    m_vecLinks.clear();
    m_layout.Clear();
    m_nFirstLine = 0;
}

void CTalkText::Layout() {
    RECT rc{};
    GetWindowRect(rc);
    const int nWidth = std::max(FONT_SIZE, static_cast<int>(rc.right - rc.left));
    m_vecLinks.clear();
    // The marks show as their names; each link notes the line it lands on.
    std::string shown;
    // Lines of the font's height, without spacing between them.
    m_layout.SetRowSpacing(0);
    CRichTextLayout prefix;
    prefix.SetRowSpacing(0);
    for (std::size_t i = 0; i < m_strSource.size();) {
        TalkLinkInfo link;
        std::size_t n = 0;
        if (m_strSource[i] == '[' && ParseLinkMark(m_strSource.c_str() + i, link, n)) {
            prefix.SetText(shown + link.szText, nWidth, TEXT_COLOUR, FONT_SIZE);
            link.nLine = std::max(0, prefix.GetRowCount() - 1);
            shown += link.szText;
            m_vecLinks.push_back(link);
            i += n;
            continue;
        }
        shown.push_back(m_strSource[i]);
        ++i;
    }
    m_layout.SetText(shown, nWidth, TEXT_COLOUR, FONT_SIZE);
    m_strShown = std::move(shown);
    SetFirstLine(m_nFirstLine);
}

int CTalkText::GetVisibleLines() const {
    RECT rc{};
    GetWindowRect(rc);
    return std::max(1, static_cast<int>(rc.bottom - rc.top) / FONT_SIZE);
}

void CTalkText::SetFirstLine(int nLine) {
    m_nFirstLine = std::clamp(nLine, 0, std::max(0, GetLineCount() - GetVisibleLines()));
}

bool CTalkText::IsLineShown(int nLine) const {
    return nLine >= m_nFirstLine && nLine < m_nFirstLine + GetVisibleLines();
}

int CTalkText::LineTop(int nLine) const {
    RECT rc{};
    GetWindowRect(rc);
    return rc.top + (nLine - m_nFirstLine) * FONT_SIZE;
}

bool CTalkText::FollowLink(const TalkLinkInfo& link, std::uint32_t idCurrentMap) {
    if (link.nKind != TalkLinkInfo::NPC && link.nKind != TalkLinkInfo::PLACE)
        return false;
    // A target on another map needs the route the role data gives between
    // the maps; without it the hero stays.
    if (link.idMap != idCurrentMap)
        return false;
    m_target.strText = link.szText;
    m_target.nKind = link.nKind;
    m_target.nFlag = link.nFlag;
    m_target.link = link;
    g_objHero.SetSeekDestination(-1, link.x, link.y);
    PostCmdToMainWnd(UICMD_SEEK_DESTINATION, 0);
    return true;
}

int CTalkText::Show() {
    if (!IsWindowVisible())
        return 0;
    RECT rc{};
    GetWindowRect(rc);
    const auto& rows = m_layout.GetRows();
    for (const CRichTextLayout::SRun& run : m_layout.GetRuns()) {
        if (!IsLineShown(run.nRow) || run.nRow >= static_cast<int>(rows.size()))
            continue;
        const int x = rc.left + rows[static_cast<std::size_t>(run.nRow)].x + run.x;
        CMyBitmap::ShowString(x, LineTop(run.nRow) + run.y, run.dwColour, run.strText.c_str(),
                              nullptr, run.nSize, 0, RENDER_TEXT_SIMPLE, 0xff000000);
    }
    return 1;
}
