#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "gui/YvGui.h"
#include "ui/base/MainDlgLink.h"

namespace uibase {

IYvGuiMgr* GuiMgr() {
    IUiMainDlg* main = UiMainDlg();
    IYvGuiMgr* mgr = main ? main->GetGuiMgr() : nullptr;
    return mgr ? mgr : YvGuiMgrQuery();
}

const char* Str(std::uint32_t id) {
    IGameDataSet* data = GameDataSetQuery();
    const char* text = data ? data->GetStr(id) : nullptr;
    return text ? text : "";
}

CMyPicture* Frame0(const char* pszFile, const char* pszSection) {
    if (pszFile == nullptr || pszSection == nullptr)
        return nullptr;
    IGameDataSet* data = GameDataSetQuery();
    CAni* ani = data ? data->GetDataAni(pszFile, pszSection, 1) : nullptr;
    return ani ? ani->GetFrame(0) : nullptr;
}

LPARAM PackPoint(int x, int y) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(x & 0xFFFF));
}

} // namespace uibase
