#pragma once
// A stand-in main dialog for the window tests: a real window of the window
// stand-in that receives the UI commands (stored as the main dialog's
// window), and the main-dialog hooks the windows ask, counting what they did.
#include "foundation/uicmd/UiCommand.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "support/CommandWindow.h"
#include "support/GuiTestSupport.h"
#include "ui/base/MainDlgLink.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace uitest {

class FakeMainDlg : public IUiMainDlg {
public:
    IYvGuiMgr* GetGuiMgr() override { return YvGuiMgrQuery(); }
    bool IsDragging() override { return dragging; }
    int GetMouseMode() override { return mouseMode; }
    void ResetMouseMode() override {
        ++resets;
        mouseMode = 1;
    }
    void DropOnTarget(int id) override {
        drops.push_back(id);
        dragging = false;
    }
    void OnLButtonDown(unsigned, POINT pt) override { downs.push_back(pt); }
    void OnLButtonUp(unsigned, POINT pt) override { ups.push_back(pt); }
    CMyYvDialog* GetOfficialsBoard() override { return board; }

    bool dragging = false;
    int mouseMode = 1;
    int resets = 0;
    std::vector<int> drops;
    std::vector<POINT> downs, ups;
    CMyYvDialog* board = nullptr;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        YvGuiMgrQuery()->Reset();
        RoleDataExQuery()->Clear();
        plat::gfx::Reset();
        plat::sound::Reset();
        m_hMain = testsupport::OpenCommandWindow(commands);
        InstallUiMainDlg(&main);
    }
    void TearDown() override {
        InstallUiMainDlg(nullptr);
        testsupport::CloseCommandWindow(m_hMain);
        YvGuiMgrQuery()->Reset();
        RoleDataExQuery()->Clear();
    }
    // Hands the queued messages to their windows (as the frame loop does).
    void Pump() {
        while (plat::window::PumpMessages() > 0) {
        }
    }
    // Makes and shows the window as a player finds it; the commands that
    // brought it up are forgotten.
    template <class Window> void ShowFresh(Window& w) {
        w.Create();
        w.ShowDialog(5);
        Pump();
        commands.clear();
    }
    // UI commands with this id that reached the main dialog.
    int CountCommands(int id) const {
        int n = 0;
        for (const auto& c : commands)
            n += c.first == id;
        return n;
    }
    static LPARAM At(int x, int y) { return testsupport::MouseAt(x, y); }
    static void SetLayout(int owner, int id, std::vector<std::pair<std::string, std::string>> kv) {
        CYvLayoutEntry e;
        for (auto& [k, v] : kv)
            e.SetSetting(k, v);
        YvGuiMgrQuery()->SetLayoutEntry(owner, id, e);
    }

    FakeMainDlg main;
    std::vector<std::pair<int, int>> commands;
    HWND m_hMain = nullptr;
};

} // namespace uitest
