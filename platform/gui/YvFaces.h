#pragma once
// How the GUI library's windows look where they have no picture of their
// own: a dialog a framed panel, a button a face in the colour of its state
// under its text,
// an edit a dark field with its caret, a list a frame with its selected row
// marked, a progress bar and a slider their track, and a background the
// data set lacks the placeholder of its name. Everything is drawn with the
// drawing services, so the journal and the screen see the same calls.
#include "gui/YvGui.h"

#include <string>

namespace yvgui {

// The placeholder of a picture that is missing, stretched over the
// rectangle: a picture call of its name ("<file>:<section>:<frame>"), which
// the backend shows from a file where one exists. False (nothing drawn) for
// an empty rectangle.
bool ShowPlaceholder(const char* pszFile, const std::string& section, int nFrame, const RECT& rc);
void ShowPanel(const RECT& rc);
void ShowButtonFace(CYvButton& button);
// The state marks over a button whose background is a placeholder.
void ShowButtonState(CYvButton& button);
void ShowListFrame(const CYvList& list);
// The mark behind the selected row, `top` pixels below the list's top.
void ShowSelectedRow(const CYvList& list, int top);
void ShowSelectedRow(const RECT& rcRow);

} // namespace yvgui
