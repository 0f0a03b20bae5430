// The command rows of the reward stage: its start and end, and the four
// stage mini maps with the other members' steps, places and pickups.
#include "feature/TeamData.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "ui/main/AwardStage.h"

#include <cstdint>

using namespace shellshared;

namespace {

// The pickups every stage starts with, in order: kind, cell x, cell y.
struct SStageGoldSpot {
    int nKind;
    int x;
    int y;
};
constexpr SStageGoldSpot kStageGoldSpots[] = {
    {0, 24, 94}, {1, 28, 90}, {0, 34, 84}, {0, 39, 80}, {0, 44, 74}, {1, 50, 70}, {1, 54, 64},
    {0, 57, 59}, {0, 64, 54}, {0, 69, 51}, {1, 74, 44}, {0, 82, 34}, {0, 85, 35}, {1, 90, 29},
};
constexpr int STAGE_MINI_MAPS = 4;

int StageArgLowWord(int nArg) {
    return static_cast<int>(static_cast<std::uint32_t>(nArg) & 0xFFFFu);
}
int StageArgHighWord(int nArg) {
    return static_cast<int>(static_cast<std::uint32_t>(nArg) >> 16);
}

} // namespace

void COrlentDlg::SetRewardStageCommands() {
    // The stage's keys count only while the program's window is the
    // player's.
    CAwardStage::GetInstance().SetForegroundTest(
        [] { return g_pMainDlg == nullptr || g_pMainDlg->IsFrameForeground(); });
    SetCommand(UICMD_AWARD_STAGE_START, [this](int) {
        CAwardStage& stage = CAwardStage::GetInstance();
        // A stage that cannot run (no map, no protagonist) leaves the world
        // as it is; Start said why.
        if (!stage.Start(AWARD_STAGE_MAP, AWARD_STAGE_START_X, AWARD_STAGE_START_Y))
            return;
        for (const SStageGoldSpot& spot : kStageGoldSpots)
            stage.AddGold(spot.x, spot.y, spot.nKind);
        ShowGameWindow(IDD_CDlgMiniMap, false);
        // The arrows are the protagonist's from now on, not the chat
        // history's.
        m_dlgGameInterface.m_CDlgChatInput.LoseEditFocus();
        int nMap = 0;
        for (int i = 0; i < g_objHero.GetTeamMemberAmount() && nMap < STAGE_MINI_MAPS; ++i) {
            const CTeamMember* pMember = g_objHero.GetTeamMemberByIndex(i);
            if (pMember == nullptr || pMember->id == g_objHero.GetID())
                continue;
            CDlgStageMiniMap& map = m_dlgGameInterface.m_CDlgStageMiniMap[nMap++];
            map.ClearMarks();
            for (const SStageGoldSpot& spot : kStageGoldSpots)
                map.AddMark(spot.x, spot.y, spot.nKind);
            map.SetMember(i);
            map.SetMemberPos(AWARD_STAGE_START_X, AWARD_STAGE_START_Y);
            map.ShowDialog(5);
        }
        ShellTrace("reward stage on map %d with %d gold", AWARD_STAGE_MAP,
                   static_cast<int>(stage.GetGold().size()));
        if (nMap > 0)
            ShellTrace("show %u CDlgStageMiniMap for %d members", CDlgStageMiniMap::IDD, nMap);
    });
    SetCommand(UICMD_AWARD_STAGE_END, [this](int) {
        CAwardStage& stage = CAwardStage::GetInstance();
        if (!stage.IsMade())
            return;
        const bool bWasRunning = stage.IsRunning();
        stage.End();
        ShowGameWindow(IDD_CDlgMiniMap, true);
        int nShown = 0;
        for (CDlgStageMiniMap& map : m_dlgGameInterface.m_CDlgStageMiniMap) {
            nShown += map.IsWindowVisible() ? 1 : 0;
            map.ShowDialog(0);
        }
        if (nShown > 0)
            ShellTrace("hide %u CDlgStageMiniMap for %d members", CDlgStageMiniMap::IDD, nShown);
        if (bWasRunning)
            ShellTrace("reward stage ended");
    });
    // The other members' progress means nothing to a stage that cannot run.
    auto stageMap = [this](std::uint32_t i) -> CDlgStageMiniMap* {
        if (!CAwardStage::GetInstance().IsMade())
            return nullptr;
        return &m_dlgGameInterface.m_CDlgStageMiniMap[i];
    };
    for (std::uint32_t i = 0; i < STAGE_MINI_MAPS; ++i) {
        SetCommand(UICMD_STAGE_MEMBER_STEP_0 + i, [stageMap, i](int nArg) {
            if (CDlgStageMiniMap* pMap = stageMap(i))
                pMap->StepMember(StageArgLowWord(nArg));
        });
        SetCommand(UICMD_STAGE_MEMBER_POS_0 + i, [stageMap, i](int nArg) {
            if (CDlgStageMiniMap* pMap = stageMap(i))
                pMap->SetMemberPos(StageArgLowWord(nArg), StageArgHighWord(nArg));
        });
        SetCommand(UICMD_STAGE_GOLD_TAKEN_0 + i, [stageMap, i](int nArg) {
            if (CDlgStageMiniMap* pMap = stageMap(i)) {
                pMap->DelMark(StageArgLowWord(nArg), StageArgHighWord(nArg));
                ShellTrace("stage mini map %u %u shows %d gold", CDlgStageMiniMap::IDD, i,
                           static_cast<int>(pMap->GetMarks().size()));
            }
        });
    }
    SetCommand(UICMD_STAGE_TEAM_CHECK, [this](int) {
        if (!CAwardStage::GetInstance().IsMade())
            return;
        for (std::uint32_t i = 0; i < STAGE_MINI_MAPS; ++i) {
            CDlgStageMiniMap& map = m_dlgGameInterface.m_CDlgStageMiniMap[i];
            const bool bShown = map.IsWindowVisible();
            map.RefreshMember();
            if (bShown && !map.IsWindowVisible())
                ShellTrace("hide %u CDlgStageMiniMap %u: its member left", CDlgStageMiniMap::IDD,
                           i);
        }
    });
}
