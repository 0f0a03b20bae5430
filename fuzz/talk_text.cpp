// The talk-text control reads task and NPC texts the server sends, with their
// place, NPC, item, count and colour links, and lays them out into rows of
// its width. Whatever the text holds, the parse stays within its bounds
// and every part fits its row.
//
// Input: byte 0 picks the control (bit 0: a normal or a one-cell-wide one),
// the group (bits 1-2) and whether its links act (bit 3); the rest is the
// text, cut at its first zero byte as the server's string would be.
#include "FuzzInput.h"
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/ItemTypeLayout.h"
#include "foundation/uicmd/UiCommand.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/MyYvDialog.h"
#include "ui/chat/TalkText.h"
#include "window/Window.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr unsigned kWindowId = 320;
constexpr unsigned kWideId = 9;
constexpr unsigned kNarrowId = 10;
// Cells of the stand-in font: 6 pixels wide.
constexpr int kWideCells = 40;
constexpr int kNarrowCells = 1;

class TalkWindow : public CMyYvDialog {
public:
    TalkWindow() : CMyYvDialog(kWindowId) {}
    void DoDataExchange() override {
        DDX_Control(kWideId, wide);
        DDX_Control(kNarrowId, narrow);
    }
    int OnInitDialog() override {
        AddCtrl(&wide, true);
        AddCtrl(&narrow, true);
        return 1;
    }
    CTalkText wide;
    CTalkText narrow;
};

void SetLayout(int owner, int id, const char* pszRect) {
    CYvLayoutEntry e;
    e.SetSetting("Rect", pszRect);
    YvGuiMgrQuery()->SetLayoutEntry(owner, id, e);
}

// A map and an item the links can name, and a window holding the controls
// (layout rectangles are x, y, width, height), made once for the whole run.
TalkWindow& Window() {
    static TalkWindow* pWin = [] {
        g_hMainDlgWnd =
            plat::window::CreateWnd([](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; });
        QueryDefaultBattle()->SetActive(false);
        RoleDataQuery()->SetRecord(ROLETABLE_MAP_NAME, 1001,
                                   CRoleRecord(32).PutText(0, "Town", 32));
        CRoleRecord herb;
        herb.PutText(ItemTypeLayout::NAME, "Herb", ItemTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 1099, herb);
        GameDataSetQuery()->SetStr(CTalkText::TEXT_NO_ROUTE, "No way to %s.");
        SetLayout(0, kWindowId, "100,100,300,200");
        SetLayout(kWindowId, kWideId, "10,10,240,100");
        SetLayout(kWindowId, kNarrowId, "10,110,6,80");
        auto* p = new TalkWindow;
        p->Create();
        p->ShowDialog(5);
        return p;
    }();
    return *pWin;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    if (size < 1)
        return 0;
    TalkWindow& win = Window();
    const bool bNarrow = (data[0] & 1) != 0;
    CTalkText& talk = bNarrow ? win.narrow : win.wide;
    const int nCells = bNarrow ? kNarrowCells : kWideCells;
    const int nGroup = (data[0] >> 1) & 3;
    talk.m_bClickable = (data[0] & 8) != 0;
    talk.m_nActiveGroup = 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    talk.SetText(text.c_str(), 0);
    talk.SetText(text.c_str(), nGroup);
    for (const TaskTargetInfo& part : talk.GetParts()) {
        // A part fits its row, or is one character on a row narrower than it.
        if (static_cast<int>(part.strText.size()) > std::max(nCells, 2))
            __builtin_trap();
        if (part.link.strSpanText.size() > CTalkText::SPAN_MAX)
            __builtin_trap();
    }
    for (const TalkTextAnchor& anchor : talk.GetAnchors())
        if (anchor.nRow < 0 || anchor.nRow >= talk.GetRowCount())
            __builtin_trap();

    // Drawn from a later row, hovered and clicked where a link may lie.
    talk.SetFirstLine(talk.GetRowCount() / 2);
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MAKELPARAM(112, 112));
    win.Show();
    talk.ShowTip();
    if (!talk.GetParts().empty())
        talk.SetPressedPart(talk.GetParts().front());
    talk.OnClickLink();
    talk.ClearTarget();
    g_objHero.SetSeekDestination(-1, 0, 0);
    talk.ClearText();
    g_objChatMsgList.ClearHintText();
    while (plat::window::PumpMessages() > 0) {
    }
    plat::gfx::Reset();
    return 0;
}
