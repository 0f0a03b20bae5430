// The command rows of the reward stage: its start and end, and the four
// stage mini maps with their members and pickups.
#include "feature/Item.h"
#include "feature/TeamData.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "ui/main/AwardStage.h"

#include <cstdint>
#include <iterator>
#include <string>

using namespace shellshared;

namespace {
// The reward stage: its run's values and pickups.
constexpr int STAGE_TIME = 2250;
constexpr int STAGE_START_X = 22;
constexpr int STAGE_START_Y = 98;
constexpr SStagePickup kStagePickups[] = {
    {0, 24, 94}, {1, 28, 90}, {0, 34, 84}, {0, 39, 80}, {0, 44, 74}, {1, 50, 70}, {1, 54, 64},
    {0, 57, 59}, {0, 64, 54}, {0, 69, 51}, {1, 74, 44}, {0, 82, 34}, {0, 85, 35}, {1, 90, 29},
};
constexpr int STAGE_MAPS = 4;

int ArgLowWord(int nArg) {
    return static_cast<int>(static_cast<std::uint32_t>(nArg) & 0xFFFFu);
}
int ArgHighWord(int nArg) {
    return static_cast<int>(static_cast<std::uint32_t>(nArg) >> 16);
}

} // namespace

void COrlentDlg::SetRewardStageCommands() {
    SetCommand(UICMD_STAGE_ENTER, [this](int) {
        CAwardStage& stage = CAwardStage::GetInstance();
        stage.Setup(STAGE_TIME, STAGE_START_X, STAGE_START_Y);
        for (const SStagePickup& p : kStagePickups)
            stage.AddPickup(p.nKind, p.x, p.y);
        ShowGameWindow(DLG_MINI_MAP, false);
        int nMap = 0;
        for (int i = 0; i < g_objHero.GetTeamMemberAmount() && nMap < STAGE_MAPS; ++i) {
            const CTeamMember* pMember = g_objHero.GetTeamMemberByIndex(i);
            if (pMember == nullptr || pMember->id == g_objHero.GetID())
                continue;
            CDlgStageMiniMap& map = m_dlgGameInterface.m_CDlgStageMiniMap[nMap++];
            map.ClearPickups();
            for (const SStagePickup& p : kStagePickups)
                map.AddPickup(p);
            map.BindMember(pMember->id);
            map.SetMark(STAGE_START_X, STAGE_START_Y);
            map.ShowDialog(5);
        }
    });
    SetCommand(UICMD_STAGE_LEAVE, [this](int) {
        CAwardStage::GetInstance().End();
        ShowGameWindow(DLG_MINI_MAP, true);
        for (CDlgStageMiniMap& map : m_dlgGameInterface.m_CDlgStageMiniMap)
            map.ShowDialog(0);
    });
    for (std::uint32_t i = 0; i < STAGE_MAPS; ++i) {
        SetCommand(UICMD_STAGE_MARK_MOVE_0 + i, [this, i](int nDirection) {
            m_dlgGameInterface.m_CDlgStageMiniMap[i].MoveMark(nDirection);
        });
        SetCommand(UICMD_STAGE_MARK_POS_0 + i, [this, i](int nArg) {
            m_dlgGameInterface.m_CDlgStageMiniMap[i].SetMark(ArgLowWord(nArg), ArgHighWord(nArg));
        });
        SetCommand(UICMD_STAGE_PICKUP_TAKEN_0 + i, [this, i](int nArg) {
            m_dlgGameInterface.m_CDlgStageMiniMap[i].RemovePickup(ArgLowWord(nArg),
                                                                  ArgHighWord(nArg));
        });
    }
    SetCommand(UICMD_STAGE_TEAM_CHANGED, [this](int) {
        for (CDlgStageMiniMap& map : m_dlgGameInterface.m_CDlgStageMiniMap)
            if (map.GetMember() != 0 && g_objHero.GetTeamMember(map.GetMember()) == nullptr)
                map.ShowDialog(0);
    });
}
