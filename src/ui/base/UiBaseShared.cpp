/*
 * Gives the base windows their common helpers: the GUI manager, texts and pictures from the data
 * set, portraits, and mouse points. Pictures are fetched through Frame0, and the cursor functions
 * ask GuiMgr on each call. Where a picture is missing, ShowFilePicture and ShowPhantlingFace draw
 * a placeholder tile instead.
 */
#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "feature/RoleLook.h"
#include "foundation/gametext/DataSetText.h"
#include "gui/YvFaces.h"
#include "gui/YvGui.h"
#include "roledata/RoleData.h"
#include "ui/base/MainDlgLink.h"

#include <algorithm>
#include <string>

namespace uibase {

IYvGuiMgr* GuiMgr() {
    IUiMainDlg* main = UiMainDlg();
    IYvGuiMgr* mgr = main ? main->GetGuiMgr() : nullptr;
    return mgr ? mgr : YvGuiMgrQuery();
}

const char* Str(std::uint32_t id) {
    return DataSetText(id);
}

CMyPicture* Frame0(const char* pszFile, const char* pszSection) {
    if (pszFile == nullptr || pszSection == nullptr)
        return nullptr;
    IGameDataSet* data = GameDataSetQuery();
    CAni* ani = data ? data->GetDataAni(pszFile, pszSection, 1) : nullptr;
    return ani ? ani->GetFrame(0) : nullptr;
}

bool ShowFilePicture(std::string_view path, const RECT& rc) {
    // The part before the last slash is looked up as the file and the rest as its section. Without
    // a slash the folder is empty and the whole path is the section.
    const std::size_t slash = path.rfind('/');
    const std::string folder(slash == std::string_view::npos ? std::string_view()
                                                             : path.substr(0, slash));
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (CMyPicture* pPic = Frame0(folder.c_str(), name.c_str())) {
        pPic->ShowEx(rc.left, rc.top, nullptr, rc.right - rc.left, rc.bottom - rc.top);
        return true;
    }
    yvgui::ShowPlaceholder(folder.c_str(), name, 0, rc);
    return false;
}

CMyPicture* PhantlingFacePicture(std::uint32_t idFace) {
    // The face query's kind; the image control's picture type 14 draws by it.
    constexpr std::uint32_t FACE_KIND = 1;
    IRoleData* pRole = RoleDataQuery();
    const CRoleRecord* pFace =
        pRole != nullptr && idFace != 0
            ? pRole->NeedPair(ROLETABLE_PORTRAIT, idFace, FACE_KIND, "portrait", "Phantling face")
            : nullptr;
    if (pFace == nullptr)
        return nullptr;
    return Frame0(pFace->Text(0, 64).c_str(), pFace->Text(64, 64).c_str());
}

void ShowPhantlingFace(std::uint32_t idFace, const char* pszName, const RECT& rc, int nAlpha) {
    // An empty or reversed rectangle draws nothing, not even the tile.
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    CMyPicture* p = PhantlingFacePicture(idFace);
    if (p == nullptr) {
        yvgui::ShowPlaceholder(kPhantlingFaceAni, std::to_string(idFace), 0, rc,
                               pszName != nullptr ? pszName : "");
        return;
    }
    // Without the clamp the cast would wrap: 256 would become 0 and the face would vanish.
    const auto a = static_cast<unsigned char>(std::clamp(nAlpha, 0, 255));
    p->SetColor(a, 255, 255, 255);
    p->ShowEx(rc.left, rc.top, nullptr, rc.right - rc.left, rc.bottom - rc.top);
    // The picture comes from the data set and keeps its colour, so it is put back to opaque white
    // for its next drawing.
    p->SetColor(255, 255, 255, 255);
}

LPARAM PackPoint(int x, int y) {
    // The masks keep a negative x out of the high word: (-1, 3) packs to 0x0003FFFF.
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(x & 0xFFFF));
}

POINT CursorPos() {
    IYvGuiMgr* pGui = GuiMgr();
    return pGui != nullptr ? pGui->GetCursorPos() : POINT{-1, -1};
}

bool IsCursorOn(const CYvBaseWindow& window) {
    IYvGuiMgr* pGui = GuiMgr();
    return pGui != nullptr && window.PtInWindow(pGui->GetCursorPos());
}

std::string FaceSection(std::uint32_t dwLook) {
    return std::to_string(FaceOfLook(dwLook));
}

} // namespace uibase
