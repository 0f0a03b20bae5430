#pragma once
// How the GUI library's windows look where they have no picture of their
// own: a dialog an opaque framed panel, a button a face in the colour of its state
// under its text,
// an edit a dark field with its caret, a list a frame with its selected row
// marked, a progress bar and a slider their track, and a background the
// data set lacks the placeholder of its name. Everything is drawn with the
// drawing services, so the journal and the screen see the same calls.
#include "gui/YvGui.h"

#include <string>
#include <string_view>

namespace yvgui {

// The placeholder of a picture that is missing, stretched over the
// rectangle: a picture call of its name ("<file>:<section>:<frame>"), which
// the backend shows from a file where one exists, else as a tile with the
// label (none when empty: a window's picture never shows its file's name).
// False (nothing drawn) for an empty rectangle.
bool ShowPlaceholder(const char* pszFile, const std::string& section, int nFrame, const RECT& rc,
                     std::string_view label = {});
// A picture of the data set stretched over the rectangle (the source region
// of it, the whole picture when null), or where the data set lacks it the
// tile of its name with the label: an item, a face, a portrait that a
// person can click is never drawn as nothing.
void ShowPictureOrTile(const char* pszFile, const char* pszSection, int nFrame, const RECT& rc,
                       std::string_view label, const CMyRect* pSrc = nullptr);
// A window's opaque face over its whole area, and the frame of a window
// without a background picture, drawn over its face.
void FillPanel(const RECT& rc);
void ShowPanel(const RECT& rc);
// A window's name in a band of the given height along its top.
void ShowCaption(const RECT& rc, int height, const std::string& caption);
void ShowButtonFace(CYvButton& button);
void ShowListFrame(const CYvList& list);
// The frame of an empty slot an item is put in, as a grid's empty cell.
void ShowSlotFrame(const RECT& rc);
// The mark behind the selected row, `top` pixels below the list's top.
void ShowSelectedRow(const CYvList& list, int top);
void ShowSelectedRow(const RECT& rcRow);

} // namespace yvgui
