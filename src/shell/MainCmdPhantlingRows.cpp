// The command rows of the Phantlings: the host, main and five-elements
// windows, renaming and forgetting skills, transformation, fusion and the
// growth dice, appointments, the point reset, capture cages, observed
// Phantlings, rankings and the backpack.
#include "battle/Battle.h"
#include "feature/BoothView.h"
#include "feature/CaptureCage.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "feature/PhantlingBag.h"
#include "feature/SummonEffect.h"
#include "feature/SynData.h"
#include "feature/TrainingGround.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "handling/MessageHandlers.h"
#include "network/NetMsg.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgPublishBoard.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace shellshared;

namespace {

constexpr std::uint32_t TEXT_BOXROW_RENAME_EMPTY = 250353;
constexpr int MSGBOX_BOXROW_NOTICE = 38;

// Ties a closing command to the text that explains it; one handler body in SetPhantlingCommands
// serves the whole table, so a new reason needs just a new row.
struct SFeatureCloseRow {
    std::uint32_t nCmd;
    std::uint32_t idText;
};
// The fusion window closed by the server, each with its red line.
constexpr SFeatureCloseRow kFusionCloseRows[] = {{UICMD_FUSION_CLOSED_3, 160134},
                                                 {UICMD_FUSION_CLOSED_10, 160138},
                                                 {UICMD_FUSION_CLOSED_23, 160348}};

// The windows that show one Phantling, and those that show the list.
constexpr unsigned kHeroPhantlingDlgs[] = {IDD_CDlgStatusHead,       IDD_CDlgPhantlingPower,
                                           IDD_CDlgPetOfficialBoard, IDD_CDlgPetOfficialList,
                                           IDD_CDlgPhantlingMain,    IDD_CDlgGatherBag,
                                           IDD_CDlgExpBall};
// A subset of the windows above: a change of the list reaches these three, and the handler adds
// the host window and the chooser itself.
constexpr unsigned kHeroPhantlingListDlgs[] = {IDD_CDlgStatusHead, IDD_CDlgPhantlingPower,
                                               IDD_CDlgGatherBag};

// A card Phantling's list of cards changes when it leaves.
constexpr std::uint16_t PHANTLING_POSITION_CARD = 101;

// The map refuses placing objects there.
constexpr int MAPFLAG_NO_PLACE = 0x400;
constexpr std::uint32_t TEXT_NO_PLACE_HERE = 160143;
constexpr std::uint32_t TEXT_NO_FREE_CELL = 160144;
// The toolbar's Phantling button after a level-up: its lit and plain frames
// by turns.
constexpr int kPhantlingButtonFlash[] = {3, 0};
// The time each frame stays, so one round of lit and plain takes 600 ms.
constexpr int PHANTLING_BUTTON_FLASH_MS = 300;
constexpr int MAPITEM_PLACE = 2;
constexpr int MAPITEM_PLACE_ACTION = 4;
// The cells around the hero, in the order they are tried.
constexpr POINT kPlaceSteps[] = {{0, 0},  {1, 1},  {-1, -1}, {0, 1}, {1, 0},
                                 {1, -1}, {-1, 1}, {-1, 0},  {0, -1}};

// A cell counts as free when it holds no map item, the map does not block it and no player stands
// on it. The tests stop at the first that fails. The answer holds for the moment of the call, so
// it is worked out anew for each placement.
bool CellIsFree(IGamemap& map, const POINT& cell) {
    if (g_objWorldScene.GetMapItemAt(&cell) != 0)
        return false;
    if (map.IsCellBlocked(cell.x, cell.y))
        return false;
    return g_objPlayerSet.GetPlayerAtCell(cell.x, cell.y, 0) == nullptr;
}

constexpr int NPCDLG_PET_CHOOSE_MARK = 35;

// The cached description of another player's Phantling written into a
// Phantling; false when the cache holds none for the id.
bool FillFromObservedCache(std::uint32_t idPhantling, CPhantling& phantling) {
    // The hero may have no cache at all, which counts the same as a cache without this id.
    const COtherPet* pCache = g_objHero.GetOtherPet();
    const CPhantling* pCached = pCache != nullptr ? pCache->FindPhantling(idPhantling) : nullptr;
    if (pCached == nullptr)
        return false;
    phantling.CopyFrom(*pCached);
    // Set after the copy, so that the Phantling carries the id asked for, whatever id the copied
    // description brought with it. The update handler has to allow for this overwrite.
    phantling.m_id = idPhantling;
    return true;
}

// The same lookup as FillFromObservedCache without the copy, for a caller that must know whether a
// description exists before it touches its Phantling.
bool HasObservedCache(std::uint32_t idPhantling) {
    const COtherPet* pCache = g_objHero.GetOtherPet();
    return pCache != nullptr && pCache->FindPhantling(idPhantling) != nullptr;
}

constexpr std::uint32_t TEXT_APPOINT_REFUSED = 160363;
constexpr std::uint32_t TEXT_PHANTLING_MAIN_MODE = 160334;
constexpr std::uint32_t TEXT_PHANTLING_LEVEL_UP = 160222;

constexpr int CARD_PHANTLING_LEVEL_UP = 50001;
// The herb-gathering Phantling: its backpack grows with its stars.
constexpr std::uint32_t PHANTLING_TYPE_HERB_GATHERER = 201200;
// The division is a whole-number one: a score of 1299 gives 12 stars, and 1300 gives 13.
constexpr std::uint32_t PHANTLING_SCORE_PER_STAR = 100;
constexpr int CARD_BACKPACK_UPGRADE = 50012;

constexpr int PHANTLING_MAIN_MODE_ONE = 1;
constexpr const char* kResumeEffect = "metelev_resume";
constexpr const char* kExpBallEffect = "Eexpball01";
constexpr const char* kExpBallCorner = "EexpballCornerStones01";
constexpr const char* kExpBallRoleEffect = "Eexpball02";

// The role of an own Phantling in view, or null.
CPlayer* OwnPhantlingRole(std::uint32_t idPhantling) {
    // Ownership is tested first, so the id of somebody else's Phantling gives null even when its
    // role is in view. The same id then serves for the role lookup, which gives null when the role
    // is not there.
    if (g_objHero.GetPhantling(idPhantling) == nullptr)
        return nullptr;
    return g_objPlayerSet.GetPlayer(idPhantling, 0);
}

// The upgrade hint of a herb gatherer's backpack: at once when its list is
// known, else once the list asked for now arrives (7000).
void CheckGathererBackpack(std::uint32_t idPhantling) {
    const CPhantling* pPhantling = g_objHero.GetPhantling(idPhantling);
    // Other types end here, so callers may pass the id of whichever Phantling changed without
    // testing its type.
    if (pPhantling == nullptr || pPhantling->m_idType != PHANTLING_TYPE_HERB_GATHERER)
        return;
    CPhantlingBag& bag = g_objHero.GetPhantlingBag();
    // Without the list the upgrade cannot be judged yet. The id is noted before the query goes
    // out, and UICMD_PHANTLING_BAG_RESULT compares it with the id that arrives and finishes the
    // check there.
    if (!bag.IsLoaded(idPhantling)) {
        bag.SetPendingNotice(idPhantling);
        bag.Query(idPhantling);
        return;
    }
    // The stars are handed over as score divided by 100, and the result handler has to work them
    // out the same way, or the hint would depend on whether the list was already loaded.
    if (bag.CanUpgrade(idPhantling, pPhantling->GetScore() / PHANTLING_SCORE_PER_STAR))
        AddHeroCard(CARD_BACKPACK_UPGRADE);
}

} // namespace

// Sends the name typed in the rename window. In a running battle, or when the window holds no
// Phantling, nothing happens; an empty name brings a notice instead of a message. The message goes
// out only if Create could build it.
void COrlentDlg::SendPhantlingRename() {
    if (InRunningBattle())
        return;
    const CDlgPhantlingRename& dlg = m_dlgGameInterface.m_CDlgPhantlingRename;
    if (dlg.GetPhantlingId() == 0)
        return;
    if (dlg.GetName().empty()) {
        AskInBox(MSGBOX_BOXROW_NOTICE, TEXT_BOXROW_RENAME_EMPTY);
        return;
    }
    CMsgName msg;
    if (msg.Create(NAMEACT_PHANTLING, dlg.GetName().c_str(), dlg.GetPhantlingId()))
        msg.Send();
}

// Puts the object noted by UICMD_SHOW_PHANTLING_ELEMENT on a free cell beside or under the hero.
// The free cells among the nine candidates are collected first and one of them is drawn at random,
// so repeated placements spread out instead of favouring one side. The method only asks the server
// to place the object; it changes nothing on the map itself.
void COrlentDlg::PlaceNearHero() {
    IGamemap* pMap = g_objHero.GetGameMap();
    if (pMap == nullptr)
        return;
    // The map type is a set of bits, so one bit is tested and the others do not matter.
    if ((pMap->GetMapType() & MAPFLAG_NO_PLACE) != 0) {
        RedHint(TEXT_NO_PLACE_HERE);
        return;
    }
    POINT hero{0, 0};
    g_objHero.GetCellPos(&hero);
    std::vector<POINT> free;
    // Each candidate is tested, without a stop at the first free one, because the draw below needs
    // the full choice. With the hero at (50, 60), the step (1, -1) gives the cell (51, 59).
    for (const POINT& step : kPlaceSteps) {
        const POINT cell{hero.x + step.x, hero.y + step.y};
        if (CellIsFree(*pMap, cell))
            free.push_back(cell);
    }
    // This test must stay ahead of the draw: with an empty list the upper bound below would be -1.
    if (free.empty()) {
        RedHint(TEXT_NO_FREE_CELL);
        return;
    }
    // With three free cells the bounds are 0 and 2, the valid indices of the list; with one free
    // cell both are 0.
    const POINT& cell =
        free[static_cast<std::size_t>(RandomBetween(0, static_cast<int>(free.size()) - 1))];
    // The object's id is the one the five-elements window held after its last opening, not an
    // argument of this command.
    CMsgMapItem msg;
    if (msg.Create(m_idElementObject, MAPITEM_PLACE, cell.x, cell.y, MAPITEM_PLACE_ACTION))
        msg.Send();
}

namespace {

// The number of steps tried before the last cell is taken as it is.
constexpr int SUMMON_BACK_STEPS = 3;
constexpr int SUMMON_EFFECT_STARTED = 2;
constexpr int SUMMON_SOUND_VOLUME = 100;

// The summon record of the companion a role called; null for a role out of
// view or without a record.
const CRoleRecord* SummonRecordOf(OBJID idRole, CPlayer*& pRole) {
    namespace L = SummonEffectLayout;
    // The role is stored before the tests, so the caller's pointer may be set although the result
    // is null. Callers have to test the record; a record that is not null guarantees a role that
    // is not null.
    pRole = g_objPlayerSet.GetPlayer(idRole, TRUE);
    IRoleDataEx* pData = RoleDataExQuery();
    // Companion type 0 means that the role has no companion, so there is no key to look up. The
    // type, not the role's id, selects the record.
    if (pRole == nullptr || pData == nullptr || pRole->GetCompanionType() == 0)
        return nullptr;
    return pData->NeedRecord(L::TABLE, pRole->GetCompanionType(), "summoneffect", "summon");
}

// UI 1365: the record's map effect and sound on the first free cell behind
// the role (at most three steps back), and the role's summon values.
void PlaceRoleSummonEffect(OBJID idRole) {
    namespace L = SummonEffectLayout;
    // Filled by SummonRecordOf and usable once the record has been found.
    CPlayer* pRole = nullptr;
    const CRoleRecord* pRec = SummonRecordOf(idRole, pRole);
    if (pRec == nullptr)
        return;
    IGamemap* pMap = pRole->GetGameMap();
    POINT cell{};
    // Steps back one cell at a time and stops at the first with an empty mask. If step 1 is taken
    // and step 2 is free, the cell of step 2 is kept; if all three are taken, the cell of step 3
    // is used all the same. Without a map the loop ends after step 1, and the effect is left out
    // below.
    for (int nSteps = 1; nSteps <= SUMMON_BACK_STEPS; ++nSteps) {
        pRole->GetBackPos(&cell.x, &cell.y, nSteps);
        if (pMap == nullptr || pMap->GetCellMask(cell.x, cell.y) == 0)
            break;
    }
    const std::string effect = pRec->Text(L::MAP_EFFECT, L::NAME_SIZE);
    // An empty name means that the record has no effect. The sound and the values that follow do
    // not depend on it, nor on the map.
    if (!effect.empty() && pMap != nullptr) {
        POINT world{};
        // Effects are placed in world coordinates, so the cell has to be converted before
        // AddEffect.
        pMap->CellToWorld(cell.x, cell.y, &world.x, &world.y);
        pMap->AddEffect(&world, effect.c_str(), TRUE, -1);
        ShellTrace("summon effect %s behind %s at (%ld, %ld)", effect.c_str(), pRole->GetName(),
                   static_cast<long>(cell.x), static_cast<long>(cell.y));
    }
    const std::string sound = pRec->Text(L::SOUND, L::NAME_SIZE);
    if (!sound.empty())
        RoleDataQuery()->PlaySound(sound.c_str(), 0, SUMMON_SOUND_VOLUME, 1);
    // Done last and in each case where a record exists, even if it names neither effect nor sound.
    pRole->SetSummonValues(pRec->I32(L::VALUE_A), pRec->I32(L::VALUE_B));
}

// UI 1366: the record's effect on the role's companion.
void StartCompanionSummonEffect(OBJID idRole) {
    namespace L = SummonEffectLayout;
    CPlayer* pRole = nullptr;
    const CRoleRecord* pRec = SummonRecordOf(idRole, pRole);
    // The role may be dereferenced here because a record was found; without one the companion
    // stays null and the next test ends the call.
    CPlayer* pCompanion = pRec != nullptr ? pRole->GetCompanion() : nullptr;
    if (pCompanion == nullptr)
        return;
    const std::string effect = pRec->Text(L::COMPANION_EFFECT, L::NAME_SIZE);
    if (!effect.empty())
        pCompanion->AddEffect(effect.c_str());
    // The start is noted with the current tick count even when the effect's name is empty and
    // nothing was added above.
    pCompanion->SetSummonEffect(SUMMON_EFFECT_STARTED, GetTickCount(), effect);
    // A 0 in the record leaves the companion's value as it was.
    if (const int nValue = pRec->I32(L::COMPANION_VALUE); nValue != 0)
        pCompanion->SetSummonCompanionValue(nValue);
}

} // namespace

// Binds the Phantling commands to their handlers. A command carries one int: often a Phantling id,
// cast back to unsigned; for the observing commands the key of a stored pair; and for several
// nothing of use. Ids are looked up anew in each handler, because a Phantling may have left the
// hero's list by the time its command runs.
void COrlentDlg::SetPhantlingCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    SetCommand(UICMD_ROLE_SUMMON_EFFECT_PLACE,
               [](int nRole) { PlaceRoleSummonEffect(static_cast<OBJID>(nRole)); });
    SetCommand(UICMD_ROLE_SUMMON_EFFECT_COMPANION,
               [](int nRole) { StartCompanionSummonEffect(static_cast<OBJID>(nRole)); });
    // The text id is copied into the handler, so each of the three commands keeps its own line.
    for (const SFeatureCloseRow& row : kFusionCloseRows)
        SetCommand(row.nCmd, [this, idText = row.idText](int) {
            ShowGameWindow(IDD_CDlgPetFusion, false);
            g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND,
                                    CHAT_COLOUR_RED);
        });
    // The answer closes the question, and the appointment window only when
    // it still shows the Phantling answered about.
    auto closeAppoint = [&ui](std::uint32_t idPhantling) {
        if (CMyYvDialog* pAsk = ui.GetWindow(IDD_CDlgPetAppointAsk))
            pAsk->ShowDialog(0);
        if (ui.m_CDlgPetAppoint.GetPhantlingId() == idPhantling)
            ui.m_CDlgPetAppoint.ShowDialog(0);
    };
    SetCommand(UICMD_SHOW_PHANTLING_ELEMENT, [this](int nId) {
        // The window keeps only the id of an opening it could show.
        m_dlgGameInterface.m_CDlgPhantlingElement.Open(static_cast<std::uint32_t>(nId));
        // Read back from the window instead of taken from the argument, so that PlaceNearHero
        // works with what the window really shows after Open.
        m_idElementObject = m_dlgGameInterface.m_CDlgPhantlingElement.GetPhantlingId();
    });
    SetCommand(UICMD_SHOW_RENAME, [this](int idPhantling) {
        // Before the interface exists there is no window to show, and an id that is not the hero's
        // own opens nothing. The command for forgetting skills keeps the same two conditions.
        if (m_bInterfaceCreated && g_objHero.GetPhantling(static_cast<OBJID>(idPhantling)))
            m_dlgGameInterface.m_CDlgPhantlingRename.ShowFor(
                static_cast<std::uint32_t>(idPhantling));
    });
    SetCommand(UICMD_RENAME_SEND, [this](int) { SendPhantlingRename(); });
    SetCommand(UICMD_SHOW_FORGET_SKILL, [this](int idPhantling) {
        if (m_bInterfaceCreated && g_objHero.GetPhantling(static_cast<OBJID>(idPhantling)))
            m_dlgGameInterface.m_CDlgForgetSkill.ShowFor(static_cast<std::uint32_t>(idPhantling));
    });
    SetCommand(UICMD_STATUS_HEAD_REFRESH, [this](int) {
        for (unsigned nId : {IDD_CDlgStatusHead, IDD_CDlgPhantlingPower})
            if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nId))
                pDlg->Refresh();
    });
    SetCommand(UICMD_ANAGENESIS_FEED_1,
               [this](int) { m_dlgGameInterface.m_CDlgAnagenesis.ConfirmTransformKind1(); });
    SetCommand(UICMD_ANAGENESIS_FEED_2,
               [this](int) { m_dlgGameInterface.m_CDlgAnagenesis.ConfirmTransformKind2(); });
    SetCommand(UICMD_ANAGENESIS_DECLINED_1,
               [this](int) { m_dlgGameInterface.m_CDlgAnagenesis.DeclineTransformKind1(); });
    SetCommand(UICMD_ANAGENESIS_DECLINED_2,
               [this](int) { m_dlgGameInterface.m_CDlgAnagenesis.DeclineTransformKind2(); });
    SetCommand(UICMD_PLACE_NEAR_HERO, [this](int) { PlaceNearHero(); });
    // The fusion and dice handlers post this command with 0, meaning no particular Phantling. The
    // windows are refreshed in either case, and the point reset is handed the id as it came, so it
    // has to cope with 0.
    SetCommand(UICMD_PHANTLING_CHANGED, [&ui](int idPhantling) {
        ui.m_CDlgPhantlingHost.RefreshIfShown();
        RefreshWindows(ui, kHeroPhantlingDlgs);
        ui.m_CDlgPointReset.OnPhantlingChanged(static_cast<std::uint32_t>(idPhantling));
    });
    SetCommand(UICMD_PHANTLING_LIST_CHANGED, [&ui](int) {
        ui.m_CDlgPhantlingHost.RefreshIfShown();
        ui.m_CDlgPetChoose.RefreshList();
        RefreshWindows(ui, kHeroPhantlingListDlgs);
    });
    // The hero's marked id is cleared even if the Phantling is no longer in the list, so no id of
    // a departed Phantling stays behind.
    SetCommand(UICMD_PHANTLING_UNMARK, [](int idPhantling) {
        if (CPhantling* p = g_objHero.GetPhantling(static_cast<OBJID>(idPhantling)))
            p->m_bMarked = 0;
        g_objHero.SetMarkedPhantlingId(0);
    });
    SetCommand(UICMD_PHANTLING_MARK, [](int idPhantling) {
        // An unknown id is dropped before anything changes, so the present mark survives it.
        CPhantling* p = g_objHero.GetPhantling(static_cast<OBJID>(idPhantling));
        if (p == nullptr)
            return;
        // Keeps at most one Phantling marked. The old mark has to go before the new one is set:
        // when the same Phantling is marked twice, the reverse order would set its flag and then
        // clear it, while the hero still held its id.
        if (CPhantling* pBefore = g_objHero.GetPhantling(g_objHero.GetMarkedPhantlingId()))
            pBefore->m_bMarked = 0;
        p->m_bMarked = 1;
        g_objHero.SetMarkedPhantlingId(p->GetID());
    });
    SetCommand(UICMD_PET_CHOOSE_OPEN, [this](int nOpen) {
        SwitchNpcWindow(IDD_CDlgPetChoose, NPCDLG_PET_CHOOSE_MARK, nOpen);
    });
    SetCommand(UICMD_ANAGENESIS_REFRESH, [&ui](int) { ui.m_CDlgAnagenesis.Refresh(); });
    // Shows the result and has the transformation window ask for its page again, as the result may
    // have changed what it lists.
    SetCommand(UICMD_ANAGENESIS_RESULT, [this, &ui](int) {
        ShowGameWindow(ui.m_CDlgAnagenesisResult.IDD, true);
        ui.m_CDlgAnagenesisResult.Refresh();
        ui.m_CDlgAnagenesis.QueryPage();
    });
    SetCommand(UICMD_ANAGENESIS_OPEN, [this, &ui](int) {
        ShowGameWindow(ui.m_CDlgAnagenesis.IDD, true);
        ui.m_CDlgAnagenesis.Refresh();
        ui.m_CDlgAnagenesis.QueryPage();
    });
    SetCommand(UICMD_PHANTLING_HOST_UPDATE, [&ui](int idPhantling) {
        ui.m_CDlgPhantlingHost.SetLineupSlot(static_cast<std::uint32_t>(idPhantling));
    });
    // A Phantling that leaves the hero's list but lives on (on the stall,
    // sent away) is kept in the away list.
    SetCommand(UICMD_PHANTLING_REMOVED, [&ui](int idPhantling) {
        const auto id = static_cast<OBJID>(idPhantling);
        // The line-up slot is cleared while the id is still known to the list; after that the
        // Phantling can be taken out.
        ui.m_CDlgPhantlingHost.ClearLineupSlot(id);
        // With false, DelPhantling hands the Phantling over, and its ownership moves on to the
        // away list. An id that is not in the list gives null, and nothing is added.
        if (std::unique_ptr<CPhantling> p = g_objHero.DelPhantling(id, false))
            g_objHero.AddAwayPhantling(std::move(p));
    });
    SetCommand(UICMD_PHANTLING_RELEASED, [&ui](int idPhantling) {
        const auto id = static_cast<OBJID>(idPhantling);
        const CPhantling* p = g_objHero.GetPhantling(id);
        // The position has to be read, and the card list asked for, before DelPhantling below,
        // which ends the life of the object that p points to.
        if (p != nullptr && p->m_usAppointed == PHANTLING_POSITION_CARD)
            g_objHero.RequestCardList();
        ui.m_CDlgPhantlingHost.ClearLineupSlot(id);
        // Unlike UICMD_PHANTLING_REMOVED, this takes nothing back from DelPhantling and keeps no
        // entry in the away list: a released Phantling is gone for good.
        g_objHero.DelPhantling(id, true);
    });
    SetCommand(UICMD_PHANTLING_MAIN_QUERY_A, [&ui](int) {
        ui.m_CDlgPhantlingMain.OnPlaceAccepted();
        RefreshWindows(ui, {IDD_CDlgStatusHead, IDD_CDlgPhantlingPower});
    });
    SetCommand(UICMD_PHANTLING_MAIN_QUERY_B, [&ui](int) {
        ui.m_CDlgPhantlingMain.ResetOperate();
        RefreshWindows(ui, {IDD_CDlgStatusHead, IDD_CDlgPhantlingPower});
    });
    SetCommand(UICMD_LINEUP_EDIT_SLOT, [this](int idPhantling) {
        m_dlgGameInterface.m_CDlgPhantlingHost.SetEditLineupSlot(
            static_cast<std::uint32_t>(idPhantling));
    });
    // The argument is the used item's id, which the list does not need.
    SetCommand(UICMD_PET_ANIMA_OPEN_0,
               [this](int) { m_dlgGameInterface.m_CDlgPetAnima.Open(CDlgPetAnima::MODE_SIGN); });
    SetCommand(UICMD_PET_ANIMA_OPEN_1,
               [this](int) { m_dlgGameInterface.m_CDlgPetAnima.Open(CDlgPetAnima::MODE_UNCHAIN); });
    // The cages, the portraits and the line-up are refreshed together, so that none of them goes
    // on showing a catch that has left or misses a new one.
    SetCommand(UICMD_CAGE_CHANGED, [this](int) {
        m_dlgGameInterface.m_CDlgCageSmall.Refresh();
        m_dlgGameInterface.m_CDlgCageLarge.Refresh();
        m_dlgGameInterface.m_CDlgStatusHead.Refresh();
        m_dlgGameInterface.m_CDlgPhantlingLineup.Refresh();
        m_dlgGameInterface.m_CDlgPhantlingHost.RefreshIfShown();
    });
    SetCommand(UICMD_TOP_PETS, [](int) { g_objHero.UpdateTopPets(); });
    // The catch goes into the cage; one that may be transformed at once
    // asks whether to.
    SetCommand(UICMD_CAGE_COMMIT, [this](int) {
        CCaptureCage& cage = g_objHero.GetCaptureCage();
        SCageRecord entry;
        // The pending catch is copied before it is committed, because its flags and id are needed
        // afterwards, when it is no longer the pending one.
        cage.GetPending(entry);
        // A commit that fails ends the handler: the cages have not changed, and no question about
        // a transformation may follow.
        if (!cage.CommitPending())
            return;
        m_dlgGameInterface.m_CDlgCageSmall.Refresh();
        m_dlgGameInterface.m_CDlgCageLarge.Refresh();
        if (m_dlgGameInterface.m_CDlgCageSmall.IsWindowVisible())
            ShellTrace("cage %u shows %d catches", CDlgCageSmall::IDD,
                       m_dlgGameInterface.m_CDlgCageSmall.GetShownSlots());
        // One bit of the value is tested, so further flags may be set without affecting the
        // question. The id is given to the window before it is shown.
        if ((entry.dwValue2 & CAGE_CATCH_TRANSFORM) != 0) {
            m_dlgGameInterface.m_CDlgPetTransformAsk.SetPetId(entry.id);
            m_dlgGameInterface.m_CDlgPetTransformAsk.ShowDialog(5);
        }
    });
    // A description arrived for the cache ({Phantling id, time}): the first
    // observed Phantling takes it while the host observes.
    SetCommand(UICMD_OBSERVE_PHANTLING_UPDATE, [&ui](int nKey) {
        CDlgPhantlingHost& host = ui.m_CDlgPhantlingHost;
        // Both conditions are needed: a host that is not observing, or that shows another list,
        // must not have its content replaced by a description that arrives late.
        if (!host.IsObserveMode() || !host.ShowsObservedList())
            return;
        std::uint32_t idPhantling = 0, dwTime = 0;
        // A command has room for one int, so the id and the time are stored apart and the argument
        // is just the key to them. Without a pair under the key there is nothing to do.
        if (!TakeUiCmdPair(nKey, idPhantling, dwTime))
            return;
        CPhantling* pFirst = g_objHero.GetObservedPhantlingByIndex(0);
        if (pFirst == nullptr || !HasObservedCache(idPhantling))
            return;
        // A description for a different Phantling is ignored: if 7 is observed and 9 arrives,
        // nothing changes. An id of 0 is let through and updates the first observed one.
        if (idPhantling != 0 && pFirst->m_id != idPhantling)
            return;
        // Kept because the fill writes the id it was called with into the Phantling. For a
        // description under id 0 that would replace the observed id with 0, so the old one is put
        // back after the fill.
        const std::uint32_t idFirst = pFirst->m_id;
        if (!FillFromObservedCache(idPhantling, *pFirst))
            return;
        pFirst->m_id = idFirst;
        // The old line-up is emptied, the slot filled and the Phantling selected before the window
        // is shown, so that it opens with the new content.
        host.ClearEditLineup();
        host.SetEditLineupSlot(idFirst);
        host.SelectPhantling(idFirst);
        host.ShowDialog(5);
    });
    // A page or a chat link asks to look at one ({Phantling id, time}): it
    // becomes the only observed Phantling.
    SetCommand(UICMD_OBSERVE_PHANTLING, [this, &ui](int nKey) {
        CDlgPhantlingHost& host = ui.m_CDlgPhantlingHost;
        // Both windows are taken down before the pair is read, so they stay closed when the key or
        // the cache yields nothing.
        m_dlgEquipView.ShowDialog(false);
        host.ShowDialog(0);
        std::uint32_t idPhantling = 0, dwTime = 0;
        if (!TakeUiCmdPair(nKey, idPhantling, dwTime))
            return;
        // The earlier observed Phantlings go before the new one is known to be available. If the
        // cache has none, the list stays empty and the host stays hidden.
        g_objHero.ClearObservedPhantlings(1);
        host.SetObserveFlags(true, true, false);
        // The nothrow form gives null instead of an exception, and the test below looks at that
        // before the pointer is dereferenced for the fill.
        auto pCopy = std::unique_ptr<CPhantling>(new (std::nothrow) CPhantling);
        if (!pCopy || !FillFromObservedCache(idPhantling, *pCopy)) {
            LogMsg("Observed Phantling %u: not in the cache.", static_cast<unsigned>(idPhantling));
            return;
        }
        // Read before the move, since pCopy is null afterwards. With id 0 the Phantling joins the
        // observed list, but it is neither selected nor shown.
        const std::uint32_t idCopy = pCopy->m_id;
        g_objHero.AddObservedPhantling(std::move(pCopy));
        if (idCopy == 0)
            return;
        host.ClearEditLineup();
        host.SetEditLineupSlot(idCopy);
        host.SelectPhantling(idCopy);
        host.ShowDialog(5);
    });
    // The server agreed: the fusion window waits for its effect to end.
    SetCommand(UICMD_FUSION_RESULT, [&ui](int nPhantling) {
        // A fusion that succeeded alters the hero's Phantlings, so the windows showing them are
        // told as well. The refusal below passes on just its 0.
        PostMainDlgCmd(UICMD_PHANTLING_CHANGED, 0);
        ui.m_CDlgPetFusion.OnFusionReply(1, static_cast<std::uint32_t>(nPhantling));
    });
    SetCommand(UICMD_FUSION_RESULT0, [&ui](int nPhantling) {
        ui.m_CDlgPetFusion.OnFusionReply(0, static_cast<std::uint32_t>(nPhantling));
    });
    SetCommand(UICMD_PHANTLING_LEVEL_CARD, [&ui](int nPhantling) {
        const std::uint32_t id = static_cast<std::uint32_t>(nPhantling);
        const CPhantling* pPhantling = g_objHero.GetPhantling(id);
        if (pPhantling == nullptr)
            return;
        // Formatted from the text table's pattern, with the Phantling's name as its one argument.
        char szLine[256];
        SafeFormat(szLine, CHero::DataSetText(TEXT_PHANTLING_LEVEL_UP), pPhantling->GetName());
        g_objChatMsgList.AddMsg(szLine, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
        // A level-up the line-up window did not show: its toolbar button
        // flashes until the window is opened.
        if (!ui.m_CDlgPhantlingMain.IsWindowVisible()) {
            // The flashing belongs to a closed window; with the window open the new level is in
            // view already. The hint, the resumed entry and the card do not depend on this.
            CMyYvEffectButton& button = ui.PhantlingEffectButton();
            // Without clearing, a second level-up would append its frames to those still there,
            // giving 3, 0, 3, 0 and longer with each one.
            button.ClearFrames();
            for (int nFrame : kPhantlingButtonFlash)
                button.AddFrame(nFrame);
            button.SetFrameInterval(PHANTLING_BUTTON_FLASH_MS);
            button.SetPlayMode(2);
        }
        ui.m_CDlgPhantlingMain.AddResumed(id);
        AddHeroCard(CARD_PHANTLING_LEVEL_UP);
    });
    SetCommand(UICMD_PHANTLING_RESUME_EFFECT, [](int nPhantling) {
        if (CPlayer* pRole = OwnPhantlingRole(static_cast<std::uint32_t>(nPhantling)))
            pRole->AddEffect(kResumeEffect);
    });
    for (std::uint32_t nCmd : {UICMD_GROWTH_DICE_SHOW_A, UICMD_GROWTH_DICE_SHOW_B})
        SetCommand(nCmd, [this, &ui](int) {
            // The dice window takes the place of the host window, so the cages and the other
            // Phantling windows are brought up to date along with the switch.
            PostMainDlgCmd(UICMD_PHANTLING_CHANGED, 0);
            ui.m_CDlgCageSmall.Refresh();
            ui.m_CDlgCageLarge.Refresh();
            ShowGameWindow(IDD_CDlgPhantlingHost, false);
            ShowGameWindow(IDD_CDlgPetGrowthDice, true);
        });
    SetCommand(UICMD_PHANTLING_MAIN_MODE, [&ui](int) {
        ui.m_CDlgPhantlingMain.EnableTransformButtons(true);
        ui.m_CDlgPhantlingMain.SetMode(PHANTLING_MAIN_MODE_ONE);
        RedHint(TEXT_PHANTLING_MAIN_MODE);
    });
    // Both commands follow a fusion, so it is the fusion window that gives way to the dice here;
    // the host window is left as it is.
    for (std::uint32_t nCmd :
         {UICMD_GROWTH_DICE_AFTER_FUSION_22, UICMD_GROWTH_DICE_AFTER_FUSION_21})
        SetCommand(nCmd, [this](int) {
            PostMainDlgCmd(UICMD_PHANTLING_CHANGED, 0);
            ShowGameWindow(IDD_CDlgPetFusion, false);
            ShowGameWindow(IDD_CDlgPetGrowthDice, true);
        });
    SetCommand(UICMD_APPOINT_DONE, [&ui, closeAppoint](int nPhantling) {
        for (unsigned nId :
             {IDD_CDlgPetOfficialBoard, IDD_CDlgPetOfficialList, IDD_CDlgPetPosition})
            ui.GetWindow(nId)->Refresh();
        // Runs after the lists have been refreshed; the id lets an appointment window that has
        // moved on to another Phantling stay open.
        closeAppoint(static_cast<std::uint32_t>(nPhantling));
    });
    // A refusal leaves the lists alone and just gives the hint and closes the question.
    SetCommand(UICMD_APPOINT_REFUSED, [closeAppoint](int nPhantling) {
        RedHint(TEXT_APPOINT_REFUSED);
        closeAppoint(static_cast<std::uint32_t>(nPhantling));
    });
    SetCommand(UICMD_PHANTLING_INFO_CHANGED, [&ui](int nPhantling) {
        ui.GetWindow(IDD_CDlgPetOfficialBoard)->Refresh();
        ui.GetWindow(IDD_CDlgPetOfficialList)->Refresh();
        ui.m_CDlgPetAppoint.QueuePhantling(static_cast<std::uint32_t>(nPhantling));
    });
    // An owned Phantling on the card place has the hero ask for the card
    // list; the herb gatherer's backpack is checked as 4050 does.
    SetCommand(UICMD_PHANTLING_CARD_CHECK, [](int nPhantling) {
        const std::uint32_t id = static_cast<std::uint32_t>(nPhantling);
        const CPhantling* pPhantling = g_objHero.GetPhantling(id);
        if (pPhantling == nullptr)
            return;
        // The request concerns the hero's whole card list, so it is made whatever the Phantling's
        // type; the backpack check then sorts out the types itself.
        if (pPhantling->m_usAppointed == CPhantling::POSITION_CARD)
            g_objHero.RequestCardList();
        CheckGathererBackpack(id);
    });
    SetCommand(UICMD_LINEUP_NOTICE_REARM, [&ui](int) { ui.m_CDlgPetAutoAppoint.Rearm(); });
    SetCommand(UICMD_EXP_BALL_EFFECT, [&ui](int nPhantling) {
        const std::uint32_t id = static_cast<std::uint32_t>(nPhantling);
        // The portrait effect and the role effect are for the hero's own Phantlings, so an unknown
        // id stops both.
        if (g_objHero.GetPhantling(id) == nullptr)
            return;
        // The leader's large portrait has its own corner effect.
        ui.m_CDlgPhantlingMain.PlayPortraitEffect(
            id, ui.m_CDlgPhantlingHost.IsLeader(id) ? kExpBallCorner : kExpBallEffect);
        // The Phantling's role may be out of view; then only the portrait plays its effect.
        if (CPlayer* pRole = OwnPhantlingRole(id))
            pRole->AddEffect(kExpBallRoleEffect);
    });
    SetCommand(UICMD_PHANTLING_BAG_CHECK, [](int nPhantling) {
        CheckGathererBackpack(static_cast<std::uint32_t>(nPhantling));
    });
    // The result is not in the argument but in the hero's point-reset data, so it has to be stored
    // there before this command runs. The Phantling's variant reads it from the same place.
    SetCommand(UICMD_POINT_RESET_HERO, [&ui](int) {
        ui.m_CDlgPointReset.OnHeroResetResult(g_objHero.GetPointReset().GetLastResult());
    });
    SetCommand(UICMD_POINT_RESET_PHANTLING, [&ui](int nPhantling) {
        ui.m_CDlgPointReset.OnPhantlingResetResult(static_cast<std::uint32_t>(nPhantling),
                                                   g_objHero.GetPointReset().GetLastResult());
    });
    // The hero's second currency changed: the point-reset window works its
    // cost out anew, and the amount input open for a purchase its maximum.
    SetCommand(UICMD_POINT_RESET_AMOUNT, [&ui](int) {
        ui.m_CDlgPointReset.Refresh();
        if (ui.m_CDlgAmountInput.IsWindowVisible())
            ui.m_CDlgAmountInput.Reopen();
    });
    SetCommand(UICMD_PHANTLING_BAG_RESULT, [&ui](int nPhantling) {
        const std::uint32_t id = static_cast<std::uint32_t>(nPhantling);
        CPhantlingBag& bag = g_objHero.GetPhantlingBag();
        const CPhantling* pPhantling = g_objHero.GetPhantling(id);
        // The test for 0 is needed because 0 is also the value that means no notice is pending;
        // without it, a result for id 0 would match an empty wait. A list that arrives for another
        // Phantling leaves the wait in place.
        if (id != 0 && id == bag.GetPendingNotice() && pPhantling != nullptr) {
            if (bag.CanUpgrade(id, pPhantling->GetScore() / PHANTLING_SCORE_PER_STAR))
                AddHeroCard(CARD_BACKPACK_UPGRADE);
            // Only the wait ends: the list that just arrived stays.
            bag.SetPendingNotice(0);
        }
        // The gathering bag is told of each result, whether or not an upgrade notice was waiting
        // for it.
        ui.m_CDlgGatherBag.OnBackpackChanged(id);
    });
    SetCommand(UICMD_PHANTLING_RANK_BUTTONS,
               [&ui](int) { ui.m_CDlgPhantlingMain.RefreshRankButtons(); });
    SetCommand(UICMD_PHANTLING_RANK_REFRESH, [&ui](int) {
        CMyYvDialog* pRank = ui.GetWindow(IDD_CDlgPhantlingRank);
        // An open ranking is refreshed in place, and a closed one is opened by the same command,
        // so the sender need not know its state.
        if (pRank->IsWindowVisible())
            pRank->Refresh();
        else
            pRank->ShowDialog(5);
    });
}
