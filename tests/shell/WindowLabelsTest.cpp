// What a person reads on the windows: every window the program builds,
// shown one at a time from the shipped layout, is drawn into the journal;
// nothing on it reads as a picture's file name: no text that names a file,
// no tile that shows its picture's name; and every button or check box it
// draws carries a label: a text over it (a check box's beside it), its own
// picture, or the named tile of a missing one. The security windows are
// among them.
#include "InGameDlgFixture.h"
#include "backend/Backend.h"
#include "dataset/DataPath.h"
#include "gfx/GfxRecorder.h"
#include "trace/Journal.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace window_labels_test {

using plat::gfx::DrawCall;
using plat::gfx::DrawKind;

class WindowLabels : public testshell::InGameDlg {
protected:
    WindowLabels() : InGameDlg(1001, 50000, true) {}
    plat::ScopedRecording m_on{true};
};

// A text that names a file: a picture or resource ending, or a path.
bool NamesAFile(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* ending : {".bmp", ".tga", ".png", ".jpg", ".dds", ".ani", ".dds", ".c3"})
        if (text.size() > std::string(ending).size() && text.ends_with(ending))
            return true;
    return text.find(".ani:") != std::string::npos || text.find(".bmp:") != std::string::npos;
}

bool HasFile(const DrawCall& c) {
    return !plat::data::PictureFile(c.text).empty();
}

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// A label drawn for the control: a text whose line starts over it.
bool LabelledBy(const DrawCall& c, const RECT& rc) {
    if (c.kind != DrawKind::String || Blank(c.text))
        return false;
    const int width = static_cast<int>(c.text.size()) * 6;
    return c.y1 >= rc.top - 2 && c.y1 < rc.bottom && c.x1 < rc.right && c.x1 + width > rc.left;
}

// A check box's label stands beside it, on its row.
bool LabelledBeside(const DrawCall& c, const RECT& rc) {
    return c.kind == DrawKind::String && !Blank(c.text) && c.x1 >= rc.right - 2 &&
           c.x1 <= rc.right + 12 && c.y1 >= rc.top - 4 && c.y1 < rc.bottom;
}

bool Covers(const DrawCall& c, const RECT& rc) {
    return c.x1 <= rc.left + 2 && c.y1 <= rc.top + 2 && c.x1 + c.x2 >= rc.right - 2 &&
           c.y1 + c.y2 >= rc.bottom - 2;
}

// Its own picture over the control, or the tile of a missing one with the
// control's label on it.
bool PicturedBy(const DrawCall& c, const RECT& rc) {
    if (c.kind != DrawKind::Picture || !Covers(c, rc))
        return false;
    return HasFile(c) || ((c.c & plat::backend::kPictureOwnLabel) != 0 && !Blank(c.face));
}

// Whether the window drew the control at all: its face or a picture at its
// place (a control another part draws, or none, is not the window's to
// label).
bool DrawnAt(const DrawCall& c, const RECT& rc) {
    return (c.kind == DrawKind::Block || c.kind == DrawKind::Picture) && c.x1 == rc.left &&
           c.y1 == rc.top;
}

// The security windows: their buttons must read as what they do.
constexpr unsigned kSecurityWindows[] = {376, 377, 380};

std::string Name(const CYvDialog& d, const CYvCtrl* c = nullptr) {
    std::ostringstream out;
    out << "window " << d.GetDialogID();
    if (c != nullptr)
        out << " control " << c->GetDlgCtrlID();
    return out.str();
}

TEST_F(WindowLabels, EveryButtonShownHasALabelAndNothingReadsAsAFileName) {
    std::vector<std::string> faults;
    const std::vector<CYvDialog*> dialogs = YvGuiMgrQuery()->GetDialogs();
    std::vector<bool> shown;
    for (CYvDialog* d : dialogs)
        shown.push_back(d->IsWindowVisible());
    std::set<unsigned> seen;
    std::set<unsigned> checked;
    int buttons = 0;
    for (CYvDialog* d : dialogs) {
        if (!seen.insert(d->GetDialogID()).second)
            continue;
        for (CYvDialog* other : dialogs)
            if (other != d && other->IsWindowVisible())
                other->ShowWindow(0);
        d->ShowWindow(5);
        while (plat::window::PumpMessages() > 0) {
        }
        if (!d->IsWindowVisible())
            continue; // a window that will not open without its data
        plat::gfx::Reset();
        d->Show();
        const std::vector<DrawCall> frame = plat::gfx::Journal();
        for (const DrawCall& c : frame) {
            if (c.kind == DrawKind::String && NamesAFile(c.text))
                faults.push_back(Name(*d) + ": a file name as a text: " + c.text);
            if (c.kind != DrawKind::Picture || HasFile(c))
                continue;
            if ((c.c & plat::backend::kPictureOwnLabel) == 0)
                faults.push_back(Name(*d) + ": a picture shows its name: " + c.text);
            else if (NamesAFile(c.face))
                faults.push_back(Name(*d) + ": a file name as a tile's label: " + c.face);
        }
        for (CYvCtrl* ctrl : d->GetCtrls()) {
            const int type = ctrl->GetWindowType();
            if (!ctrl->IsWindowVisible() || (type != YVWND_BUTTON && type != YVWND_CHECK))
                continue;
            RECT rc{};
            ctrl->GetWindowRect(rc);
            if (rc.right - rc.left <= 0 || rc.bottom - rc.top <= 0 ||
                std::none_of(frame.begin(), frame.end(),
                             [&](const DrawCall& c) { return DrawnAt(c, rc); }))
                continue;
            ++buttons;
            checked.insert(d->GetDialogID());
            const bool labelled = std::any_of(frame.begin(), frame.end(), [&](const DrawCall& c) {
                return LabelledBy(c, rc) || PicturedBy(c, rc) ||
                       (type == YVWND_CHECK && LabelledBeside(c, rc));
            });
            if (!labelled)
                faults.push_back(Name(*d, ctrl) + ": a button without a label");
        }
        d->ShowWindow(0);
    }
    for (std::size_t i = 0; i < dialogs.size(); ++i)
        dialogs[i]->ShowWindow(shown[i] ? 5 : 0);
    std::ostringstream all;
    for (const std::string& f : faults)
        all << f << "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all.str();
    // The walk reached the windows: many buttons, the security windows'
    // among them.
    EXPECT_GT(buttons, 1000) << "buttons checked";
    EXPECT_GT(seen.size(), 200u) << "windows walked";
    for (unsigned id : kSecurityWindows)
        EXPECT_EQ(checked.count(id), 1u) << "security window " << id << " was not checked";
}

} // namespace window_labels_test
