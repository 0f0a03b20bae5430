// The auto-run rows of the command table: the run to the hero's seek
// destination, the events its worker and the windows post with the screen
// marks that follow the run, the hero bag's switch and the trade request.
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgTeam.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "world/AutoRun.h"
#include "world/GameMain.h"

#include <cstdint>
#include <iterator>
#include <string>

using namespace shellshared;

namespace {
constexpr const char* kSeekMark = "autoseek";
constexpr const char* kArriveMark = "arrivetermini";
// Left on the map where the run arrived.
constexpr const char* kArriveFlag = "flag";

// A leader tells the team where the run goes; (0, 0) ends the run.
void SendTeamDestination(POINT pt) {
    if (!g_objHero.IsTeamLeader())
        return;
    CMsgTeam msg;
    if (msg.Create(TEAMACT_DESTINATION, static_cast<std::uint16_t>(pt.x),
                   static_cast<std::uint16_t>(pt.y)))
        msg.Send();
}

void PutArriveFlag() {
    IGamemap* pMap = g_objHero.GetGameMap();
    if (pMap == nullptr)
        return;
    POINT cell{0, 0};
    g_objHero.GetCellPos(&cell);
    POINT world{0, 0};
    pMap->CellToWorld(cell.x, cell.y, &world.x, &world.y);
    pMap->AddEffect(&world, kArriveFlag, 1, -1);
}

} // namespace

void COrlentDlg::SeekDestination() {
    if (g_objHero.IsSeekLocked() || m_dlgMsgBox.IsShowingKind(MSGBOX_LINK_TARGET))
        return;
    POINT cell = g_objHero.GetSeekCell();
    std::string name;
    if (const int idPlace = g_objHero.GetSeekPlace(); idPlace >= 0) {
        const CRoleRecord* pPlace = RoleDataQuery()->GetRecordByIndex(ROLETABLE_PLACE, idPlace);
        if (pPlace == nullptr)
            return;
        cell = POINT{pPlace->I32(PlaceLayout::PLACE_X), pPlace->I32(PlaceLayout::PLACE_Y)};
        name = pPlace->Text(PlaceLayout::PLACE_NAME, PlaceLayout::PLACE_NAME_SIZE);
    }
    m_bSeekPending = true;
    m_ptSeek = cell;
    m_strSeekName = name;
    QueryAutoRun().RunTo(cell.x, cell.y, m_strSeekName.c_str());
}

void COrlentDlg::OnAutoRunEvent(int nEvent) {
    CAutoRun& run = QueryAutoRun();
    CMiniMap& miniMap = g_objHero.GetMiniMap();
    const int markAt[2] = {g_nScreenWidth / 2, g_nScreenHeight / 2 - 150};
    auto clearSeek = [this] {
        m_bSeekPending = false;
        m_ptSeek = POINT{};
        m_strSeekName.clear();
    };
    switch (nEvent) {
    case AUTORUN_EVENT_FOUND:
        miniMap.SetTarget(m_ptSeek.x, m_ptSeek.y);
        run.StartWalk();
        m_effectSet.RemoveEffect(kArriveMark);
        m_effectSet.AddEffect(markAt, kSeekMark, true);
        SendTeamDestination(g_objHero.GetSeekCell());
        break;
    case AUTORUN_EVENT_STOPPED:
        // The team-follow question keeps the run it asks about.
        if (m_dlgMsgBox.IsShowingKind(MSGBOX_LINK_TARGET))
            break;
        m_effectSet.RemoveEffect(kSeekMark);
        run.Reset();
        break;
    case AUTORUN_EVENT_ARRIVED:
        clearSeek();
        run.Reset();
        m_effectSet.RemoveEffect(kSeekMark);
        m_effectSet.AddEffect(markAt, kArriveMark, true);
        PutArriveFlag();
        SendTeamDestination(POINT{});
        miniMap.ClearTarget();
        // A link to an NPC ends in talking to it.
        if (const OBJID idNpc = g_objHero.GetSeekNpc(); idNpc != 0) {
            g_objHero.SetSeekNpc(0);
            g_objHero.ClickNpc(idNpc, 0, 0);
        }
        PostCmdToMainWnd(UICMD_SEEK_ARRIVED, 0);
        break;
    case AUTORUN_EVENT_NO_PATH:
    case AUTORUN_EVENT_GAVE_UP:
        clearSeek();
        g_objHero.SetSeekNpc(0);
        run.Reset();
        m_effectSet.RemoveEffect(kSeekMark);
        m_effectSet.RemoveEffect(kArriveMark);
        SendTeamDestination(POINT{});
        miniMap.DropTarget();
        break;
    case AUTORUN_EVENT_STOP:
        run.Stop();
        break;
    case AUTORUN_EVENT_WALK_AGAIN:
        if (m_bSeekPending) {
            miniMap.SetTarget(m_ptSeek.x, m_ptSeek.y);
            run.StartWalk();
        }
        break;
    default:
        break;
    }
}

bool COrlentDlg::ResumeSeek() {
    if (!m_bSeekPending)
        return false;
    // A member who does not lead follows the leader: the run is dropped.
    if (g_objHero.IsInTeam() && !g_objHero.IsTeamLeader()) {
        m_bSeekPending = false;
        return false;
    }
    QueryAutoRun().RunTo(m_ptSeek.x, m_ptSeek.y, "");
    return true;
}

void COrlentDlg::SetAutoRunCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    // The team's follow question answered: a run of the hero's own ends.
    SetCommand(UICMD_TEAM_CONFIRM, [this](int) {
        if (m_bSeekPending) {
            QueryAutoRun().Stop();
            m_bSeekPending = false;
            SendTeamDestination(POINT{});
        }
        g_objHero.GetMiniMap().DropTarget();
    });
    SetCommand(UICMD_SEEK_CANCEL, [this](int) {
        m_bSeekPending = false;
        m_ptSeek = POINT{};
        m_strSeekName.clear();
        QueryAutoRun().Reset();
        g_objHero.GetMiniMap().DropTarget();
        m_effectSet.RemoveEffect(kSeekMark);
        m_effectSet.RemoveEffect(kArriveMark);
        UpdateHiddenChars();
    });
    SetCommand(UICMD_SEEK_DESTINATION, [this](int) { SeekDestination(); });
    SetCommand(UICMD_AUTORUN_EVENT, [this](int nEvent) { OnAutoRunEvent(nEvent); });
    // The kept destination: walked to again after the battle UI, or after a
    // landing unless the team's follow question is up. A member who does
    // not lead follows the leader instead.
    SetCommand(UICMD_SEEK_RESUME, [this](int) {
        if (m_bSeekPending)
            QueryAutoRun().RunTo(m_ptSeek.x, m_ptSeek.y, m_strSeekName.c_str());
    });
    SetCommand(UICMD_SEEK_RETRY, [this](int) {
        if (!m_bSeekPending || m_dlgMsgBox.IsShowingKind(MSGBOX_LINK_TARGET))
            return;
        if (g_objHero.GetTeamMemberAmount() > 0 && !g_objHero.IsTeamLeader()) {
            m_bSeekPending = false;
            m_ptSeek = POINT{};
            m_strSeekName.clear();
            return;
        }
        QueryAutoRun().RunTo(m_ptSeek.x, m_ptSeek.y, m_strSeekName.c_str());
    });
    // The auto-run reached its place: the maps drop its mark, the task
    // panel its link.
    SetCommand(UICMD_SEEK_ARRIVED, [&ui](int) {
        ui.m_CDlgMipMap.ResetDestFlag();
        ui.m_CDlgMiniMap.ResetDestFlag();
        ui.m_CDlgTaskPanel.ClearTarget();
    });
}
