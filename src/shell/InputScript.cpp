#include "shell/InputScript.h"

#include "shell/ShellTrace.h"

#include "foundation/BaseFunc.h"
#include "gui/YvGrid.h"
#include "gui/YvGui.h"
#include "shell/ScriptedInput.h"
#include "ui/base/WindowUtils.h"
#include "window/Window.h"

#include "keyboard/Keyboard.h"
#include "window/KeyFilter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// A script is a few dozen lines; anything far larger is not one.
constexpr std::size_t kMaxScriptBytes = 64 * 1024;
constexpr std::size_t kMaxSeenLines = 4096;
// A role's name or a typed text is a line's worth at most.
constexpr std::size_t kMaxTypedBytes = 64;
// The button flags of a press, as the screen's mouse gives them.
constexpr WPARAM kLeftDown = 0x0001;
constexpr WPARAM kRightDown = 0x0002;
constexpr WPARAM kControlDown = 0x0008;

// The virtual key of Backspace.
constexpr unsigned kBackKey = 0x08;
// The key names of a key step, with their virtual keys and the character a
// press also types (0: none).
struct SKeyName {
    const char* pszName;
    unsigned nKey;
    unsigned nChar;
};
constexpr SKeyName kKeyNames[] = {
    {"enter", VK_RETURN, '\r'},  {"return", VK_RETURN, '\r'}, {"esc", VK_ESCAPE, 0x1B},
    {"escape", VK_ESCAPE, 0x1B}, {"tab", VK_TAB, '\t'},       {"space", ' ', ' '},
    {"backspace", kBackKey, 8},  {"left", VK_LEFT, 0},        {"up", VK_UP, 0},
    {"right", VK_RIGHT, 0},      {"down", VK_DOWN, 0},
};
// The virtual keys of the minus and period keys.
constexpr unsigned kMinusKey = 0xBD;
constexpr unsigned kPeriodKey = 0xBE;
// A role step looks this many points up the role's body, this far apart.
constexpr int kRoleTries = 12;
constexpr int kRoleStep = 8;

// The virtual key of a key name ("q", "7", "enter", "f5"); 0 for none.
unsigned KeyOfName(const std::string& name, unsigned* pChar) {
    *pChar = 0;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        *pChar = static_cast<unsigned char>(name[0]);
        return static_cast<unsigned>(name[0] - 'a' + 'A');
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        *pChar = static_cast<unsigned char>(name[0]);
        return static_cast<unsigned char>(name[0]);
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12 && std::to_string(n) == name.substr(1))
            return static_cast<unsigned>(VK_F1 + n - 1);
    }
    for (const SKeyName& k : kKeyNames)
        if (name == k.pszName) {
            *pChar = k.nChar;
            return k.nKey;
        }
    return 0;
}

// The virtual key a typed character's own key gives (letters and digits;
// 0 for the others, which come as characters only).
unsigned KeyOfChar(char ch) {
    if (ch >= 'a' && ch <= 'z')
        return static_cast<unsigned>(ch - 'a' + 'A');
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ')
        return static_cast<unsigned char>(ch);
    if (ch == '-')
        return kMinusKey;
    if (ch == '.')
        return kPeriodKey;
    return 0;
}

// A key message as the screen gives it: a release has the previous-state
// and transition bits.
void PostKey(HWND hWnd, unsigned nKey, bool bDown) {
    const LPARAM bits = bDown ? 1 : static_cast<LPARAM>(0xC0000001u);
    PostMessageA(hWnd, bDown ? WM_KEYDOWN : WM_KEYUP, nKey, bits);
}

bool ReadNumber(std::istringstream& in, unsigned& value) {
    long long v = -1;
    if (!(in >> v) || v < 0 || v > 0xFFFFFF)
        return false;
    value = static_cast<unsigned>(v);
    return true;
}

CYvDialog* ShownDialog(unsigned nId) {
    for (CYvDialog* pDlg : YvGuiMgrQuery()->GetDialogs())
        if (pDlg != nullptr && pDlg->GetDialogID() == nId && pDlg->IsWindowVisible())
            return pDlg;
    return nullptr;
}

// A press and release of one button at a screen point, after a move there;
// the held keys' flags (Ctrl) go with each message, as the screen gives them.
void Press(HWND hWnd, POINT pt, bool bLeft, WPARAM held = 0) {
    const LPARAM at =
        MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
    PostMessageA(hWnd, WM_MOUSEMOVE, held, at);
    PostMessageA(hWnd, bLeft ? WM_LBUTTONDOWN : WM_RBUTTONDOWN,
                 (bLeft ? kLeftDown : kRightDown) | held, at);
    PostMessageA(hWnd, bLeft ? WM_LBUTTONUP : WM_RBUTTONUP, held, at);
}

} // namespace

bool CInputScript::Load(const std::string& path, std::string& why) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = "cannot read " + path;
        return false;
    }
    std::string text(kMaxScriptBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxScriptBytes) {
        why = path + " is larger than an input script can be";
        return false;
    }
    return Parse(text, why);
}

bool CInputScript::Parse(const std::string& text, std::string& why) {
    std::vector<SStep> steps;
    std::vector<SStep> rules;
    std::string battle;
    std::istringstream lines(text);
    std::string line;
    int nLine = 0;
    while (std::getline(lines, line)) {
        ++nLine;
        if (const auto cut = line.find(';'); cut != std::string::npos)
            line.erase(cut);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) {
            battle += '\n';
            continue;
        }
        if (word == "bar") {
            // Kept as written (the line count too, so the battle's refusals
            // name the right line) for the battle's own parser.
            battle += line;
            battle += '\n';
            continue;
        }
        battle += '\n';
        SStep step;
        if (word == "wait") {
            step.kind = Kind::Wait;
            std::getline(in >> std::ws, step.text);
            if (step.text.empty()) {
                why = "line " + std::to_string(nLine) + ": wait needs a trace text";
                return false;
            }
        } else if (word == "click" || word == "rclick") {
            step.kind = word == "click" ? Kind::Click : Kind::RightClick;
            unsigned nCell = 0;
            if (!ReadNumber(in, step.nDialog) || !ReadNumber(in, step.nControl)) {
                why =
                    "line " + std::to_string(nLine) + ": " + word + " needs a dialog and a control";
                return false;
            }
            if (std::string rest; in >> std::ws, !in.eof()) {
                if (!ReadNumber(in, nCell) || (in >> rest)) {
                    why = "line " + std::to_string(nLine) + ": the cell is a number";
                    return false;
                }
                step.nCell = static_cast<int>(nCell);
            }
        } else if (word == "always") {
            std::string verb;
            std::string rest;
            SStep rule;
            rule.kind = Kind::Click;
            if (!(in >> verb) || verb != "click" || !ReadNumber(in, rule.nDialog) ||
                !ReadNumber(in, rule.nControl) || (in >> rest)) {
                why = "line " + std::to_string(nLine) +
                      ": always needs click, a dialog and a control";
                return false;
            }
            rules.push_back(rule);
            continue;
        } else if (word == "clickat" || word == "ctrl+clickat") {
            step.kind = Kind::ClickAt;
            // Ctrl held through the press: a click on the ground jumps.
            if (word == "ctrl+clickat")
                step.nHeldKey = VK_CONTROL;
            unsigned x = 0;
            unsigned y = 0;
            std::string rest;
            if (!ReadNumber(in, step.nDialog) || !ReadNumber(in, x) || !ReadNumber(in, y) ||
                (in >> rest)) {
                why = "line " + std::to_string(nLine) + ": " + word + " needs a dialog, x and y";
                return false;
            }
            step.nAtX = static_cast<int>(x);
            step.nAtY = static_cast<int>(y);
        } else if (word == "drag") {
            step.kind = Kind::Drag;
            unsigned x = 0;
            unsigned y = 0;
            unsigned toX = 0;
            unsigned toY = 0;
            std::string rest;
            if (!ReadNumber(in, step.nDialog) || !ReadNumber(in, x) || !ReadNumber(in, y) ||
                !ReadNumber(in, step.nToDialog) || !ReadNumber(in, toX) || !ReadNumber(in, toY) ||
                (in >> rest)) {
                why = "line " + std::to_string(nLine) +
                      ": drag needs a dialog, x and y, then another dialog, x and y";
                return false;
            }
            step.nAtX = static_cast<int>(x);
            step.nAtY = static_cast<int>(y);
            step.nToX = static_cast<int>(toX);
            step.nToY = static_cast<int>(toY);
        } else if (word == "roleat") {
            step.kind = Kind::RoleAt;
            unsigned up = 0;
            std::string rest;
            if (!(in >> step.text) || !ReadNumber(in, up) || (in >> rest) ||
                step.text.size() > kMaxTypedBytes) {
                why = "line " + std::to_string(nLine) + ": roleat needs a name and a height";
                return false;
            }
            step.nAtY = static_cast<int>(up);
        } else if (word == "cell" || word == "ctrl+cell") {
            step.kind = Kind::Cell;
            if (word == "ctrl+cell")
                step.nHeldKey = VK_CONTROL;
            unsigned x = 0;
            unsigned y = 0;
            std::string rest;
            if (!ReadNumber(in, x) || !ReadNumber(in, y) || (in >> rest)) {
                why = "line " + std::to_string(nLine) + ": " + word + " needs a cell's x and y";
                return false;
            }
            step.nAtX = static_cast<int>(x);
            step.nAtY = static_cast<int>(y);
        } else if (word == "shown" || word == "gone") {
            step.kind = word == "shown" ? Kind::Shown : Kind::Gone;
            std::string rest;
            if (!ReadNumber(in, step.nDialog) || (in >> rest)) {
                why = "line " + std::to_string(nLine) + ": " + word + " needs a dialog";
                return false;
            }
        } else if (word == "role" || word == "type") {
            step.kind = word == "role" ? Kind::Role : Kind::Type;
            std::getline(in, step.text);
            if (!step.text.empty() && step.text[0] == ' ')
                step.text.erase(0, 1);
            const bool bPrintable = std::all_of(step.text.begin(), step.text.end(),
                                                [](char ch) { return ch >= 0x20 && ch < 0x7F; });
            if (step.text.empty() || step.text.size() > kMaxTypedBytes || !bPrintable) {
                why = "line " + std::to_string(nLine) + ": " + word +
                      " needs a name or text of printable characters";
                return false;
            }
        } else if (word == "hold" || word == "release") {
            step.kind = word == "hold" ? Kind::Hold : Kind::Release;
            std::string name;
            std::string rest;
            in >> name;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            unsigned nChar = 0;
            step.nKey = KeyOfName(name, &nChar);
            step.text = word + " " + name;
            if (step.nKey == 0 || (in >> rest)) {
                why = "line " + std::to_string(nLine) + ": " + word + " names one key";
                return false;
            }
        } else if (word == "key") {
            step.kind = Kind::Key;
            std::string combo;
            std::string rest;
            in >> combo;
            step.text = word + " " + combo;
            std::transform(combo.begin(), combo.end(), combo.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            for (const auto& [pszHeld, nHeld] :
                 {std::pair{"alt+", VK_MENU}, std::pair{"ctrl+", VK_CONTROL},
                  std::pair{"shift+", VK_SHIFT}})
                if (combo.rfind(pszHeld, 0) == 0) {
                    step.nHeldKey = static_cast<unsigned>(nHeld);
                    combo.erase(0, std::strlen(pszHeld));
                    break;
                }
            unsigned nChar = 0;
            step.nKey = KeyOfName(combo, &nChar);
            // A key held with Alt or Ctrl types nothing.
            step.nChar = step.nHeldKey == VK_MENU || step.nHeldKey == VK_CONTROL ? 0 : nChar;
            if (step.nKey == 0 || (in >> rest)) {
                why = "line " + std::to_string(nLine) +
                      ": key names a letter, a digit, enter, "
                      "esc, tab, space, backspace, an arrow or f1-f12";
                return false;
            }
        } else {
            why = "line " + std::to_string(nLine) + ": unknown step \"" + word + "\"";
            return false;
        }
        steps.push_back(std::move(step));
    }
    if (battle.find_first_not_of('\n') == std::string::npos) {
        battle.clear();
    } else if (std::string error; !CScriptedInput().Parse(battle, &error)) {
        why = error;
        return false;
    }
    m_steps = std::move(steps);
    m_rules = std::move(rules);
    m_strBattleSteps = std::move(battle);
    m_nNext = 0;
    m_bPointerResting = false;
    m_nRoleTry = 0;
    m_nRoleFrames = 0;
    m_nTyped = 0;
    m_nDragFrame = 0;
    m_nHeldUntilNextFrame = 0;
    m_bToldDone = false;
    m_seen.clear();
    return true;
}

void CInputScript::OnTraceLine(const char* pszLine) {
    if (pszLine == nullptr || IsDone())
        return;
    if (m_seen.size() >= kMaxSeenLines)
        m_seen.erase(m_seen.begin());
    m_seen.emplace_back(pszLine);
}

void CInputScript::Step(HWND hWnd) {
    // A key held through the last frame's press comes up in the keyboard's
    // state now (its message went with the press).
    if (m_nHeldUntilNextFrame != 0) {
        plat::keyboard::SetKeyDown(plat::keyboard::ScanCodeOfVirtualKey(m_nHeldUntilNextFrame),
                                   false);
        m_nHeldUntilNextFrame = 0;
    }
    // A rule's press waits while a step is halfway (the pointer resting for
    // a press, keys half typed). A role being looked for may be what the
    // window covers: the search goes on after the press.
    // Nor does it come while a drag holds the button down.
    if (!m_bPointerResting && m_nTyped == 0 && m_nDragFrame == 0 && !IsTypingIntoField() &&
        ApplyRules(hWnd))
        return;
    if (IsDone() && !m_steps.empty() && !m_bToldDone) {
        // What waits for the script (a test, a person watching) can go on.
        ShellTrace("input: the script is done");
        m_bToldDone = true;
    }
    while (!IsDone()) {
        const SStep& step = m_steps[m_nNext];
        if (step.kind == Kind::Wait) {
            bool bMet = false;
            for (const std::string& seen : m_seen)
                if (seen.compare(0, step.text.size(), step.text) == 0)
                    bMet = true;
            if (!bMet)
                return;
            m_seen.clear();
            ++m_nNext;
            continue;
        }
        if (step.kind == Kind::Shown || step.kind == Kind::Gone) {
            const bool bShown = ShownDialog(step.nDialog) != nullptr;
            if (bShown != (step.kind == Kind::Shown))
                return;
            ShellTrace("input: dialog %u %s", step.nDialog, bShown ? "shows" : "is gone");
            ++m_nNext;
            continue;
        }
        if (step.kind == Kind::Hold || step.kind == Kind::Release) {
            ShellTrace("input: %s", step.text.c_str());
            PostKeyChange(hWnd, step.nKey, step.kind == Kind::Hold);
            ++m_nNext;
            return;
        }
        if (step.kind == Kind::Drag) {
            if (Drag(step, hWnd)) {
                ++m_nNext;
                m_nDragFrame = 0;
            }
            return;
        }
        if (step.kind == Kind::Role || step.kind == Kind::Key || step.kind == Kind::Type) {
            if (step.kind == Kind::Role ? PressRole(step, hWnd) : PressKeys(step, hWnd)) {
                ++m_nNext;
                m_nRoleTry = 0;
                m_nRoleFrames = 0;
                m_nTyped = 0;
            }
            return;
        }
        // A role is found under the pointer by the frame's drawing: the
        // pointer rests on the point a frame before the press.
        if ((step.kind == Kind::ClickAt || step.kind == Kind::Cell || step.kind == Kind::RoleAt) &&
            !m_bPointerResting) {
            if (POINT pt{}; PointOf(step, &pt)) {
                PostMessageA(
                    hWnd, WM_MOUSEMOVE, 0,
                    MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
                m_bPointerResting = true;
            }
            return;
        }
        // One press a frame: the game sees it before the next step looks.
        if (Act(step, hWnd)) {
            ++m_nNext;
            m_bPointerResting = false;
        }
        return;
    }
}

bool CInputScript::IsTypingIntoField() const {
    // A person who clicked a field types on, whatever window comes
    // meanwhile: a press elsewhere would take the keys from the field.
    if (IsDone())
        return false;
    const Kind now = m_steps[m_nNext].kind;
    if (now != Kind::Key && now != Kind::Type)
        return false;
    for (std::size_t i = m_nNext; i > 0; --i) {
        const Kind before = m_steps[i - 1].kind;
        if (before == Kind::ClickAt)
            return true;
        if (before != Kind::Key && before != Kind::Type)
            return false;
    }
    return false;
}

bool CInputScript::PressRole(const SStep& step, HWND hWnd) {
    POINT feet{};
    if (m_fnRoleFeet == nullptr || !m_fnRoleFeet(m_pRoleOwner, step.text, &feet))
        return false; // not in view yet: a later frame
    const POINT pt{feet.x, feet.y - kRoleStep * (1 + m_nRoleTry % kRoleTries)};
    // Every other frame the pointer moves to the next point of the body;
    // the frame after, the drawing has said whether the role is under it.
    if (m_nRoleFrames++ % 2 == 0) {
        PostMessageA(
            hWnd, WM_MOUSEMOVE, 0,
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
        return false;
    }
    if (m_fnRoleHovered == nullptr || !m_fnRoleHovered(m_pRoleOwner, step.text)) {
        if (++m_nRoleTry == kRoleTries)
            ShellTrace("input: no point of %s is under the pointer yet; the press waits",
                       step.text.c_str());
        return false;
    }
    if (IsCovered(pt))
        return false;
    ShellTrace("input: role %s", step.text.c_str());
    Press(hWnd, pt, true);
    return true;
}

// A key goes down in the keyboard's state (the login form polls it) and as
// the window's key message, as the screen gives both.
void CInputScript::PostKeyChange(HWND hWnd, unsigned nKey, bool bDown) {
    plat::keyboard::SetKeyDown(plat::keyboard::ScanCodeOfVirtualKey(nKey), bDown);
    PostKey(hWnd, nKey, bDown);
}

bool CInputScript::PressKeys(const SStep& step, HWND hWnd) {
    const bool bDown = m_nTyped % 2 == 0;
    if (step.kind == Kind::Key) {
        // A tap: the window's messages go down and up in the same frame.
        // The game's key filter acts on a press and again on its release
        // when that comes 200 ms or more later, as a held key does; a frame
        // on a busy machine can take that long, and a window opened by a
        // hot key would close again.
        if (bDown) {
            ShellTrace("input: %s", step.text.c_str());
            if (step.nHeldKey != 0)
                PostKeyChange(hWnd, step.nHeldKey, true);
            PostKeyChange(hWnd, step.nKey, true);
            if (step.nChar != 0)
                PostMessageA(hWnd, WM_CHAR, step.nChar, 1);
            PostKey(hWnd, step.nKey, false);
            if (step.nHeldKey != 0)
                PostKey(hWnd, step.nHeldKey, false);
        } else {
            // The keyboard's state stays down for the frame: the login
            // form polls it once a frame.
            plat::keyboard::SetKeyDown(plat::keyboard::ScanCodeOfVirtualKey(step.nKey), false);
            if (step.nHeldKey != 0)
                plat::keyboard::SetKeyDown(plat::keyboard::ScanCodeOfVirtualKey(step.nHeldKey),
                                           false);
        }
        return ++m_nTyped == 2;
    }
    // One character a frame, as a person types; the text is never traced
    // (it may be a password).
    if (m_nTyped == 0)
        ShellTrace("input: type %zu characters", step.text.size());
    const char ch = step.text[m_nTyped / 2];
    const unsigned nKey = KeyOfChar(ch);
    if (bDown) {
        if (nKey != 0)
            PostKeyChange(hWnd, nKey, true);
        PostMessageA(hWnd, WM_CHAR, static_cast<unsigned char>(ch), 1);
    } else if (nKey != 0) {
        PostKeyChange(hWnd, nKey, false);
    }
    return ++m_nTyped >= 2 * step.text.size();
}

// A hint in the middle of the screen takes a press on it (and closes):
// pressed there, the control under it would never see the press.
bool CInputScript::IsCovered(POINT pt) {
    if (m_fnCovered == nullptr || !m_fnCovered(m_pCoverOwner, pt)) {
        m_bToldCover = false;
        return false;
    }
    if (!m_bToldCover)
        ShellTrace("input: a hint covers (%ld, %ld); the press waits until it is gone",
                   static_cast<long>(pt.x), static_cast<long>(pt.y));
    m_bToldCover = true;
    return true;
}

// The press goes down where the first point lies, the pointer travels to the
// second in four frames with the button held, and the button comes up there:
// a person's drag, each message as the screen gives it.
bool CInputScript::Drag(const SStep& step, HWND hWnd) {
    constexpr int kTravelFrames = 4;
    const CYvDialog* pFrom = ShownDialog(step.nDialog);
    const CYvDialog* pTo = ShownDialog(step.nToDialog);
    if (pFrom == nullptr || pTo == nullptr)
        return false;
    RECT rcFrom{};
    RECT rcTo{};
    pFrom->GetWindowRect(rcFrom);
    pTo->GetWindowRect(rcTo);
    const POINT from{rcFrom.left + step.nAtX, rcFrom.top + step.nAtY};
    const POINT to{rcTo.left + step.nToX, rcTo.top + step.nToY};
    const auto at = [](POINT pt) {
        return MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
    };
    const int n = m_nDragFrame++;
    if (n == 0) {
        if (IsCovered(from)) {
            m_nDragFrame = 0;
            return false;
        }
        PostMessageA(hWnd, WM_MOUSEMOVE, 0, at(from));
        return false;
    }
    if (n == 1) {
        ShellTrace("input: drag from (%ld, %ld) on %u to (%ld, %ld) on %u",
                   static_cast<long>(from.x), static_cast<long>(from.y), step.nDialog,
                   static_cast<long>(to.x), static_cast<long>(to.y), step.nToDialog);
        PostMessageA(hWnd, WM_LBUTTONDOWN, kLeftDown, at(from));
        return false;
    }
    if (n < 2 + kTravelFrames) {
        const int k = n - 1;
        const POINT pt{from.x + (to.x - from.x) * k / kTravelFrames,
                       from.y + (to.y - from.y) * k / kTravelFrames};
        PostMessageA(hWnd, WM_MOUSEMOVE, kLeftDown, at(pt));
        return false;
    }
    if (const CYvDialog* pTop = TopDialogAt(to); pTop != nullptr && pTop != pTo)
        ShellTrace("input: the release at (%ld, %ld) lands on dialog %u", static_cast<long>(to.x),
                   static_cast<long>(to.y), pTop->GetDialogID());
    PostMessageA(hWnd, WM_LBUTTONUP, 0, at(to));
    return true;
}

bool CInputScript::PointOf(const SStep& step, POINT* pPoint) const {
    if (step.kind == Kind::RoleAt) {
        POINT feet{};
        if (m_fnRoleFeet == nullptr || !m_fnRoleFeet(m_pRoleOwner, step.text, &feet))
            return false;
        *pPoint = POINT{feet.x, feet.y - step.nAtY};
        return true;
    }
    if (step.kind == Kind::Cell)
        return m_fnCellPoint != nullptr &&
               m_fnCellPoint(m_pCellOwner, step.nAtX, step.nAtY, pPoint);
    const CYvDialog* pDlg = ShownDialog(step.nDialog);
    if (pDlg == nullptr)
        return false;
    RECT rc{};
    pDlg->GetWindowRect(rc);
    *pPoint = POINT{rc.left + step.nAtX, rc.top + step.nAtY};
    return true;
}

CYvDialog* CInputScript::Layer(unsigned nDialog) const {
    return m_fnLayer != nullptr ? m_fnLayer(m_pLayerOwner, nDialog) : nullptr;
}

bool CInputScript::ApplyRules(HWND hWnd) {
    for (const SStep& rule : m_rules)
        if (ShownDialog(rule.nDialog) != nullptr && Act(rule, hWnd, true))
            return true;
    return false;
}

bool CInputScript::Act(const SStep& step, HWND hWnd, bool bOnlyOnTop) {
    CYvDialog* pDlg = ShownDialog(step.nDialog);
    // The layer is not one of the GUI's windows: only its controls show.
    CYvDialog* pLayer =
        pDlg == nullptr && (step.kind == Kind::Click || step.kind == Kind::RightClick)
            ? Layer(step.nDialog)
            : nullptr;
    if (pLayer != nullptr)
        pDlg = pLayer;
    if (step.kind == Kind::ClickAt || step.kind == Kind::Cell || step.kind == Kind::RoleAt) {
        // The point again: the view may have moved since the pointer came.
        POINT pt{};
        if (!PointOf(step, &pt) || IsCovered(pt))
            return false;
        // A window that came over the cell (an offer) is closed first, as
        // a person would before walking there.
        if (step.kind == Kind::Cell && step.nHeldKey != VK_CONTROL && TopDialogAt(pt) != nullptr)
            return false;
        if (step.kind == Kind::RoleAt) {
            ShellTrace("input: role %s at (%ld, %ld)", step.text.c_str(), static_cast<long>(pt.x),
                       static_cast<long>(pt.y));
            if (const CYvDialog* pTop = TopDialogAt(pt))
                ShellTrace("input: the press at (%ld, %ld) lands on dialog %u",
                           static_cast<long>(pt.x), static_cast<long>(pt.y), pTop->GetDialogID());
            Press(hWnd, pt, true);
            return true;
        }
        if (step.kind == Kind::ClickAt && step.nHeldKey != VK_CONTROL)
            ShellTrace("input: clickat (%ld, %ld) on %u", static_cast<long>(pt.x),
                       static_cast<long>(pt.y), step.nDialog);
        if (step.kind == Kind::Cell)
            ShellTrace("input: %scell %d %d at (%ld, %ld)",
                       step.nHeldKey == VK_CONTROL ? "ctrl+" : "", step.nAtX, step.nAtY,
                       static_cast<long>(pt.x), static_cast<long>(pt.y));
        if (step.nHeldKey == VK_CONTROL) {
            // Ctrl goes down, the button is pressed and released, and Ctrl
            // comes up again, all in this frame.
            if (step.kind == Kind::ClickAt)
                ShellTrace("input: ctrl+clickat (%ld, %ld)", static_cast<long>(pt.x),
                           static_cast<long>(pt.y));
            // Meant for the ground: a window there takes the press instead.
            if (const CYvDialog* pTop = TopDialogAt(pt); pTop != nullptr && pTop != pDlg)
                ShellTrace("input: the press at (%ld, %ld) lands on dialog %u",
                           static_cast<long>(pt.x), static_cast<long>(pt.y), pTop->GetDialogID());
            PostKeyChange(hWnd, VK_CONTROL, true);
            Press(hWnd, pt, true, kControlDown);
            PostKey(hWnd, VK_CONTROL, false);
            m_nHeldUntilNextFrame = VK_CONTROL;
            return true;
        }
        Press(hWnd, pt, true);
        return true;
    }
    CYvCtrl* pCtrl = pDlg != nullptr ? pDlg->GetCtrl(step.nControl) : nullptr;
    if (pCtrl == nullptr || !pCtrl->IsWindowVisible())
        return false;
    RECT rc{};
    pCtrl->GetWindowRect(rc);
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    if (step.nCell >= 0) {
        const auto* pGrid = dynamic_cast<const CYvGrid*>(pCtrl);
        if (pGrid == nullptr || pGrid->GetColumns() <= 0 || step.nCell >= pGrid->GetGridCount()) {
            LogMsg("input script: control %u of dialog %u has no cell %d", step.nControl,
                   step.nDialog, step.nCell);
            return true; // a step that can never act is passed, not waited on
        }
        const int w = pGrid->GetGridWidth() + pGrid->GetGapX();
        const int h = pGrid->GetGridHeight() + pGrid->GetGapY();
        pt = POINT{rc.left + (step.nCell % pGrid->GetColumns()) * w + pGrid->GetGridWidth() / 2,
                   rc.top + (step.nCell / pGrid->GetColumns()) * h + pGrid->GetGridHeight() / 2};
    }
    if (IsCovered(pt))
        return false;
    if (bOnlyOnTop && TopDialogAt(pt) != pDlg)
        return false;
    ShellTrace("input: %s %u on %u", step.kind == Kind::Click ? "click" : "rclick", step.nControl,
               step.nDialog);
    // The press goes to the top window under the point, which need not be
    // the one the step names: say so, or a lost press is silent. The layer
    // lies under every window, so any window there takes its press.
    if (const CYvDialog* pTop = TopDialogAt(pt); pTop != nullptr && pTop != pDlg)
        ShellTrace("input: the press at (%ld, %ld) lands on dialog %u", static_cast<long>(pt.x),
                   static_cast<long>(pt.y), pTop->GetDialogID());
    Press(hWnd, pt, step.kind == Kind::Click);
    return true;
}
