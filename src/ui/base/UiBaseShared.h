#pragma once
// What the base windows' files share: the GUI manager they register with,
// texts by id, the first frame of an animation, a mouse point packed as a
// window message carries it, the cursor's place, and the animation files the
// controls draw from
// (the controls' own: the GUI's kControlAni).
#include "foundation/SafeFormat.h"
#include "gui/YvGui.h" // RECT
#include "window/WinMsg.h"

#include <cstdint>
#include <string>
#include <string_view>

class CYvBaseWindow;
class IYvGuiMgr;
class CMyPicture;
struct RECT;

namespace uibase {

// The main dialog's GUI manager, or the process-wide one before it exists.
IYvGuiMgr* GuiMgr();
// The text of an id; "" when the data set or the text is missing.
const char* Str(std::uint32_t id);
// The text of an id as a format with program or server values: the values
// are arguments only, never formats, and the checked formatter refuses one
// that does not fit its conversion. At most N - 1 bytes, cut where the
// window's own buffer cut it.
template <std::size_t N = 512, class... A>
std::string Formatted(std::uint32_t idFormat, const A&... args) {
    char szText[N] = {};
    SafeFormat(szText, Str(idFormat), args...);
    return szText;
}
// A window's text: the text of an id with the values in it, as Formatted
// gives it.
template <std::size_t N = 256, class... A>
void SetFormatted(CYvBaseWindow& window, std::uint32_t idText, const A&... args) {
    window.SetWindowTextA(Formatted<N>(idText, args...).c_str());
}
// The first frame of an animation section; null when either name is null or
// the animation is missing.
CMyPicture* Frame0(const char* pszFile, const char* pszSection);
// A picture file of the program's own folders ("Data2/Main/Logo1.bmp"),
// drawn through the data set as the section of its name in the picture set
// of its folder, stretched over a rectangle; a picture the data set lacks
// shows as the backend's tile of its name. False when it was a tile.
bool ShowFilePicture(std::string_view path, const RECT& rc);
// The first frame of a Phantling face: the role data's portrait record of
// the face id, kind 1; null when the record or the animation is missing.
CMyPicture* PhantlingFacePicture(std::uint32_t idFace);
// That face stretched over the rectangle at an alpha (0-255), or where the
// portrait is missing the tile of the Phantling's name: a portrait a person
// clicks is never drawn as nothing.
void ShowPhantlingFace(std::uint32_t idFace, const char* pszName, const RECT& rc, int nAlpha = 255);
// x in the low word, y in the high one.
LPARAM PackPoint(int x, int y);
// Where the cursor stands; {-1, -1} without a GUI manager.
POINT CursorPos();
// Whether the cursor stands on the window; false without a GUI manager.
bool IsCursorOn(const CYvBaseWindow& window);

// The face a role's look carries, as the section its portrait is filed
// under.
std::string FaceSection(std::uint32_t dwLook);

inline constexpr const char* kItemAni = "ani/ItemMinIcon.Ani";
inline constexpr const char* kMagicAni = "ani/Magic.Ani";
inline constexpr const char* kTalentAni = "ani/Talent.ani";
// Where a Phantling without a portrait record is looked for (its tile's
// colour comes from its id).
inline constexpr const char* kPhantlingFaceAni = "ani/PhantlingFace.ani";
// The players' faces, by face number as the section.
inline constexpr const char* kPlayerFaceAni = "ani/PlayerFace.ani";
// The background effects of an item's quality grades 1 to 4.
inline constexpr const char* kQualityEffects[] = {"itemeffect_good", "itemeffect_top_grade",
                                                  "itemeffect_extract", "itemeffect_nonsuch"};

} // namespace uibase
