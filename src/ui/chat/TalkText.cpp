/*
 * Parses talk text with bracketed links and coloured spans into a list of parts, lays the parts
 * out in rows and acts on the link under the cursor. SetText calls Parse, which fills m_vecParts
 * through AddPlain and ReadLink; a part with empty text is a row break. Layout walks that list for
 * measuring and for drawing, and only the drawing pass records the hovered part. ShowTip and
 * OnClickLink work from that record, or for a click from one given to SetPressedPart. The control
 * needs its width before SetText, since no text is stored without one.
 */
#include "ui/chat/TalkText.h"

#include "battle/Battle.h"
#include "feature/ChatMsgList.h"
#include "feature/TaskTrack.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "text/CodePage.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kOpenMap = "[map";
constexpr std::string_view kOpenNpc = "[npc";
constexpr std::string_view kOpenItem = "[item";
constexpr std::string_view kOpenItemCount = "[chk_item";
constexpr std::string_view kOpenTaskCounter = "[chk_quest";
constexpr std::string_view kOpenSpan = "</#";
constexpr std::string_view kCloseSpan = "</D>";
constexpr std::size_t kMapNameSize = 32;
constexpr std::uint32_t kTalkTipColour = 0xFFFFFF;
constexpr int kTipFontSize = 14;

// Bytes of the character at i (a lead byte with its trail: two).
std::size_t CharLength(std::string_view text, std::size_t i) {
    // A lead byte with nothing after it counts as one byte, so a step by this length never passes
    // the end.
    return ::IsDBCSLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
}

// The longest start of the text within nMax bytes that ends on a character.
std::size_t CutOnCharacter(std::string_view text, std::size_t nMax) {
    // Walks from the start, because a byte alone does not tell whether it is a trail byte. Two
    // double-byte characters and an nMax of 3 give 2.
    std::size_t n = 0;
    while (n < text.size()) {
        const std::size_t len = CharLength(text, n);
        if (n + len > nMax)
            break;
        n += len;
    }
    return n;
}

// A byte of a word written in single-byte letters: a cut between two of
// them would break the word.
bool IsWordByte(char c) {
    // Blanks, control characters and bytes from 0x7F up fail, whether char is signed or not.
    return c > ' ' && c < 0x7F;
}

// Pieces of a text: the first within nFirst bytes (empty when not even one
// character fits), each further one within nRest bytes but never empty.
std::vector<std::string> CutPieces(std::string_view text, int nFirst, int nRest) {
    // The pieces joined together give the text back, blanks included. With nFirst 8 and nRest 10,
    // "hello big world" fills 8 bytes up to "hello bi", goes back behind the blank and yields
    // "hello " and "big world".
    std::vector<std::string> out;
    std::size_t i = 0;
    int nLimit = nFirst;
    bool bFirst = true;
    while (i < text.size()) {
        const std::size_t start = i;
        int nUsed = 0;
        while (i < text.size()) {
            const std::size_t len = CharLength(text, i);
            // An nFirst of zero or less stops here at once and gives the empty first piece.
            if (nUsed + static_cast<int>(len) > nLimit)
                break;
            nUsed += static_cast<int>(len);
            i += len;
        }
        // Words of single-byte letters wrap whole: the cut goes back to the
        // last blank of the piece; a word that does not fit the rest of a
        // row starts the next one (an empty piece); only a word longer than
        // a whole row is cut. Double-byte text wraps at any character.
        if (i > start && i < text.size() && IsWordByte(text[i - 1]) && IsWordByte(text[i])) {
            const std::size_t blank = text.substr(start, i - start).rfind(' ');
            // With 3 bytes left of a 10-byte row, "market place" finds no blank in "mar". The
            // word's 6 bytes fit a whole row, so the pieces are an empty one, "market " and
            // "place".
            std::size_t wordEnd = i;
            while (wordEnd < text.size() && IsWordByte(text[wordEnd]))
                ++wordEnd;
            if (blank != std::string_view::npos)
                i = start + blank + 1;
            else if (bFirst && nLimit < nRest &&
                     wordEnd - start <= static_cast<std::size_t>(nRest) &&
                     // A text of a whole row's bytes is a long word's cut
                     // piece: it goes on where it was cut.
                     (wordEnd < text.size() || text.size() < static_cast<std::size_t>(nRest)))
                i = start;
        }
        // Only the first piece may be empty. Without this step a later one would start at the same
        // byte for ever.
        if (i == start && !bFirst)
            i += CharLength(text, i); // a row narrower than a character still takes one
        out.emplace_back(text.substr(start, i - start));
        bFirst = false;
        nLimit = nRest;
    }
    return out;
}

// The words of a link between its opener and its "]".
std::vector<std::string_view> Words(std::string_view body) {
    // The words are views into the body. A run of blanks separates like a single one, so ReadLink
    // can test for an exact word count.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && body[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < body.size() && body[i] != ' ')
            ++i;
        if (i > start)
            out.push_back(body.substr(start, i - start));
    }
    return out;
}

// On failure out keeps its value. Eleven characters are enough for the longest number the callers
// allow, -2147483648.
bool ReadNumber(std::string_view word, long long lo, long long hi, long long& out) {
    if (word.empty() || word.size() > 11)
        return false;
    const std::string text(word);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so it is reset first. The test on end
    // refuses trailing characters, as in "12a".
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

bool ReadId(std::string_view word, std::uint32_t& out) {
    long long v = 0;
    if (!ReadNumber(word, 0, 0xFFFFFFFFLL, v))
        return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

bool ReadInt(std::string_view word, int& out) {
    long long v = 0;
    if (!ReadNumber(word, -0x7FFFFFFFLL - 1, 0x7FFFFFFFLL, v))
        return false;
    out = static_cast<int>(v);
    return true;
}

// The map's name, or false for a map the role data does not know.
bool MapName(std::uint32_t idMap, std::string& out) {
    IRoleData* pData = RoleDataQuery();
    const CRoleRecord* pRec =
        pData != nullptr ? pData->NeedRecord(ROLETABLE_MAP_NAME, idMap, "mapname", "talk link")
                         : nullptr;
    // Also false without role data. ReadLink then has no text to show and adds no part.
    if (pRec == nullptr)
        return false;
    out = pRec->Text(0, kMapNameSize);
    return true;
}

// The pieces the task condition counts: stacks of the type, summed.
int BagCount(std::uint32_t idType) {
    return g_objHero.GetItemTypeAmount(idType);
}

std::string Progress(int nHave, int nNeeded) {
    char sz[32];
    // The first number is capped: 12 of 5 reads "5/5", 3 of 5 reads "3/5".
    SafeFormat(sz, "%d/%d", std::min(nHave, nNeeded), nNeeded);
    return sz;
}

std::uint32_t TalkCurrentMapId() {
    IGamemap* pMap = QueryDefaultGamemap();
    return pMap != nullptr ? static_cast<std::uint32_t>(pMap->GetMapId()) : 0;
}

} // namespace

void CTalkText::SetText(const char* pszText, int nGroup) {
    // Group 0 starts a new text, other groups add to it. Clearing comes before the empty test, so
    // an empty text in group 0 empties the control.
    if (nGroup == 0)
        ClearText();
    if (pszText == nullptr || *pszText == '\0')
        return;
    // The break marks become line feeds.
    std::string text;
    for (const char* p = pszText; *p != '\0';) {
        // Looking ahead cannot pass the end: each further byte is read only when the one before it
        // matched, and the terminator matches nothing.
        if ((p[0] == '\\' && (p[1] == 'n' || p[1] == 'b')) || (p[0] == '/' && p[1] == 'b')) {
            text.push_back('\n');
            p += 2;
        } else if (p[0] == '[' && p[1] == 'n' && p[2] == ']') {
            text.push_back('\n');
            p += 3;
        } else {
            text.push_back(*p++);
        }
    }
    Parse(text.c_str(), nGroup);
    // The owners read the row count before the first frame draws it.
    Relayout();
}

// Hover and pending press go with the parts, so a later click cannot act on a link that is gone.
// The active group is kept.
void CTalkText::ClearText() {
    m_vecParts.clear();
    m_vecAnchors.clear();
    m_bHover = false;
    m_bClickPending = false;
    m_hovered = TaskTargetInfo{};
    m_nFirstRow = 0;
    m_nRows = 0;
}

void CTalkText::AddPlain(const std::string& text, int nGroup) {
    TalkLinkInfo none;
    none.nGroup = nGroup;
    // A line feed ends its row; the text around it is cut as it stands.
    std::size_t at = 0;
    // at may equal the size: a text ending in a line feed goes round once more with an empty piece
    // and stops. An "a", two line feeds and a "b" give four parts, the middle two being row
    // breaks.
    while (at <= text.size()) {
        const std::size_t lf = text.find('\n', at);
        const std::string piece = text.substr(at, lf == std::string::npos ? lf : lf - at);
        if (!piece.empty())
            AddParts(piece, m_vecParts, none, TalkLinkInfo::NONE, 0);
        if (lf == std::string::npos)
            break;
        // Its text stays empty, which is how Layout and GetShownText know a row break.
        TaskTargetInfo rowBreak;
        rowBreak.link = none;
        m_vecParts.push_back(rowBreak);
        at = lf + 1;
    }
}

void CTalkText::AddLink(const std::string& shown, const TalkLinkInfo& link) {
    AddParts(shown, m_vecParts, link, link.nKind, 0);
}

// False leaves the parts and end unchanged, and Parse then keeps the opener as text. True means
// the form was read and end lies just past it, even when no part was added.
bool CTalkText::ReadLink(const std::string& text, std::size_t at, int nGroup, std::size_t& end) {
    const std::string_view rest = std::string_view(text).substr(at);
    TalkLinkInfo link;
    link.nGroup = nGroup;
    link.bValid = true;
    std::string shown;
    if (rest.substr(0, kOpenSpan.size()) == kOpenSpan) {
        const std::size_t gt = rest.find('>', kOpenSpan.size());
        if (gt == std::string_view::npos)
            return false;
        const std::size_t close = rest.find(kCloseSpan, gt + 1);
        if (close == std::string_view::npos)
            return false;
        const std::string_view colour = rest.substr(kOpenSpan.size(), gt - kOpenSpan.size());
        // One to eight hex digits. A letter colour such as R, which CRichTextLayout takes, is
        // refused here and the span stays text.
        if (colour.empty() || colour.size() > 8 ||
            colour.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return false;
        link.nKind = TalkLinkInfo::SPAN;
        link.dwColour =
            static_cast<std::uint32_t>(std::strtoul(std::string(colour).c_str(), nullptr, 16));
        const std::string_view body = rest.substr(gt + 1, close - gt - 1);
        // Text beyond SPAN_MAX is dropped, not shown as plain text, because end lies behind the
        // closing mark either way.
        link.strSpanText = std::string(body.substr(0, CutOnCharacter(body, SPAN_MAX)));
        end = at + close + kCloseSpan.size();
        if (!link.strSpanText.empty())
            AddLink(link.strSpanText, link);
        return true;
    }
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos)
        return false;
    std::string_view opener;
    for (std::string_view o : {kOpenTaskCounter, kOpenItemCount, kOpenItem, kOpenNpc, kOpenMap})
        if (rest.substr(0, o.size()) == o) {
            opener = o;
            break;
        }
    // The opener stands alone: "[mapx ...]" is no link.
    if (opener.empty() || opener.size() >= close || rest[opener.size()] != ' ')
        return false;
    const std::vector<std::string_view> w =
        Words(rest.substr(opener.size(), close - opener.size()));
    if (opener == kOpenMap) {
        // Map id, x and y: "[map 1002 300 278]" shows the map's name and 300,278 in round
        // brackets.
        if (w.size() != 3 || !ReadId(w[0], link.idMap) || !ReadInt(w[1], link.x) ||
            !ReadInt(w[2], link.y))
            return false;
        link.nKind = TalkLinkInfo::MAP;
        std::string name;
        if (MapName(link.idMap, name)) {
            char sz[128];
            SafeFormat(sz, "(%s %d,%d)", name.c_str(), link.x, link.y);
            shown = sz;
        }
    } else if (opener == kOpenNpc) {
        // Name, NPC id, a value, map id, x and y. The name cannot hold a blank: Words would split
        // it and the count of six would fail.
        if (w.size() != 6 || !ReadId(w[1], link.idNpc) || !ReadInt(w[2], link.nNpcValue) ||
            !ReadId(w[3], link.idMap) || !ReadInt(w[4], link.x) || !ReadInt(w[5], link.y))
            return false;
        link.nKind = TalkLinkInfo::NPC;
        link.strNpcName = std::string(w[0]);
        std::string name;
        if (MapName(link.idMap, name)) {
            // "【%s】(%s %d,%d)": the brackets are the code page's.
            char sz[256];
            // The hex escapes end at % and (, which are not hex digits. A letter from a to f in
            // that place would become part of the escape.
            SafeFormat(sz, "\xA1\xBE%s\xA1\xBF(%s %d,%d)", link.strNpcName.c_str(), name.c_str(),
                       link.x, link.y);
            shown = sz;
        }
    } else if (opener == kOpenItem) {
        if (w.size() != 4 || !ReadId(w[0], link.idItemType) || !ReadId(w[1], link.dwItemA) ||
            !ReadId(w[2], link.dwItemB) || !ReadId(w[3], link.dwItemC))
            return false;
        link.nKind = TalkLinkInfo::ITEM;
        SItemTypeInfo info;
        if (GetItemTypeInfo(link.idItemType, info, "talk link"))
            shown = info.szName;
    } else if (opener == kOpenItemCount) {
        if (w.size() != 2 || !ReadId(w[0], link.idCountType) || !ReadInt(w[1], link.nCountNeeded))
            return false;
        link.nKind = TalkLinkInfo::ITEM_COUNT;
        // Counted once, while parsing: the text keeps this state until SetText runs again. The
        // same goes for the task counter below.
        shown = Progress(BagCount(link.idCountType), link.nCountNeeded);
    } else {
        if (w.size() != 3 || !ReadId(w[0], link.idTask) || !ReadInt(w[1], link.nCounterIndex) ||
            !ReadInt(w[2], link.nCounterNeeded))
            return false;
        link.nKind = TalkLinkInfo::TASK_COUNTER;
        shown = Progress(g_objHero.GetTaskTrack().GetTaskCounters(link.idTask, link.nCounterIndex),
                         link.nCounterNeeded);
    }
    end = at + close + 1;
    // A map or item the role data does not know takes its link away.
    if (!shown.empty())
        AddLink(shown, link);
    return true;
}

// Each round takes the earliest opener. In "Go [map x] now [map 5 10 20]" the first form has too
// few words, so "Go [map" waits in plain and the search goes on behind it. The second form then
// reads, and its link follows the plain text "Go [map x] now ".
void CTalkText::Parse(const char* pszText, int nGroup) {
    if (pszText == nullptr)
        return;
    std::string_view source(pszText);
    const std::string text(source.substr(0, CutOnCharacter(source, PARSE_MAX)));
    static constexpr std::array<std::string_view, 6> kOpeners = {
        kOpenMap, kOpenNpc, kOpenItem, kOpenItemCount, kOpenTaskCounter, kOpenSpan};
    std::string plain;
    std::size_t p = 0;
    while (p < text.size()) {
        // Looked up from p in each round, since a bracket before p closes nothing.
        const bool bBracket = text.find(']', p) != std::string::npos;
        const bool bSpan =
            text.find(kOpenSpan, p) != std::string::npos && text.find('>', p) != std::string::npos;
        if (!bBracket && !bSpan)
            break;
        // The opener that comes first wins; a bracketed one needs a "]".
        std::size_t first = std::string::npos;
        std::size_t openerLength = 0;
        for (std::string_view o : kOpeners) {
            if (o != kOpenSpan && !bBracket)
                continue;
            const std::size_t at = text.find(o, p);
            // A missing opener gives npos, the largest value, so it never wins.
            if (at < first) {
                first = at;
                openerLength = o.size();
            }
        }
        if (first == std::string::npos)
            break;
        std::size_t end = 0;
        // The plain text goes first; a link that reads follows it.
        const std::string pending = plain + text.substr(p, first - p);
        // If the form fails, the plain parts added next are taken out again. They return later
        // joined to the opener, so that the cutting into rows sees one text.
        const std::size_t nPartsBefore = m_vecParts.size();
        AddPlain(pending, nGroup);
        if (ReadLink(text, first, nGroup, end)) {
            plain.clear();
            p = end;
            continue;
        }
        // The form did not read: its opener is text.
        m_vecParts.resize(nPartsBefore);
        plain = pending + text.substr(first, openerLength);
        // Moves past the opener in any case, so a form that fails is not tried twice.
        p = first + openerLength;
    }
    AddPlain(plain + text.substr(std::min(p, text.size())), nGroup);
}

int CTalkText::CharWidth() const {
    CMySize size{};
    GetFontSize(size);
    // At least 1, because AddParts and Layout divide by it.
    return std::max(1, static_cast<int>(size.cx));
}

int CTalkText::LineHeight() const {
    CMySize size{};
    GetFontSize(size);
    return static_cast<int>(size.cy);
}

int CTalkText::TextWidth() const {
    RECT rc{};
    GetWindowRect(rc);
    return static_cast<int>(rc.right - rc.left);
}

// nOffset is the number of pixels already used on the first row. At 200 pixels and a character
// width of 7 a row holds 28 bytes, and an offset of 50 leaves 21 for the first piece.
int CTalkText::AddParts(const std::string& text, std::vector<TaskTargetInfo>& parts,
                        const TalkLinkInfo& link, int nKind, int nOffset) const {
    const int nWidth = TextWidth();
    if (nWidth <= 1)
        return 0;
    const int cx = CharWidth();
    const int n = nWidth / cx;
    int nAdded = 0;
    for (std::string& piece : CutPieces(text, n - nOffset / cx, n)) {
        // Must be skipped: a part without text would read as a row break.
        if (piece.empty())
            continue;
        TaskTargetInfo part;
        part.strText = std::move(piece);
        part.nKind = nKind;
        // Marks the start of a link, so Layout sets one anchor for a link that was cut into
        // several parts.
        part.bFirst = nAdded == 0;
        part.link = link;
        parts.push_back(std::move(part));
        ++nAdded;
    }
    return nAdded;
}

int CTalkText::GetVisibleLineCount() const {
    RECT rc{};
    GetWindowRect(rc);
    const int h = static_cast<int>(rc.bottom - rc.top);
    const int lh = LineHeight();
    if (lh <= 0 || h <= 0)
        return 0;
    int n = h / (lh + ROW_GAP);
    // A remainder above 80 percent of a line counts as a row: at a line height of 14, a control 97
    // pixels high leaves 13, more than 11.2.
    if (static_cast<double>(h % lh) > 0.8 * lh)
        ++n;
    return n;
}

bool CTalkText::SetFirstLine(int nRow) {
    // A negative row becomes 0. A row past the end is taken as it is and leaves nothing to show.
    m_nFirstRow = std::max(0, nRow);
    return true;
}

// Changes the page number and the two buttons; the first row shown is set through SetFirstLine.
// From page 1 of 3 it goes to page 0, with the up button off and the down button on.
void CTalkText::PageUp() {
    if (m_nPage > 0)
        --m_nPage;
    if (m_pPageUp != nullptr)
        m_pPageUp->EnableWindow(m_nPageCount >= 1 && m_nPage >= 1);
    if (m_pPageDown != nullptr)
        m_pPageDown->EnableWindow(m_nPageCount > 0 && m_nPage < m_nPageCount - 1);
}

std::string CTalkText::GetShownText() const {
    std::string out;
    // Links come out as the text they show. Rows that were wrapped for width add no line feed.
    for (const TaskTargetInfo& part : m_vecParts)
        out += part.strText.empty() ? std::string("\n") : part.strText;
    return out;
}

void CTalkText::ShowWindowText() {
    Layout(true);
}

// Renews the anchors and the row count without drawing, and leaves the hover state alone.
void CTalkText::Relayout() {
    Layout(false);
}

// The parts are cut again because here they follow one another on a row, while AddParts cut each
// as if it began one. The anchors and m_nRows cover hidden rows too, so the row count does not
// depend on the scroll position.
void CTalkText::Layout(bool bDraw) {
    m_vecAnchors.clear();
    RECT rc{};
    GetWindowRect(rc);
    const int nWidth = static_cast<int>(rc.right - rc.left);
    if (nWidth <= 1)
        return;
    POINT cursor{-1, -1};
    if (bDraw)
        if (IYvGuiMgr* pGui = uibase::GuiMgr())
            cursor = pGui->GetCursorPos();
    const int cx = CharWidth();
    const int lh = LineHeight();
    const int n = nWidth / cx;
    const int left = static_cast<int>(rc.left);
    int x = left;
    int y = static_cast<int>(rc.top);
    int row = 0;
    if (bDraw)
        m_bHover = false;
    const int nVisible = GetVisibleLineCount();
    // Only the rows that fit the control are shown.
    auto shown = [&] { return row >= m_nFirstRow && row <= m_nFirstRow + nVisible; };
    auto endRow = [&] {
        x = left;
        // Rows scrolled off the top take no height: with a first row of 3, rows 0 to 2 leave y at
        // the control's top. The row number goes up after this test, which is about the row just
        // ended.
        if (shown())
            y += lh + ROW_GAP;
        ++row;
    };
    for (const TaskTargetInfo& part : m_vecParts) {
        if (part.strText.empty()) {
            endRow();
            continue;
        }
        // With 28 bytes to a row, a character width of 7 and 70 pixels used, the first piece gets
        // 18 bytes.
        const std::vector<std::string> pieces = CutPieces(part.strText, n - (x - left) / cx, n);
        bool bFirstPiece = true;
        for (const std::string& piece : pieces) {
            if (piece.empty()) {
                endRow(); // no room left on this row
                continue;
            }
            std::uint32_t dwColour = GetFontColor();
            switch (part.nKind) {
            case TalkLinkInfo::MAP:
            case TalkLinkInfo::NPC:
            case TalkLinkInfo::ITEM:
                dwColour = LINK_COLOUR;
                break;
            case TalkLinkInfo::ITEM_COUNT:
            case TalkLinkInfo::TASK_COUNTER:
                dwColour = COUNT_COLOUR;
                break;
            case TalkLinkInfo::SPAN:
                dwColour = part.link.dwColour;
                break;
            default:
                break;
            }
            // One anchor for each map or NPC link, at its first piece with text. Links on hidden
            // rows get one as well, with the shown flag false.
            if (bFirstPiece && part.bFirst &&
                (part.nKind == TalkLinkInfo::MAP || part.nKind == TalkLinkInfo::NPC))
                m_vecAnchors.push_back(
                    TalkTextAnchor{x, y, piece, part.nKind, part.bFirst, part.link, shown(), row});
            bFirstPiece = false;
            const int w = static_cast<int>(piece.size()) * cx;
            if (shown() && bDraw) {
                CMyBitmap::ShowString(x, y, dwColour, piece.c_str(), GetFontName(), lh, 0,
                                      RENDER_TEXT_SIMPLE, 0xFF000000);
                // A range test: the kinds from MAP to ITEM must stay neighbours, with no other
                // kind between them.
                if (part.nKind >= TalkLinkInfo::MAP && part.nKind <= TalkLinkInfo::ITEM)
                    CMyBitmap::ShowLine(x, y + 15, x + w, y + 15, UNDERLINE_COLOUR);
                // The right and bottom edges lie outside, so two pieces side by side cannot both
                // match. Plain text is recorded too, but ShowTip and OnClickLink do nothing for
                // its kind.
                if (cursor.x >= x && cursor.x < x + w && cursor.y >= y && cursor.y < y + lh) {
                    m_bHover = true;
                    m_hovered = TaskTargetInfo{piece, part.nKind, part.bFirst, part.link};
                    m_hovered.link.nTipX = x;
                    m_hovered.link.nTipY = y + lh + ROW_GAP;
                }
            }
            x += w;
            if (x - left >= nWidth - 2 * cx)
                endRow();
        }
        if (pieces.empty())
            endRow();
    }
    // A row that has been started counts. After a closing row break x is back at the left, so no
    // extra row is added.
    m_nRows = row + (x > left ? 1 : 0);
}

bool CTalkText::ShowTip() const {
    if (!m_bHover)
        return false;
    // An item tip that is already open keeps this one away.
    if (IUiMainDlg* pMain = UiMainDlg(); pMain != nullptr && pMain->IsItemTipShown())
        return false;
    std::uint32_t idText = 0;
    switch (m_hovered.nKind) {
    case TalkLinkInfo::MAP:
        idText = TEXT_TIP_MAP;
        break;
    case TalkLinkInfo::NPC:
        idText = TEXT_TIP_NPC;
        break;
    case TalkLinkInfo::ITEM:
        idText = TEXT_TIP_ITEM;
        break;
    default:
        return false;
    }
    CTipWnd tip;
    tip.AddBox(m_hovered.link.nTipX, m_hovered.link.nTipY, 0x80000000, 0, 0, 1);
    tip.AddText(uibase::Str(idText), kTalkTipColour, 0, kTipFontSize, true);
    tip.Show();
    return true;
}

LRESULT CTalkText::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base class handles the message first, and its result is returned whether or not a link
    // was clicked.
    const LRESULT r = CMyYvStatic::WindowProc(msg, wParam, lParam);
    if (msg == WM_LBUTTONUP)
        OnClickLink();
    return r;
}

// Lets the next OnClickLink act without the cursor on the link. A draw in between replaces the
// part if the cursor lies on some piece.
void CTalkText::SetPressedPart(const TaskTargetInfo& part) {
    m_hovered = part;
    m_bClickPending = true;
}

bool CTalkText::TravelAllowed() const {
    // No battle object counts as no battle.
    if (CBattle* pBattle = QueryDefaultBattle(); pBattle != nullptr && pBattle->IsActive())
        return false;
    return !g_objHero.IsTeamFollower();
}

void CTalkText::OnClickLink() {
    if ((!m_bHover && !m_bClickPending) || !m_bClickable)
        return;
    // One click uses the press up, even when the group test below turns it away.
    m_bClickPending = false;
    // A copy, so the part stays whole if an action below leads to SetText, whose clearing resets
    // m_hovered.
    const TaskTargetInfo part = m_hovered;
    // Links of other groups stay visible but do not react.
    if (part.link.nGroup != m_nActiveGroup)
        return;
    switch (part.nKind) {
    case TalkLinkInfo::MAP:
    case TalkLinkInfo::NPC:
        if (TravelAllowed())
            SeekTo(part);
        break;
    case TalkLinkInfo::ITEM:
        ShowItemBeside(part.link);
        break;
    default:
        break;
    }
}

// On the current map the goal is the link's own point, plus the NPC for an NPC link. For another
// map the goal is the route's point on this map, so a single call covers only the first stage of
// the way.
void CTalkText::SeekTo(const TaskTargetInfo& part) {
    const TalkLinkInfo& link = part.link;
    const std::uint32_t idHere = TalkCurrentMapId();
    POINT dest{link.x, link.y};
    OBJID idTalk = link.nKind == TalkLinkInfo::NPC ? link.idNpc : 0;
    if (link.idMap != idHere) {
        // Another map: the route gives the way there from this one.
        IRoleData* pData = RoleDataQuery();
        // The key is ordered: the current map first, then the link's map.
        const CRoleRecord* pRoute =
            pData != nullptr ? pData->GetRecord(ROLETABLE_MAP_ROUTE, RoleKey(idHere, link.idMap))
                             : nullptr;
        if (pRoute == nullptr) {
            // The name stays empty if the map is unknown. The earlier destination and m_clicked
            // are left as they were.
            std::string name;
            MapName(link.idMap, name);
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, uibase::Str(TEXT_NO_ROUTE),
                                     name.c_str());
            return;
        }
        // Point and talk target are both replaced, because the link's x, y and NPC belong to the
        // other map. A route of another type has no one to talk to, hence 0.
        dest = POINT{pRoute->I32(MapRouteLayout::X), pRoute->I32(MapRouteLayout::Y)};
        idTalk = pRoute->I32(MapRouteLayout::TYPE) == MapRouteLayout::TYPE_TALK
                     ? pRoute->U32(MapRouteLayout::ROLE)
                     : 0;
    }
    m_clicked = part;
    // The command carries no target, so destination and NPC must be in place before it is posted.
    g_objHero.SetSeekDestination(-1, dest.x, dest.y);
    g_objHero.SetSeekNpc(idTalk);
    PostCmdToMainWnd(UICMD_SEEK_DESTINATION, 0);
}

void CTalkText::ShowItemBeside(const TalkLinkInfo& link) {
    IUiMainDlg* pMain = UiMainDlg();
    if (pMain == nullptr)
        return;
    if (pMain->IsItemTipShown())
        pMain->HideItemTip();
    // Beside the window that holds the control.
    RECT rc{};
    // A control without a parent dialog uses its own rectangle.
    if (const CYvDialog* pParent = GetParentDlg())
        pParent->GetWindowRect(rc);
    else
        GetWindowRect(rc);
    // The last two values were read as 32-bit numbers and keep only their low byte here: 300
    // becomes 44.
    pMain->ShowItemTypeBeside(link.idItemType, link.dwItemA,
                              static_cast<std::uint8_t>(link.dwItemB),
                              static_cast<std::uint8_t>(link.dwItemC), rc);
}
