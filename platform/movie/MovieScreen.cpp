/*
 * Draws the screens of a movie control from the movie's variables and turns clicks on them into
 * movie commands. OnVariable notes changes, mostly by marking the lists dirty. Show picks the
 * screen by the movie's name; for the login form it parses the lists, restores a saved choice,
 * lays out the parts in m_spots and draws them. Clicks are matched against m_spots, so they act on
 * the form as last shown and find nothing before the first Show. Group and server choices count
 * from 1 with 0 for none, while spot indexes count from 0.
 */
#include "movie/MovieScreen.h"

#include "movie/ShockwaveFlash.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The screens are laid out for the movies' own size, 1024 x 738, from the
// control's corner.
constexpr DWORD kBackColour = 0xFF101C2A;
constexpr DWORD kBandColour = 0xFF1C3048;
constexpr DWORD kTitleColour = 0xFFF0D890;
constexpr DWORD kTextColour = 0xFFFFFFFF;
constexpr DWORD kDimTextColour = 0xFFA0B4C8;
constexpr DWORD kPanelEdge = 0xFF40607C;
constexpr DWORD kButtonColour = 0xFF1E3044;
constexpr DWORD kButtonHot = 0xFF2A4A68;
constexpr DWORD kButtonChosen = 0xFF3C6496;
constexpr DWORD kButtonEdge = 0xFF6080A0;
constexpr DWORD kFieldColour = 0xFF0A1018;
constexpr DWORD kFocusEdge = 0xFFF0D890;
constexpr DWORD kErrorColour = 0xFFFF7060;
constexpr DWORD kHintColour = 0xFFFFE070;
constexpr int kTitleFontSize = 28;
constexpr int kRowHeight = 30;
// The most rows the panels hold: the 16th ends at 182 + 15 * 30 = 632, above the panel edge at
// 640, where a 17th would end at 662.
constexpr int kMaxRows = 16;
// The eighth account ends at 458 + 7 * 24 = 626; a ninth would reach 650, past the panel edge at
// 640.
constexpr int kMaxAccountsShown = 8;
// Bounds the parsed lists, whatever length of text the owner hands over.
constexpr std::size_t kMaxListEntries = 256;

constexpr const char* kChooseServerFirst = "Choose a server group and a server first.";

RECT Offset(const RECT& rc, int dx, int dy) {
    return RECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
}

bool Holds(const RECT& rc, POINT pt) {
    // Right and bottom are exclusive, as in the layout's rectangles.
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

bool EndsWith(const std::string& text, const char* tail) {
    const std::size_t n = std::strlen(tail);
    // The length is tested first, because size() - n would wrap around for a text shorter than the
    // tail.
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// A whole decimal number within int, or the fallback.
int NumberOr(const std::string& text, int fallback) {
    if (text.empty())
        return fallback;
    // strtol sets errno on overflow but does not clear it on success, so an old value would pass
    // for an error.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up: "12" gives 12, "12a" the fallback. The int bounds matter
    // where long is wider than int.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX)
        return fallback;
    return static_cast<int>(v);
}

// The names of a list the login window hands the movie: after the counts
// ("<n>#" or "<g>#<m>#"), names each closed by '%' and joined by '$'.
std::vector<std::string> NamesOf(const std::string& value, int nCounts) {
    std::size_t at = 0;
    // The counts are skipped, not read; the number of names comes from the text itself. A missing
    // '#' means an empty list.
    for (int i = 0; i < nCounts; ++i) {
        const std::size_t hash = value.find('#', at);
        if (hash == std::string::npos)
            return {};
        at = hash + 1;
    }
    std::vector<std::string> names;
    // For "2#North%$South%" with one count, reading starts at index 2 and gives "North" and
    // "South". An empty name between two '$' is kept, so later names hold their position; a
    // closing '$' adds none.
    while (at < value.size() && names.size() < kMaxListEntries) {
        std::size_t end = value.find('$', at);
        if (end == std::string::npos)
            end = value.size();
        std::string name = value.substr(at, end - at);
        if (!name.empty() && name.back() == '%')
            name.pop_back();
        names.push_back(std::move(name));
        at = end + 1;
    }
    return names;
}

std::string ToText(int n) {
    return std::to_string(n);
}

} // namespace

// Forgets choices, lists and layout, so that the next login frame parses and restores afresh.
void CMovieScreen::Restart() {
    m_nGroup = 0;
    m_nServer = 0;
    m_bListsDirty = true;
    m_bRestored = false;
    m_groups.clear();
    m_servers.clear();
    m_accounts.clear();
    m_spots.clear();
    m_strHint.clear();
    // Must lie below m_nShows - 1 to count as no key held. With no shows yet that limit is -1, so
    // -1 or 0 would swallow the first Enter.
    m_nEnterShow = -2;
}

CMovieScreen::Kind CMovieScreen::KindOfMovie() const {
    // Worked out from the name at each call, so a changed movie needs no notice. The slash in each
    // tail makes the whole file name count, and case matters.
    const std::string& movie = m_movie.GetMovie();
    if (EndsWith(movie, "/login.dat"))
        return Kind::Login;
    if (EndsWith(movie, "/loading.vns"))
        return Kind::Loading;
    if (EndsWith(movie, "/RoleRegist.dat"))
        return Kind::Register;
    return Kind::Other;
}

void CMovieScreen::OnVariable(const std::string& name) {
    if (KindOfMovie() != Kind::Login)
        return;
    if (name == "VAR_REGION" || name == "VAR_SERVER" || name == "VAR_SETRECACCOUNT") {
        // Parsing waits for the next login frame, so several variables set in a row cost one
        // parse.
        m_bListsDirty = true;
    } else if (name == "VAR_LASTLOGIN") {
        // "<group>_<server>": the owner's own choice.
        const std::string v = m_movie.GetVariable("VAR_LASTLOGIN");
        const std::size_t bar = v.find('_');
        if (bar != std::string::npos) {
            // "2_5" chooses group 2 and server 5. A part that is not a whole number, or is
            // negative, becomes 0; without '_' the earlier choice stands.
            m_nGroup = std::max(0, NumberOr(v.substr(0, bar), 0));
            m_nServer = std::max(0, NumberOr(v.substr(bar + 1), 0));
        }
    } else if (name == "VAR_FOCUSTOFLASH") {
        const std::string v = m_movie.GetVariable("VAR_FOCUSTOFLASH");
        if (v == "1" || v == "2")
            m_movie.SetOwnVariable("VAR_FOCUS", v);
    } else if (name == "VAR_SETKEYDOWN") {
        const std::string v = m_movie.GetVariable("VAR_SETKEYDOWN");
        if (v == "1") {
            // Set again in the next frame: the key is still held.
            const bool held = m_nEnterShow >= m_nShows - 1;
            // Renewed while the key is held too, so a long press stays one press. Set at show 10
            // and again at 11, it is held (10 >= 10); set next at 13, it is a new press (10 < 12).
            m_nEnterShow = m_nShows;
            if (!held)
                TryEnter();
        } else if (v == "0") {
            m_movie.SetOwnVariable("VAR_FOCUS", "0");
        }
    } else if (name == "VAR_LOGINERROR") {
        // The owner's error takes the place of the screen's own hint.
        m_strHint.clear();
    }
}

void CMovieScreen::ParseLists() {
    if (!m_bListsDirty)
        return;
    m_bListsDirty = false;
    m_groups = NamesOf(m_movie.GetVariable("VAR_REGION"), 1);
    // One server list for each group, in the same order and emptied first; a list for a group
    // number outside the named groups is passed over.
    m_servers.assign(m_groups.size(), {});
    for (const auto& [group, value] : m_movie.GetServerLists())
        if (group >= 1 && static_cast<std::size_t>(group) <= m_servers.size())
            m_servers[static_cast<std::size_t>(group) - 1] = NamesOf(value, 2);
    m_accounts.clear();
    const std::string record = m_movie.GetVariable("VAR_SETRECACCOUNT");
    std::size_t at = 0;
    // Names are parted by '|' and empty ones dropped: "ann||bob|" gives "ann" and "bob".
    while (!record.empty() && at <= record.size() && m_accounts.size() < kMaxListEntries) {
        std::size_t end = record.find('|', at);
        if (end == std::string::npos)
            end = record.size();
        if (end > at)
            m_accounts.push_back(record.substr(at, end - at));
        at = end + 1;
    }
}

// Null when no group is chosen or the number lies beyond the lists, so callers must test it. The
// pointer leads into m_servers and holds until the lists are parsed again or cleared.
const std::vector<std::string>* CMovieScreen::ServersOfGroup() const {
    if (m_nGroup < 1 || static_cast<std::size_t>(m_nGroup) > m_servers.size())
        return nullptr;
    return &m_servers[static_cast<std::size_t>(m_nGroup) - 1];
}

// Where every part of the login form lies now.
void CMovieScreen::Layout() {
    // Rebuilt for each login frame, as the lists, the chosen group and the control's place can
    // change between frames.
    m_spots.clear();
    const int ox = m_rect.left;
    const int oy = m_rect.top;
    auto add = [&](Part part, int index, RECT rc) {
        m_spots.push_back(Spot{part, index, Offset(rc, ox, oy)});
    };
    const int groups = std::min<int>(static_cast<int>(m_groups.size()), kMaxRows);
    // Row 2 runs from 156 + 60 = 216 to 242, which leaves 4 units between rows where a click hits
    // nothing.
    for (int i = 0; i < groups; ++i)
        add(Part::Group, i, RECT{50, 156 + i * kRowHeight, 250, 182 + i * kRowHeight});
    if (const std::vector<std::string>* servers = ServersOfGroup()) {
        const int n = std::min<int>(static_cast<int>(servers->size()), kMaxRows);
        for (int i = 0; i < n; ++i)
            add(Part::Server, i, RECT{300, 156 + i * kRowHeight, 520, 182 + i * kRowHeight});
    }
    add(Part::AccountField, 0, RECT{596, 174, 956, 202});
    add(Part::PasswordField, 0, RECT{596, 238, 956, 266});
    add(Part::Enter, 0, RECT{596, 290, 766, 322});
    add(Part::Exit, 0, RECT{786, 290, 956, 322});
    add(Part::Remember, 0, RECT{596, 334, 766, 362});
    add(Part::Forget, 0, RECT{786, 334, 956, 362});
    add(Part::SaveServer, 0, RECT{596, 374, 766, 402});
    const int accounts = std::min<int>(static_cast<int>(m_accounts.size()), kMaxAccountsShown);
    for (int i = 0; i < accounts; ++i)
        add(Part::RememberedAccount, i, RECT{596, 436 + i * 24, 956, 458 + i * 24});
}

// Answers from the last layout; parts that occur once have index 0. When nothing matches, rc keeps
// its old value.
bool CMovieScreen::FindPart(Part part, int index, RECT& rc) const {
    for (const Spot& s : m_spots)
        if (s.part == part && s.index == index) {
            rc = s.rc;
            return true;
        }
    return false;
}

int CMovieScreen::Show() {
    if (!m_bVisible)
        return 0;
    // Counts visible frames. OnVariable measures a held Enter key against this number, so it must
    // rise once a frame.
    ++m_nShows;
    switch (KindOfMovie()) {
    case Kind::Login:
        ShowLogin();
        break;
    case Kind::Loading:
        ShowLoading();
        break;
    case Kind::Register:
        ShowNamed("Character creation");
        break;
    case Kind::Other:
        ShowNamed(nullptr);
        break;
    }
    return 1;
}

// A chosen button keeps its colour under the mouse. The label must not be null; with an empty one,
// the caller writes its own text.
void CMovieScreen::ShowButton(const RECT& rc, const char* pszLabel, bool bHot, bool bChosen) {
    CMyBitmap::ShowBlock(rc.left, rc.top, rc.right, rc.bottom,
                         bChosen ? kButtonChosen : (bHot ? kButtonHot : kButtonColour));
    CMyBitmap::ShowRect(rc.left, rc.top, rc.right - 1, rc.bottom - 1, kButtonEdge);
    if (*pszLabel == '\0')
        return;
    // Takes a character as half the font size wide. At size 12, "Enter" counts as 30, so between
    // 596 and 766 it starts at 666.
    const int width = static_cast<int>(std::strlen(pszLabel)) * CMyBitmap::GetFontSize() / 2;
    CMyBitmap::ShowString((rc.left + rc.right - width) / 2,
                          (rc.top + rc.bottom - CMyBitmap::GetFontSize()) / 2, kTextColour,
                          pszLabel);
}

void CMovieScreen::ShowField(const RECT& rc, const std::string& text, bool bFocused) {
    CMyBitmap::ShowBlock(rc.left, rc.top, rc.right, rc.bottom, kFieldColour);
    CMyBitmap::ShowRect(rc.left, rc.top, rc.right - 1, rc.bottom - 1,
                        bFocused ? kFocusEdge : kButtonEdge);
    const int font = CMyBitmap::GetFontSize();
    const int x = rc.left + 6;
    const int y = (rc.top + rc.bottom - font) / 2;
    CMyBitmap::ShowString(x, y, kTextColour, text.c_str());
    if (!bFocused)
        return;
    // The caret where the owner's last edit left it, else after the text.
    const int length = static_cast<int>(text.size());
    // A position that is missing or not a number falls back to the end, and one out of range is
    // pulled in: for five characters, "9" gives 5 and "-1" gives 0.
    const int caret =
        std::clamp(NumberOr(m_movie.GetVariable("VAR_STARTTOFLASH"), length), 0, length);
    // Uses the same half-size width a character as ShowButton: caret 3 at size 12 stands 18 to the
    // right of the text.
    const int cx = x + caret * font / 2;
    CMyBitmap::ShowLine(cx, rc.top + 4, cx, rc.bottom - 5, kFocusEdge);
    // A second line beside the first makes the caret thicker.
    CMyBitmap::ShowLine(cx + 1, rc.top + 4, cx + 1, rc.bottom - 5, kFocusEdge);
}

void CMovieScreen::ShowLogin() {
    // The order matters: RestoreSavedChoice checks the saved numbers against the parsed lists, and
    // Layout needs both the lists and the chosen group to place the server rows.
    ParseLists();
    RestoreSavedChoice();
    Layout();
    const int ox = m_rect.left;
    const int oy = m_rect.top;
    CMyBitmap::ShowBlock(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, kBackColour);
    CMyBitmap::ShowBlock(ox, oy, m_rect.right, oy + 90, kBandColour);
    CMyBitmap::ShowString(ox + 40, oy + 28, kTitleColour, "Brisel", nullptr, kTitleFontSize);
    CMyBitmap::ShowRect(ox + 40, oy + 120, ox + 260, oy + 640, kPanelEdge);
    CMyBitmap::ShowRect(ox + 290, oy + 120, ox + 530, oy + 640, kPanelEdge);
    CMyBitmap::ShowRect(ox + 580, oy + 120, ox + 972, oy + 640, kPanelEdge);
    CMyBitmap::ShowString(ox + 52, oy + 132, kDimTextColour, "Server groups");
    CMyBitmap::ShowString(ox + 302, oy + 132, kDimTextColour, "Servers");
    CMyBitmap::ShowString(ox + 596, oy + 156, kDimTextColour, "Account");
    CMyBitmap::ShowString(ox + 596, oy + 220, kDimTextColour, "Password");
    const std::string focus = m_movie.GetVariable("VAR_FOCUS");
    const std::vector<std::string>* servers = ServersOfGroup();
    for (const Spot& s : m_spots) {
        const bool hot = Holds(s.rc, m_hover);
        switch (s.part) {
        case Part::Group:
            // Drawn without a label because the name goes at the left edge instead of the centre.
            // The index fits m_groups, as Layout has just taken it from the same list.
            ShowButton(s.rc, "", hot, s.index + 1 == m_nGroup);
            CMyBitmap::ShowString(s.rc.left + 8, s.rc.top + 7, kTextColour,
                                  m_groups[static_cast<std::size_t>(s.index)].c_str());
            break;
        case Part::Server:
            ShowButton(s.rc, "", hot, s.index + 1 == m_nServer);
            if (servers)
                CMyBitmap::ShowString(s.rc.left + 8, s.rc.top + 7, kTextColour,
                                      (*servers)[static_cast<std::size_t>(s.index)].c_str());
            break;
        case Part::AccountField:
            ShowField(s.rc, m_movie.GetVariable("VAR_LOGINUSER"), focus == "1");
            break;
        case Part::PasswordField:
            // The owner puts only asterisks here, one a character.
            ShowField(s.rc, m_movie.GetVariable("VAR_LOGINPASS"), focus == "2");
            break;
        case Part::Enter:
            ShowButton(s.rc, "Enter", hot, false);
            break;
        case Part::Exit:
            ShowButton(s.rc, "Exit", hot, false);
            break;
        case Part::Remember:
            ShowButton(s.rc, "Remember account", hot, false);
            break;
        case Part::Forget:
            ShowButton(s.rc, "Forget account", hot, false);
            break;
        case Part::SaveServer:
            ShowButton(s.rc, "Save server", hot, false);
            break;
        case Part::RememberedAccount:
            // The heading hangs on the first account, so it is absent when none is remembered.
            if (s.index == 0)
                CMyBitmap::ShowString(s.rc.left, s.rc.top - 18, kDimTextColour, "Remembered");
            ShowButton(s.rc, "", hot, false);
            CMyBitmap::ShowString(s.rc.left + 8, s.rc.top + 5, kTextColour,
                                  m_accounts[static_cast<std::size_t>(s.index)].c_str());
            break;
        }
    }
    if (!m_strHint.empty())
        CMyBitmap::ShowString(ox + 596, oy + 600, kHintColour, m_strHint.c_str());
    const std::string error = m_movie.GetVariable("VAR_LOGINERROR");
    if (!error.empty())
        CMyBitmap::ShowString(ox + 596, oy + 618, kErrorColour, error.c_str());
}

void CMovieScreen::ShowLoading() {
    CMyBitmap::ShowBlock(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, kBackColour);
    const int ox = m_rect.left;
    const int oy = m_rect.top;
    CMyBitmap::ShowString(ox + 460, oy + 300, kTitleColour, "Loading", nullptr, kTitleFontSize);
    // Half once played, whole once played on.
    const int progress = std::min(100, m_movie.GetPlayCount() * 50);
    const RECT bar{ox + 212, oy + 600, ox + 812, oy + 624};
    CMyBitmap::ShowBlock(bar.left, bar.top, bar.right, bar.bottom, kFieldColour);
    // The bar is 600 wide: progress 50 fills 300 of it, and 0 draws no filling.
    if (progress > 0)
        CMyBitmap::ShowBlock(bar.left, bar.top, bar.left + (bar.right - bar.left) * progress / 100,
                             bar.bottom, kButtonChosen);
    CMyBitmap::ShowRect(bar.left, bar.top, bar.right - 1, bar.bottom - 1, kButtonEdge);
    const std::string text = ToText(progress) + " %";
    CMyBitmap::ShowString(ox + 500, bar.bottom + 8, kTextColour, text.c_str());
}

void CMovieScreen::ShowNamed(const char* pszTitle) {
    CMyBitmap::ShowBlock(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, kBackColour);
    // Without a title the movie's own name is shown.
    const char* title = pszTitle ? pszTitle : m_movie.GetMovie().c_str();
    CMyBitmap::ShowString(m_rect.left + 40, m_rect.top + 28, kTitleColour, title, nullptr,
                          kTitleFontSize);
}

void CMovieScreen::RestoreSavedChoice() {
    if (m_bRestored)
        return;
    // Set before the checks, so the first login frame after a restart is the one try, and commands
    // raised below cannot start another.
    m_bRestored = true;
    // A choice already made, or one the owner gave in VAR_LASTLOGIN, goes before the saved one.
    if (m_nGroup != 0 || !m_movie.GetVariable("VAR_LASTLOGIN").empty())
        return;
    const int group = NumberOr(m_movie.GetVariable("VAR_SAVEREGION"), 0);
    const int server = NumberOr(m_movie.GetVariable("VAR_SAVESERVER"), 0);
    // The group is checked before it serves as an index. A saved group 3 with two groups listed is
    // dropped, and the choice stays empty.
    if (group < 1 || static_cast<std::size_t>(group) > m_servers.size() || server < 1 ||
        static_cast<std::size_t>(server) > m_servers[static_cast<std::size_t>(group) - 1].size())
        return;
    m_nGroup = group;
    m_nServer = server;
    // Tells the owner as clicks would, group first, then server.
    m_movie.RaiseCommand("CMD_SELECTGROUP", ToText(group).c_str());
    m_movie.RaiseCommand("CMD_SELECTSERVER", ToText(server).c_str());
}

void CMovieScreen::OnMouseMove(unsigned nFlags, POINT pt) {
    CYvCtrl::OnMouseMove(nFlags, pt);
    // Kept for the next login frame, which highlights the part under it.
    m_hover = pt;
}

void CMovieScreen::OnLButtonDown(unsigned nFlags, POINT pt) {
    CYvCtrl::OnLButtonDown(nFlags, pt);
    if (KindOfMovie() != Kind::Login)
        return;
    for (const Spot& s : m_spots)
        if (Holds(s.rc, pt)) {
            Click(s);
            return;
        }
    // A click beside every part takes the focus from both fields.
    m_movie.SetOwnVariable("VAR_FOCUS", "0");
}

// Field "1" is the account; any other value is treated as the password.
void CMovieScreen::Focus(const char* pszField) {
    m_movie.SetOwnVariable("VAR_FOCUS", pszField);
    // The caret goes after the field's text.
    const char* text = std::strcmp(pszField, "1") == 0 ? "VAR_LOGINUSER" : "VAR_LOGINPASS";
    const std::string length = ToText(static_cast<int>(m_movie.GetVariable(text).size()));
    // Start and end are equal, so nothing is selected: for "ann" both are 3. They are set before
    // the command is raised, so they already hold the new caret at that moment.
    m_movie.SetOwnVariable("VAR_STARTTOVC", length);
    m_movie.SetOwnVariable("VAR_ENDTOVC", length);
    m_movie.RaiseCommand("CMD_TEXTSELECT", "");
}

// Shared by the Enter button and the Enter key, so both refuse with the same hint while no server
// is chosen.
void CMovieScreen::TryEnter() {
    if (m_nServer == 0) {
        m_strHint = kChooseServerFirst;
        return;
    }
    m_strHint.clear();
    m_movie.RaiseCommand("CMD_ENTERGAME", "");
}

void CMovieScreen::Click(const Spot& spot) {
    switch (spot.part) {
    case Part::Group:
        m_nGroup = spot.index + 1;
        // Server numbers count within a group, so a number from the old group would now point at
        // another server.
        m_nServer = 0;
        m_movie.RaiseCommand("CMD_SELECTGROUP", ToText(m_nGroup).c_str());
        return;
    case Part::Server:
        m_nServer = spot.index + 1;
        m_strHint.clear();
        m_movie.RaiseCommand("CMD_SELECTSERVER", ToText(m_nServer).c_str());
        return;
    case Part::AccountField:
        Focus("1");
        return;
    case Part::PasswordField:
        Focus("2");
        return;
    case Part::Enter:
        TryEnter();
        return;
    case Part::Exit:
        m_movie.RaiseCommand("CMD_EXITOK", "");
        return;
    case Part::Remember:
        m_movie.RaiseCommand("CMD_RECORDACCOUNT", "");
        return;
    case Part::Forget:
        m_movie.RaiseCommand("CMD_CLEARACCOUNT", "");
        return;
    case Part::SaveServer:
        // Both numbers are needed, since a saved choice is restored as a pair.
        if (m_nGroup == 0 || m_nServer == 0) {
            m_strHint = kChooseServerFirst;
            return;
        }
        m_movie.RaiseCommand("CMD_SAVEREGION", ToText(m_nGroup).c_str());
        m_movie.RaiseCommand("CMD_SAVESERVER", ToText(m_nServer).c_str());
        return;
    case Part::RememberedAccount: {
        const std::string& account = m_accounts[static_cast<std::size_t>(spot.index)];
        // The field is filled before the command is raised, so the two already agree when the
        // owner hears of the choice.
        m_movie.SetOwnVariable("VAR_LOGINUSER", account);
        m_movie.RaiseCommand("CMD_SELECTACCOUNT", account.c_str());
        return;
    }
    }
}
