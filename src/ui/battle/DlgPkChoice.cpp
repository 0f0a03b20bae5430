/*
 * Turns a press of one of five buttons into a fight mode. A static table ties each button id to
 * its caption, its mode number and an ordered list of conditions with a text id apiece; setup,
 * message binding and the press handler read that table. The handler tests the conditions against
 * the hero and the current map, then either shows the text of the first that fails or stores the
 * row's mode and notifies the main dialog.
 */
#include "ui/battle/DlgPkChoice.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"
#include "ui/base/SystemTextById.h"

#include <cstdint>

namespace {

constexpr unsigned PK_LEVEL_ABOVE = 70;
constexpr std::uint32_t STATUS_PK_REGION = 0x40000;
constexpr int MAP_FLAG_PK = 1;

enum class ECheck { Leader, Alone, LevelAbove70, MapAllowsPk, PkRegion };

struct SPkButton {
    unsigned id;
    const char* pszCaption;
    int nMode;
    struct {
        ECheck check;
        std::uint32_t idText;
    } checks[4];
    int nChecks;
};

// A row's index is also its button's index in m_btn. nChecks must match the filled entries,
// because an entry left out is zeroed and would read as ECheck::Leader with text 0.
const SPkButton kButtonTable[CDlgPkChoice::kButtons] = {
    {CDlgPkChoice::IDC_TEAM_PK,
     "Team PK",
     4,
     {{ECheck::Leader, 150120},
      {ECheck::LevelAbove70, 150121},
      {ECheck::MapAllowsPk, 150130},
      {ECheck::PkRegion, 150131}},
     4},
    {CDlgPkChoice::IDC_DUEL, "Single spar", 5, {{ECheck::Alone, 150115}}, 1},
    {CDlgPkChoice::IDC_TEAM_DUEL, "Team spar", 6, {{ECheck::Leader, 150118}}, 1},
    {CDlgPkChoice::IDC_SOLO_PK,
     "Single PK",
     3,
     {{ECheck::Alone, 150123},
      {ECheck::LevelAbove70, 150121},
      {ECheck::MapAllowsPk, 150130},
      {ECheck::PkRegion, 150131}},
     4},
    {CDlgPkChoice::IDC_WATCH, "Watch", 8, {}, 0},
};

bool InTeam() {
    // The hero's own team list counts even where the world has no record of it.
    return g_objHero.IsInTeam() || g_objHero.GetTeamMemberAmount() > 0;
}

bool Passes(ECheck check) {
    switch (check) {
    case ECheck::Leader:
        return InTeam() && g_objHero.IsTeamLeader();
    case ECheck::Alone:
        return !InTeam();
    case ECheck::LevelAbove70:
        // The bound is strict: level 70 fails, 71 passes.
        return static_cast<unsigned>(g_objHero.GetLevel()) > PK_LEVEL_ABOVE;
    case ECheck::MapAllowsPk: {
        IGamemap* pMap = QueryDefaultGamemap();
        return pMap != nullptr && (pMap->GetMapType() & MAP_FLAG_PK) != 0;
    }
    case ECheck::PkRegion:
        return g_objHero.TestStatus(STATUS_PK_REGION, 0);
    }
    return false;
}

} // namespace

void CDlgPkChoice::DoDataExchange() {
    for (int i = 0; i < kButtons; ++i)
        DDX_Control(kButtonTable[i].id, m_btn[static_cast<std::size_t>(i)]);
}

void CDlgPkChoice::MessageMap() {
    for (const SPkButton& b : kButtonTable)
        PushMsgMap(WM_COMMAND, b.id, [this, id = b.id] { OnButton(id); });
}

int CDlgPkChoice::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (int i = 0; i < kButtons; ++i) {
        CMyYvButton& btn = m_btn[static_cast<std::size_t>(i)];
        AddCtrl(&btn, true);
        btn.SetWindowTextA(kButtonTable[i].pszCaption);
    }
    return 1;
}

void CDlgPkChoice::OnButton(unsigned idButton) {
    for (const SPkButton& b : kButtonTable) {
        if (b.id != idButton)
            continue;
        // A row without checks, such as the watch button's, goes straight to its mode. For team
        // PK, a leader at level 70 passes the first check, fails the second and sees text 150121.
        for (int i = 0; i < b.nChecks; ++i)
            if (!Passes(b.checks[i].check)) {
                ShowSystemTextById(b.checks[i].idText);
                return;
            }
        ChooseMode(b.nMode);
        return;
    }
}

void CDlgPkChoice::ChooseMode(int nMode) {
    ShowDialog(0);
    // Stored before the command is posted, so that its handler can already read the mode through
    // GetMode.
    m_nMode = nMode;
    PostMainDlgCmd(UICMD_PK_CHOOSE, 0);
    ShowSystemTextById(TEXT_PK_PICK_HINT);
}
