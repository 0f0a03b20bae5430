#include "gui/YvGui.h"

#include "dataset/DataPath.h"
#include "gui/YvFaces.h"
#include "sound/Sound.h"
#include "text/CodePage.h"
#include "trace/DebugOutput.h"
#include "window/KeyFilter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

using plat::text::Trim;

namespace {

// Bounds of a layout file: it is read whole, so it is kept small.
constexpr std::size_t kMaxLayoutBytes = 1 << 20;
constexpr std::size_t kMaxLineBytes = 1024;
constexpr std::size_t kMaxEntries = 65536;

void Trace(const std::string& line) {
    OutputDebugStringA((line + "\n").c_str());
}

bool IsMouseMessage(UINT msg) {
    return msg >= WM_MOUSEMOVE && msg <= WM_MOUSEWHEEL;
}

// How far an owner chain is followed: owners are set by the game, and a
// loop among them must not hang the manager.
constexpr int kMaxOwnerDepth = 16;
// How far the pointer may shake between press and release and still be a
// click where it was pressed.
constexpr int kDragSlop = 4;

bool IsPress(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
           msg == WM_MBUTTONDOWN;
}

// The dialog a dialog stands in: its owner when that is a dialog, else its
// parent dialog; null for none.
const CYvDialog* UpOf(const CYvDialog* d) {
    if (const auto* owner = dynamic_cast<const CYvDialog*>(d->GetOwner()))
        return owner;
    return d->GetParentDlg();
}

bool OwnedBy(const CYvDialog* d, const CYvDialog* by) {
    const CYvDialog* up = UpOf(d);
    for (int i = 0; up != nullptr && i < kMaxOwnerDepth; ++i, up = UpOf(up))
        if (up == by)
            return true;
    return false;
}

long long Area(const RECT& rc) {
    return static_cast<long long>(rc.right - rc.left) * (rc.bottom - rc.top);
}

// Whether `inner` lies wholly inside `outer` and is the smaller.
bool LiesInside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && Area(inner) < Area(outer);
}

// A layout file's windows, and the trace lines of the lines it refused.
struct ParsedLayout {
    std::map<std::pair<int, int>, CYvLayoutEntry> entries;
    std::vector<std::string> refusals;
};

ParsedLayout ParseLayout(const std::string& path, const std::string& all) {
    ParsedLayout parsed;
    auto& read = parsed.entries;
    std::pair<int, int> current{0, 0};
    bool inSection = false;
    std::istringstream lines(all);
    std::string raw;
    int lineNo = 0;
    // One bad line is refused alone: the other windows keep their places,
    // and the window it would have set keeps its default for it.
    auto refuse = [&](const char* why) {
        parsed.refusals.push_back("GUI: layout file " + path + " refused line " +
                                  std::to_string(lineNo) + ": " + why);
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        if (raw.size() > kMaxLineBytes) {
            refuse("line too long");
            continue;
        }
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            int owner = 0, id = 0;
            char close = 0;
            int used = 0;
            // The settings under a bad heading belong to no window.
            inSection = false;
            if (std::sscanf(line.c_str(), "[%d-%d%c%n", &owner, &id, &close, &used) != 3 ||
                close != ']' || static_cast<std::size_t>(used) != line.size()) {
                refuse("bad section; its settings are left out");
                continue;
            }
            if (read.size() >= kMaxEntries && read.find({owner, id}) == read.end()) {
                refuse("too many entries; the rest of the file is left out");
                break;
            }
            current = {owner, id};
            inSection = true;
            read[current];
            continue;
        }
        const auto eq = line.find('=');
        if (!inSection || eq == std::string::npos || eq == 0) {
            refuse("setting outside a section or without '='");
            continue;
        }
        const std::string name = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        SLayoutRect rc;
        if (name == "Rect" && !ParseLayoutRect(value.c_str(), rc)) {
            refuse("Rect is not four numbers within the screen's range");
            continue;
        }
        read[current].SetSetting(name, value);
    }
    return parsed;
}

// The program loads the same layout file each time it builds its
// interface (a test process may do so hundreds of times), and parsing it
// was about a fifth of that under the sanitizers. The last file's text is
// kept with what it gave: the same text under the same name gives the same
// windows.
std::shared_ptr<const ParsedLayout> ParseLayoutCached(const std::string& path, std::string all) {
    static std::mutex mutex;
    static std::string lastPath, lastText;
    static std::shared_ptr<const ParsedLayout> last;
    std::lock_guard lock(mutex);
    if (!last || all != lastText || path != lastPath) {
        last = std::make_shared<const ParsedLayout>(ParseLayout(path, all));
        lastPath = path;
        lastText = std::move(all);
    }
    return last;
}

class CYvGuiMgr final : public IYvGuiMgr {
public:
    CYvGuiMgr() {
        plat::window::SetFocusClassQuery([]() -> const char* {
            const auto* mgr = static_cast<const CYvGuiMgr*>(YvGuiMgrQuery());
            const CYvCtrl* ctrl = mgr->FocusedCtrl();
            return ctrl != nullptr ? ctrl->GetFocusClass() : nullptr;
        });
    }
    void AddDialog(CYvDialog* pDlg) override {
        if (!pDlg || Registered(pDlg))
            return;
        m_dialogs.push_back(pDlg);
        KeepLayers();
    }
    void RemoveDialog(CYvDialog* pDlg) override {
        // A dialog's controls give up the keys as each goes (the window's
        // own destructor); they may be gone already, so they are not asked.
        if (pDlg != nullptr && m_focus != nullptr && pDlg->GetSafeHwnd() == m_focus)
            m_focus = nullptr;
        if (std::erase(m_dialogs, pDlg) != 0)
            ++m_nRemovals;
    }
    void BringToTop(CYvDialog* pDlg) override { BringUp(pDlg, 0); }
    const std::vector<CYvDialog*>& GetDialogs() const override { return m_dialogs; }
    bool IsOnScreen(const CYvDialog* pDlg) const override {
        return pDlg != nullptr && pDlg->IsWindowVisible() &&
               (m_bWorldShown || !pDlg->IsWorldWindow());
    }
    void SetCarrying(bool bCarrying) override { m_bCarrying = bCarrying; }
    bool IsCarrying() const override { return m_bCarrying; }
    void SetWorldShown(bool bShown) override { m_bWorldShown = bShown; }
    bool IsWorldShown() const override { return m_bWorldShown; }

    int DispatchMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (!IsMouseMessage(msg)) {
            // The edit that has the keyboard types first; its dialog and the
            // top one still hear the key (Enter sends what was typed).
            if (msg == WM_CHAR || msg == WM_KEYDOWN || msg == WM_KEYUP)
                if (CYvCtrl* edit = FocusedCtrl())
                    edit->WindowProc(msg, wParam, lParam);
            CYvDialog* top = TopVisible(nullptr);
            if (!top)
                return 0;
            MSG m{top->GetSafeHwnd(), msg, wParam, lParam};
            if (!top->PreTranslateMessage(&m))
                top->WindowProc(msg, wParam, lParam);
            return 1;
        }
        const POINT pt = PointFromLParam(lParam);
        if (msg == WM_LBUTTONDOWN)
            m_pressPoint = pt;
        // Carried away from the press and let go on a window: a click there.
        if (msg == WM_LBUTTONUP && m_bCarrying && m_bLeftDown &&
            std::max(std::abs(pt.x - m_pressPoint.x), std::abs(pt.y - m_pressPoint.y)) >
                kDragSlop &&
            TopVisible(&pt) != nullptr)
            DispatchMessage(WM_LBUTTONDOWN, wParam, lParam);
        m_cursor = pt;
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)
            m_bLeftDown = msg == WM_LBUTTONDOWN;
        CYvDialog* dlg = TopVisible(&pt);
        // A press anywhere on a window brings it up before it handles the
        // press (which may close it or open another).
        if (dlg && IsPress(msg)) {
            m_bPressing = true;
            BringToTop(dlg);
            m_bPressing = false;
        }
        CYvCtrl* ctrl = dlg ? dlg->CtrlFromPoint(pt) : nullptr;
        CYvBaseWindow* target = ctrl ? static_cast<CYvBaseWindow*>(ctrl) : dlg;
        if (msg == WM_MOUSEMOVE)
            TrackHover(target);
        if (msg == WM_LBUTTONUP) {
            CYvBaseWindow* pressed = Find(m_pressed);
            if (pressed && pressed != target)
                pressed->CancelPress();
            m_pressed = nullptr;
        }
        // A click anywhere but on the edit that has the keyboard takes it
        // away; a click on an edit gives it (the edit's own handling).
        if (msg == WM_LBUTTONDOWN && (!target || target->GetSafeHwnd() != m_focus))
            m_focus = nullptr;
        if (!dlg)
            return 0;
        MSG m{target->GetSafeHwnd(), msg, wParam, lParam};
        if (dlg->PreTranslateMessage(&m))
            return 1;
        if (msg == WM_LBUTTONDOWN)
            m_pressed = target->GetSafeHwnd();
        // The dialog sees the messages of its controls as well (a right-click
        // on a control closes the window like one on its body).
        if (ctrl) {
            ctrl->WindowProc(msg, wParam, lParam);
            if (msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDOWN)
                dlg->WindowProc(msg, wParam, lParam);
        } else {
            dlg->WindowProc(msg, wParam, lParam);
        }
        return 1;
    }

    const CYvLayoutEntry* GetLayoutEntry(int nOwnerId, int nWindowId) override {
        auto it = m_layouts.find({nOwnerId, nWindowId});
        if (it != m_layouts.end())
            return &it->second;
        if (m_missing.insert({nOwnerId, nWindowId}).second)
            Trace("GUI: no layout entry for window " + std::to_string(nWindowId) + " of " +
                  std::to_string(nOwnerId) + "; defaults");
        return nullptr;
    }

    void SetLayoutEntry(int nOwnerId, int nWindowId, const CYvLayoutEntry& entry) override {
        m_layouts[{nOwnerId, nWindowId}] = entry;
    }

    // A layout file of ours:
    //   ; comment
    //   [<owner id>-<window id>]
    //   Name=value
    // Names and values are trimmed; a later section of the same pair adds to
    // it. Refused whole (false, a trace line naming the line) when it is too
    // big, has an over-long line, a malformed section or a setting outside a
    // section.
    bool LoadLayoutFile(const std::string& path) override {
        const std::string real = plat::data::FindDataFile(path);
        std::ifstream in(real, std::ios::binary);
        if (!in) {
            Trace("GUI: layout file " + path + " not found");
            return false;
        }
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size < 0 || static_cast<std::size_t>(size) > kMaxLayoutBytes) {
            Trace("GUI: layout file " + path + " refused: larger than 1 MiB");
            return false;
        }
        std::string all(static_cast<std::size_t>(size), '\0');
        in.seekg(0);
        if (!in.read(all.data(), size)) {
            Trace("GUI: layout file " + path + " could not be read");
            return false;
        }
        const std::shared_ptr<const ParsedLayout> cached = ParseLayoutCached(path, std::move(all));
        const ParsedLayout& parsed = *cached;
        for (const auto& why : parsed.refusals)
            Trace(why);
        if (m_layouts.empty()) {
            m_layouts = parsed.entries;
        } else {
            for (const auto& [key, entry] : parsed.entries) {
                CYvLayoutEntry& into = m_layouts[key];
                for (const auto& [name, value] : entry.Settings())
                    into.SetSetting(name, value);
            }
        }
        for (const auto& [key, entry] : parsed.entries)
            m_missing.erase(key);
        return true;
    }

    void ClearLayouts() override {
        m_layouts.clear();
        m_missing.clear();
    }

    POINT GetCursorPos() const override { return m_cursor; }
    void SetCursorPos(POINT pt) override { m_cursor = pt; }
    HWND GetFocusWnd() const override { return m_focus; }
    void SetFocusWnd(HWND hWnd) override { m_focus = hWnd; }
    bool IsLeftButtonDown() const override { return m_bLeftDown; }
    void SetLeftButtonDown(bool bDown) override { m_bLeftDown = bDown; }
    const char* GetCursorName(int nIndex) const override {
        auto it = m_cursorNames.find(nIndex);
        return it == m_cursorNames.end() ? "" : it->second.c_str();
    }
    void SetCursorName(int nIndex, const std::string& name) override {
        m_cursorNames[nIndex] = name;
    }
    int QueryCursor(const char* pszName) const override {
        if (pszName == nullptr)
            return 0;
        for (const auto& [nIndex, name] : m_cursorNames)
            if (name == pszName)
                return 1;
        return 0;
    }
    CYvGameCursor* GetGameCursor() override { return m_pGameCursor; }
    void SetGameCursor(CYvGameCursor* pCursor) override { m_pGameCursor = pCursor; }
    void PlaySound(const char* name, int nVolume) override {
        if (name && *name)
            ::PlaySound(name, 0, nVolume, 0);
    }
    void SetButtonSounds(const char* pszNormal, const char* pszClick) override {
        m_strButtonNormal = pszNormal ? pszNormal : "";
        m_strButtonClick = pszClick ? pszClick : "";
    }
    const std::string& GetButtonSound(bool bClick) const override {
        return bClick ? m_strButtonClick : m_strButtonNormal;
    }

    bool TakeLayoutChange(bool& bHasPos, POINT& pt) override {
        if (!m_bLayoutChange)
            return false;
        m_bLayoutChange = false;
        bHasPos = m_bLayoutChangePos;
        pt = m_ptLayoutChange;
        return true;
    }
    void SetLayoutChange(bool bHasPos, POINT pt) override {
        m_bLayoutChange = true;
        m_bLayoutChangePos = bHasPos;
        m_ptLayoutChange = pt;
    }

    CYvCtrl* GetHoverCtrl() const override {
        if (!m_hover || m_bLeftDown)
            return nullptr;
        for (CYvDialog* d : m_dialogs)
            if (CYvCtrl* c = d->GetCtrlWnd(m_hover))
                return IsOnScreen(d) && c->IsWindowVisible() ? c : nullptr;
        return nullptr;
    }

    void CloseWindows(int nReason) override {
        // Hiding a dialog may hide or remove others: walk a copy.
        const std::vector<CYvDialog*> dialogs = m_dialogs;
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
            CYvDialog* d = *it;
            if (std::find(m_dialogs.begin(), m_dialogs.end(), d) == m_dialogs.end())
                continue;
            if (d->IsWindowVisible() && d->OnCloseWindow(nReason) != 0)
                d->ShowWindow(0);
        }
    }

    void SetInterfaceMode(int nMode) override { m_nInterfaceMode = nMode; }
    int GetInterfaceMode() const override { return m_nInterfaceMode; }

    void Show() override {
        // Windows lie on the screen: what they show of the 3D scene (their
        // effects, a role's look) is placed by screen points.
        CMyBitmap::SetFlatCamera(0, 0, 100);
        // A dialog's Show may hide or remove dialogs: walk a copy.
        m_drawing = m_dialogs;
        // Each dialog of the copy is still registered until one is removed;
        // asking the list for each would cost the square of its length.
        const std::uint64_t nRemovals = m_nRemovals;
        for (CYvDialog* d : m_drawing) {
            if ((m_nRemovals != nRemovals && !Registered(d)) || !IsOnScreen(d))
                continue;
            // The panel goes under the window's own drawing, which may
            // begin before the library's.
            if (d->HasPanel()) {
                RECT rc{};
                d->GetWindowRect(rc);
                yvgui::FillPanel(rc);
            }
            d->Show();
        }
    }

    void Reset() override {
        m_dialogs.clear();
        ++m_nRemovals;
        m_bWorldShown = true;
        m_bCarrying = false;
        m_pressPoint = POINT{};
        plat::gui::ResetFgEffectTimes();
        m_bLayoutChange = false;
        m_bLayoutChangePos = false;
        m_ptLayoutChange = POINT{};
        ClearLayouts();
        m_cursor = POINT{0, 0};
        m_bLeftDown = false;
        m_cursorNames.clear();
        m_pGameCursor = nullptr;
        m_strButtonNormal.clear();
        m_strButtonClick.clear();
        m_nInterfaceMode = 0;
        m_hover = nullptr;
        m_pressed = nullptr;
        m_focus = nullptr;
    }

private:
    bool m_bLayoutChange = false;
    bool m_bLayoutChangePos = false;
    POINT m_ptLayoutChange{};

    CYvDialog* TopVisible(const POINT* pt) const {
        for (auto it = m_dialogs.rbegin(); it != m_dialogs.rend(); ++it)
            if (IsOnScreen(*it) && (!pt || (*it)->PtInWindow(*pt)))
                return *it;
        return nullptr;
    }

    bool Registered(const CYvDialog* d) const {
        return std::find(m_dialogs.begin(), m_dialogs.end(), d) != m_dialogs.end();
    }

    // The top-most dialogs above all others, each layer in its own order.
    void KeepLayers() {
        std::stable_partition(m_dialogs.begin(), m_dialogs.end(),
                              [](const CYvDialog* d) { return !d->IsTopMost(); });
    }

    void BringUp(CYvDialog* pDlg, int depth) {
        const auto at = std::find(m_dialogs.begin(), m_dialogs.end(), pDlg);
        if (at == m_dialogs.end() || depth > kMaxOwnerDepth)
            return;
        RECT rc{};
        pDlg->GetWindowRect(rc);
        const auto pos = at - m_dialogs.begin();
        std::vector<CYvDialog*> group;
        std::vector<CYvDialog*> rest;
        group.reserve(8);
        rest.reserve(m_dialogs.size());
        for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(m_dialogs.size()); ++i) {
            CYvDialog* d = m_dialogs[static_cast<std::size_t>(i)];
            bool member = d == pDlg || OwnedBy(d, pDlg);
            // Only a press keeps what lies inside in front: a window that
            // opens is the top one.
            if (!member && m_bPressing && i > pos && d->IsWindowVisible()) {
                RECT inner{};
                d->GetWindowRect(inner);
                member = LiesInside(inner, rc);
            }
            if (!member && i > pos)
                member = std::any_of(group.begin(), group.end(),
                                     [d](const CYvDialog* g) { return OwnedBy(d, g); });
            (member ? group : rest).push_back(d);
        }
        // The dialog lowest of its group: its pages, made before it or
        // after, stand in front of it.
        std::stable_partition(group.begin(), group.end(),
                              [pDlg](const CYvDialog* d) { return d == pDlg; });
        rest.insert(rest.end(), group.begin(), group.end());
        m_dialogs.swap(rest);
        KeepLayers();
        // The dialog it stands in comes up too, with this one above its
        // siblings.
        if (const CYvDialog* up = UpOf(pDlg); up != nullptr && up != pDlg)
            BringUp(const_cast<CYvDialog*>(up), depth + 1);
    }

    // The window with that handle among the dialogs and their controls.
    CYvBaseWindow* Find(HWND h) const {
        if (!h)
            return nullptr;
        for (CYvDialog* d : m_dialogs) {
            if (d->GetSafeHwnd() == h)
                return d;
            if (CYvCtrl* c = d->GetCtrlWnd(h))
                return c;
        }
        return nullptr;
    }

    // The control with the keyboard while it and its dialog are shown.
    CYvCtrl* FocusedCtrl() const {
        if (!m_focus)
            return nullptr;
        for (CYvDialog* d : m_dialogs)
            if (CYvCtrl* c = d->GetCtrlWnd(m_focus))
                return IsOnScreen(d) && c->IsWindowVisible() && c->IsWindowEnabled() ? c : nullptr;
        return nullptr;
    }

    void TrackHover(CYvBaseWindow* now) {
        const HWND h = now ? now->GetSafeHwnd() : nullptr;
        if (h == m_hover)
            return;
        if (CYvBaseWindow* before = Find(m_hover))
            before->OnMouseMoveOut();
        m_hover = h;
        if (now) {
            if (auto* pButton = dynamic_cast<CYvButton*>(now);
                pButton != nullptr && pButton->IsWindowEnabled())
                PlaySound(m_strButtonNormal.c_str(), 100);
            now->OnMouseMoveIn();
        }
    }

    std::vector<CYvDialog*> m_dialogs;
    // Counts the removals from m_dialogs.
    std::uint64_t m_nRemovals = 0;
    // The copy Show walks, kept so that a frame allocates nothing.
    std::vector<CYvDialog*> m_drawing;
    bool m_bWorldShown = true;
    bool m_bCarrying = false;
    bool m_bPressing = false;
    POINT m_pressPoint{0, 0};
    std::map<std::pair<int, int>, CYvLayoutEntry> m_layouts;
    std::set<std::pair<int, int>> m_missing;
    POINT m_cursor{0, 0};
    bool m_bLeftDown = false;
    std::map<int, std::string> m_cursorNames;
    CYvGameCursor* m_pGameCursor = nullptr;
    std::string m_strButtonNormal;
    std::string m_strButtonClick;
    int m_nInterfaceMode = 0;
    HWND m_hover = nullptr;
    HWND m_pressed = nullptr;
    HWND m_focus = nullptr;
};

} // namespace

IYvGuiMgr* YvGuiMgrQuery() {
    static CYvGuiMgr* mgr = new CYvGuiMgr; // outlives the dialogs of static teardown
    return mgr;
}
