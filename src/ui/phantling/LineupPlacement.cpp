/*
 * Runs a line-up change from two presses to the written move. The first press becomes side A, the
 * second side B; after the rules a move or swap request goes to the server, and m_bWaiting holds
 * the animation until OnPlaceAccepted. RunAnimation then calls EndPlacement when the time is up,
 * which writes the new places into the host and the Phantlings. Scripted presses skip the rules
 * and are queued while an animation runs, for Process to start one at a time. Page slides use the
 * same state number and clock, so a slide and a placement exclude each other.
 */
#include "ui/phantling/LineupPlacement.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "role/Hero.h"
#include "role/RideSwordFly.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WindowUtils.h"
#include "ui/phantling/DlgPetFusion.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingMain.h"

#include <algorithm>
#include <cstdio>

namespace {

using Main = CDlgPhantlingMain;

// The main dialog's mouse modes in which an item waits on the cursor: for
// the hero (22) and for a Phantling (23).
constexpr int PLACE_MOUSE_MODE_EAT_ITEM = 22;
constexpr int PLACE_MOUSE_MODE_FEED_ITEM = 23;
constexpr std::uint32_t PLACE_TEXT_MOUNT_FLYING = 251394;
constexpr std::uint32_t PLACE_TEXT_MOUNT_NOT_RIDEABLE = 251265;
constexpr std::uint32_t PLACE_TEXT_MOUNT_WRONG_KIND = 251266;
constexpr std::uint32_t PLACE_TEXT_ADVISOR_ASK_A = 201583;
constexpr std::uint32_t PLACE_TEXT_ADVISOR_ASK_B = 201595;
constexpr std::uint32_t PLACE_TEXT_ADVISOR_REFUSED = 251255;
constexpr std::uint32_t PLACE_TEXT_FEED_HERO_TOO_LOW = 160421;
constexpr std::uint32_t PLACE_TEXT_FEED_TOO_HIGH = 160422;
constexpr std::uint32_t PLACE_TEXT_FEED_IN_FUSION = 160402;
constexpr std::uint32_t PLACE_TEXT_LEVEL_TOO_HIGH = 160349;
constexpr std::uint32_t PLACE_FEED_LEVEL_LOWEST = 19;
constexpr std::uint32_t PLACE_FEED_LEVEL_MARGIN = 3;
// The experience food and what one gives.
constexpr std::uint32_t PLACE_ITEMTYPE_FEED_EXP = 8003030;
constexpr std::uint32_t PLACE_FEED_EXP_AMOUNT = 1800;
constexpr int PLACE_EXPBALL_FEED = 4;
// The leader and deputy places take a Phantling only up to five levels
// above the hero.
constexpr std::uint32_t PLACE_COMMANDER_LEVEL_MARGIN = 5;
// A move carries the Phantling's id and the position code it goes to; a swap carries the ids of
// both Phantlings.
constexpr int PLACE_QUERY_MOVE = 1;
constexpr int PLACE_QUERY_SWAP = 2;

// An advisor rule holds for a Phantling when the role data has a record for
// its type at its star level.
bool PlacePassesAdvisorRule(int idTable, const CPhantling* p) {
    // The whole hundreds of the score form the second half of the key, so a score of 1250 looks up
    // 12. A null Phantling fails every rule.
    return p != nullptr && RoleDataExQuery()->GetRecord(
                               idTable, RoleKey(p->GetType(), p->GetScore() / 100)) != nullptr;
}

// Narrower than the 20-29 range that the remarks and effects use: codes 23 to 29 are outside the
// level limit.
bool PlaceIsCommanderCode(int nCode) {
    return nCode == 10 || (nCode >= 20 && nCode <= 22);
}

// False means that nothing went out. Callers that store the result in m_bWaiting therefore do not
// wait for an answer to a message that was never built.
bool PlaceSendQuery(int nAction, std::uint32_t dwValue, std::uint32_t dwValue2) {
    CMsgPhantlingQuery msg;
    if (!msg.Create(nAction, dwValue, dwValue2)) {
        LogMsg("Phantling line-up: the placement %d of %u could not be built.", nAction,
               static_cast<unsigned>(dwValue));
        return false;
    }
    msg.Send();
    return true;
}

// The kind of place a position code is, as the remarks know them.
std::uint32_t PlaceRemarkKindOf(int nCode) {
    if (nCode == 10)
        return 4;
    if (nCode >= 20 && nCode <= 29)
        return 5;
    // The three follower groups become 1, 2 and 3: code 50 gives 50 / 10 - 3 = 2.
    if (nCode == 40 || nCode == 50 || nCode == 60)
        return static_cast<std::uint32_t>(nCode / 10 - 3);
    return 0;
}

// The portrait that shows the Phantling now, 0 when none on this page does.
unsigned PlaceCtrlShowing(const CDlgPhantlingMain& wnd, std::uint32_t id) {
    // The first match wins, so the order counts: a Phantling shown both in the leader's or the
    // mount's portrait and in a cell is reported at the former.
    for (unsigned nCtrl : {Main::IDC_LEADER, Main::IDC_MOUNT})
        if (wnd.GetPhantlingOfCtrl(nCtrl) == id)
            return nCtrl;
    for (const auto* pTable :
         {&Main::kCellPortraitIds, &Main::kRow1Ids, &Main::kRow2Ids, &Main::kRow3Ids})
        for (unsigned nCtrl : *pTable)
            if (wnd.GetPhantlingOfCtrl(nCtrl) == id)
                return nCtrl;
    for (unsigned nCtrl : Main::kDeputyIds)
        if (wnd.GetPhantlingOfCtrl(nCtrl) == id)
            return nCtrl;
    for (unsigned nCtrl : Main::kAdvisorIds)
        if (wnd.GetPhantlingOfCtrl(nCtrl) == id)
            return nCtrl;
    return 0;
}

} // namespace

// Takes one press on a portrait: the first picks side A, the second checks the rules and completes
// the placement. An nConfirm of 0 leaves out the advisor rules, which OnPlaceConfirm needs because
// their question has already been answered.
void CLineupPlacement::PlaceClick(unsigned nCtrlId, const char* pszBackground,
                                  std::uint32_t idPhantling, int nSlot, int nConfirm) {
    if (m_wnd.m_pHost == nullptr)
        return;
    if (m_bScriptedPress) {
        ScriptedPlaceClick(nCtrlId, pszBackground, idPhantling, nSlot);
        return;
    }
    // An empty portrait is no use as a first press, but it may be the second, which turns the
    // placement into a move into that place.
    if (m_wnd.IsObserving() || (!m_bPicked && idPhantling == 0))
        return;
    if (!m_bPicked) {
        if (m_bWaiting || IsAnimating())
            return;
        const IUiMainDlg* pMain = UiMainDlg();
        // Without a main dialog the mode counts as 1, which is neither of the two item modes, so
        // the press is an ordinary pick.
        const int nMouse = pMain != nullptr ? const_cast<IUiMainDlg*>(pMain)->GetMouseMode() : 1;
        // With an item waiting on the cursor the press feeds the Phantling and picks nothing.
        if (nMouse == PLACE_MOUSE_MODE_EAT_ITEM || nMouse == PLACE_MOUSE_MODE_FEED_ITEM) {
            FeedExperience(idPhantling);
            return;
        }
        PickSideA(nCtrlId, pszBackground, idPhantling, nSlot);
        // The pick stands even if the hero has no such Phantling; only the drag and the menu are
        // left out.
        if (g_objHero.GetPhantling(idPhantling) == nullptr)
            return;
        PostMainDlgCmd(UICMD_DRAG_BEGIN, Main::DRAG_SOURCE);
        if (m_wnd.m_pHost->IsOperateMenuBlocked())
            return;
        m_wnd.m_pHost->ShowOperateMenu(idPhantling);
        return;
    }
    // A refusal here leaves side A picked, so the next press is again taken as a second one.
    if (!PassesMountRules(nCtrlId, idPhantling))
        return;
    if (nConfirm != 0 && !IsAnimating() &&
        !PassesAdvisorRules(nCtrlId, pszBackground, idPhantling, nSlot))
        return;
    CompletePlacement(nCtrlId, pszBackground, idPhantling, nSlot);
}

void CLineupPlacement::PickSideA(unsigned nCtrlId, const char* pszBackground, std::uint32_t id,
                                 int nSlot) {
    // The background may come in as null, which a std::string cannot be assigned from, so it is
    // kept as an empty string.
    m_bPicked = true;
    m_nCtrlA = nCtrlId;
    m_nSlotA = nSlot;
    m_idSideA = id;
    m_strBackgroundA = pszBackground != nullptr ? pszBackground : "";
}

// Pairs scripted presses by m_bPicked. While an animation runs, the first press appends a
// half-filled request and the second fills in its target; otherwise the pair goes straight to
// sides A and B and is sent at once.
void CLineupPlacement::ScriptedPlaceClick(unsigned nCtrlId, const char* pszBackground,
                                          std::uint32_t id, int nSlot) {
    const std::string strBackground = pszBackground != nullptr ? pszBackground : "";
    if (IsAnimating()) {
        if (!m_bPicked) {
            auto pRequest = std::make_unique<SPlaceRequest>();
            pRequest->nCtrlSource = nCtrlId;
            pRequest->nSlotSource = nSlot;
            pRequest->idSource = id;
            pRequest->strSourceBackground = strBackground;
            m_vecQueue.push_back(std::move(pRequest));
            m_bPicked = true;
            return;
        }
        // A pick made before the animation began has no queued request to fill in, so this press
        // is dropped.
        if (m_vecQueue.empty())
            return;
        SPlaceRequest& last = *m_vecQueue.back();
        last.nCtrlTarget = nCtrlId;
        last.nSlotTarget = nSlot;
        last.idTarget = id;
        last.strTargetBackground = strBackground;
        // A state other than 0 marks the request as complete; Process drops those still at 0.
        last.nAnimState = Main::ANIM_NOW;
        m_bPicked = false;
        return;
    }
    if (!m_bPicked) {
        PickSideA(nCtrlId, pszBackground, id, nSlot);
        return;
    }
    m_nCtrlB = nCtrlId;
    m_nSlotB = nSlot;
    m_idSideB = id;
    m_strBackgroundB = strBackground;
    m_nAnimState = Main::ANIM_NOW;
    m_bPicked = false;
    // The change shows once the server took it; nothing waits for a record
    // that never went out.
    m_bWaiting = SendScriptedPlacement();
    if (!m_bWaiting)
        m_nAnimState = 0;
}

// Starts at most one queued placement per call, and only when the previous one is neither waiting
// nor on screen, since there is a single pair of sides.
void CLineupPlacement::Process() {
    if (IsAnimating() || m_bWaiting || m_vecQueue.empty())
        return;
    // Taken out of the queue before any check, so that a dropped request cannot come up again on
    // the next call.
    std::unique_ptr<SPlaceRequest> pRequest = std::move(m_vecQueue.front());
    m_vecQueue.erase(m_vecQueue.begin());
    // A first press whose second never came has no place to go.
    if (pRequest->nAnimState == 0 || pRequest->nCtrlTarget == 0) {
        LogMsg("Phantling line-up: a queued placement of %u without a target is dropped.",
               static_cast<unsigned>(pRequest->idSource));
        // While other requests are queued, m_bPicked may belong to one of them, so it is cleared
        // only with the last.
        if (m_vecQueue.empty())
            m_bPicked = false;
        return;
    }
    m_nCtrlA = pRequest->nCtrlSource;
    m_nSlotA = pRequest->nSlotSource;
    m_idSideA = pRequest->idSource;
    m_strBackgroundA = pRequest->strSourceBackground;
    m_nCtrlB = pRequest->nCtrlTarget;
    m_nSlotB = pRequest->nSlotTarget;
    m_idSideB = pRequest->idTarget;
    m_strBackgroundB = pRequest->strTargetBackground;
    m_nAnimState = pRequest->nAnimState;
    // The presses were queued while an earlier move was still on screen:
    // that move has since been written, so a Phantling may stand in another
    // place than the portrait pressed. The side follows its Phantling, or
    // the move would empty the place of the one that took its old place.
    auto follow = [this](unsigned& nCtrl, int& nSlot, std::uint32_t id) {
        // An empty side has nothing to follow, and one that still stands at its control needs no
        // change.
        if (id == 0 || m_wnd.GetPhantlingOfCtrl(nCtrl) == id)
            return;
        const unsigned nNow = PlaceCtrlShowing(m_wnd, id);
        if (nNow == 0)
            return;
        nCtrl = nNow;
        const auto* pCells = &Main::kCellPortraitIds;
        if (const auto it = std::find(pCells->begin(), pCells->end(), nNow); it != pCells->end())
            nSlot = static_cast<int>(it - pCells->begin());
    };
    follow(m_nCtrlA, m_nSlotA, m_idSideA);
    follow(m_nCtrlB, m_nSlotB, m_idSideB);
    // Queued changes run at once: the server's answer corrects them.
    SendScriptedPlacement();
    // The state copied from the request is ANIM_NOW, so the next RunAnimation writes the places
    // without looking at the time passed.
    m_dwAnimStart = timeGetTime();
}

// Checks the Phantling that would end up as the mount and shows the reason in the chat if it may
// not. Placements that do not touch the mount's place pass at once.
bool CLineupPlacement::PassesMountRules(unsigned nCtrlId, std::uint32_t id) {
    std::uint32_t idRider = 0;
    // If side A is the mount's place, the second Phantling is the one to be ridden. If the second
    // press hit the mount's place, or the fourth cell on the commander page, it is side A.
    if (m_nCtrlA == Main::IDC_MOUNT)
        idRider = id;
    else if (nCtrlId == Main::IDC_MOUNT ||
             (m_wnd.m_nPage == Main::PAGE_COMMANDER && nCtrlId == Main::kCellPortraitIds[3]))
        idRider = m_idSideA;
    else
        return true;
    const CPhantling* pRider = g_objHero.GetPhantling(idRider);
    std::uint32_t idRefusal = 0;
    // The first reason that applies is the one shown. Flying refuses whichever Phantling is meant,
    // and the map is asked only if the Phantling can be ridden at all.
    if (const CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
        pFly != nullptr && pFly->IsFlying())
        idRefusal = PLACE_TEXT_MOUNT_FLYING;
    else if (pRider != nullptr && pRider->GetMountValue() == 0)
        idRefusal = PLACE_TEXT_MOUNT_NOT_RIDEABLE;
    else if (IGamemap* pMap = QueryDefaultGamemap(); pMap != nullptr) {
        const POINT cell{g_objHero.GetSyncX(), g_objHero.GetSyncY()};
        // On restricted ground the low byte of the type series must not be 0: a series of 0x0201
        // passes, 0x0200 is refused.
        if (pMap->IsRidingRestricted(&cell) != 0 &&
            (pRider == nullptr || (pRider->GetTypeSeries() & 0xff) == 0))
            idRefusal = PLACE_TEXT_MOUNT_WRONG_KIND;
    }
    if (idRefusal == 0)
        return true;
    g_objChatMsgList.AddMsg(uibase::Str(idRefusal), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
    return false;
}

// Returns true when the placement must stop here, either because a question is now open or because
// the Phantling was refused, and false when it may go on. PassesAdvisorRules therefore negates the
// result. idNew is the Phantling that would become an advisor, idOther the one on the other side.
bool CLineupPlacement::AskAdvisorSwap(std::uint32_t idNew, std::uint32_t idOther, unsigned nCtrlId,
                                      const char* pszBackground, int nSlot, bool bRestore) {
    const CPhantling* pNew = g_objHero.GetPhantling(idNew);
    bool bAnyRule = false;
    // Rule A is tried before rule B, and at most one question is opened.
    for (const auto& rule : {std::pair{ROLETABLE_ADVISOR_RULE_A, Main::MSGBOX_ADVISOR_A},
                             std::pair{ROLETABLE_ADVISOR_RULE_B, Main::MSGBOX_ADVISOR_B}}) {
        if (!PlacePassesAdvisorRule(rule.first, pNew))
            continue;
        bAnyRule = true;
        // The first advisor of the same rule must give way unless it is one
        // of the two the presses name; then this rule asks nothing and the
        // other one is tried.
        std::size_t nGiver = SPhantlingLineup::ADVISOR_AMOUNT;
        for (std::size_t i = 0; i < SPhantlingLineup::ADVISOR_AMOUNT; ++i) {
            const std::uint32_t idAdvisor = m_wnd.m_pHost->GetAdvisors()[i];
            // Empty advisor places are skipped; the search ends at the first advisor the rule
            // holds for.
            if (idAdvisor != 0 &&
                PlacePassesAdvisorRule(rule.first, g_objHero.GetPhantling(idAdvisor))) {
                nGiver = i;
                break;
            }
        }
        // No advisor takes up this rule yet, so nobody has to give way for it.
        if (nGiver == SPhantlingLineup::ADVISOR_AMOUNT)
            continue;
        const std::uint32_t idAdvisor = m_wnd.m_pHost->GetAdvisors()[nGiver];
        if (idAdvisor == idNew || idAdvisor == idOther)
            continue;
        // With bRestore the newcomer was the second press and side A is the advisor. The newcomer
        // is made side A, because OnPlaceConfirm plays a second press on the place of the advisor
        // that gives way. The old side A is saved for KeepPendingPlaceA to put back.
        if (bRestore) {
            m_nSavedCtrlA = m_nCtrlA;
            m_nSavedSlotA = m_nSlotA;
            m_idSavedA = m_idSideA;
            m_strSavedBackgroundA = m_strBackgroundA;
            PickSideA(nCtrlId, pszBackground, idNew, nSlot);
            m_nKeptSlot = m_nSavedSlotA;
            m_strKeptBackground = m_strSavedBackgroundA;
        } else {
            m_nKeptSlot = nSlot;
            m_strKeptBackground = pszBackground != nullptr ? pszBackground : "";
        }
        // These members are the second press that OnPlaceConfirm will play: the control and id of
        // the advisor that gives way.
        m_nKeptCtrl = Main::kAdvisorIds[nGiver];
        m_idKept = idAdvisor;
        m_bKeptRestore = bRestore;
        ShowMainMsgBox(rule.second, uibase::Str(rule.second == Main::MSGBOX_ADVISOR_A
                                                    ? PLACE_TEXT_ADVISOR_ASK_A
                                                    : PLACE_TEXT_ADVISOR_ASK_B));
        PostMainDlgCmd(UICMD_DRAG_RESET, 0);
        return true;
    }
    // At least one rule holds and nobody has to give way, so the placement goes on without a
    // question. If neither rule holds, the Phantling cannot be an advisor and the text says so.
    if (bAnyRule)
        return false;
    ShowSystemTextById(PLACE_TEXT_ADVISOR_REFUSED);
    return true;
}

// Only a placement that brings a new Phantling among the advisors is checked; an exchange between
// two advisor places changes nobody's standing and passes.
bool CLineupPlacement::PassesAdvisorRules(unsigned nCtrlId, const char* pszBackground,
                                          std::uint32_t id, int nSlot) {
    const bool bToAdvisor = IndexIn(Main::kAdvisorIds, nCtrlId) >= 0;
    const bool bFromAdvisor = IndexIn(Main::kAdvisorIds, m_nCtrlA) >= 0;
    // Here side A is the newcomer; in the next case it is the Phantling pressed second, which is
    // why the two ids change places and the pick must be restorable.
    if (bToAdvisor && !bFromAdvisor && g_objHero.GetPhantling(m_idSideA) != nullptr)
        return !AskAdvisorSwap(m_idSideA, id, nCtrlId, pszBackground, nSlot, false);
    if (bFromAdvisor && !bToAdvisor && g_objHero.GetPhantling(id) != nullptr)
        return !AskAdvisorSwap(id, m_idSideA, nCtrlId, pszBackground, nSlot, true);
    return true;
}

void CLineupPlacement::OnPlaceConfirm() {
    // The picked Phantling takes the place of the advisor that gives way.
    const std::string strBackground = m_strKeptBackground;
    // Counts as a second press only while m_bPicked is still set. The mount rules run again, but
    // the 0 keeps the advisor question from being asked a second time.
    PlaceClick(m_nKeptCtrl, strBackground.c_str(), m_idKept, m_nKeptSlot, 0);
}

void CLineupPlacement::KeepPendingPlaceA() {
    // Without bRestore side A was never replaced, so there is nothing to put back.
    if (!m_bKeptRestore)
        return;
    PickSideA(m_nSavedCtrlA, m_strSavedBackgroundA.c_str(), m_idSavedA, m_nSavedSlotA);
}

void CLineupPlacement::KeepPendingPlaceB() {
    KeepPendingPlaceA();
}

// Gives the item on the cursor to the pressed Phantling. The level and fusion limits apply only in
// the feeding mode (23); the hero's item mode (22) goes straight to the item.
void CLineupPlacement::FeedExperience(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    const IUiMainDlg* pMain = UiMainDlg();
    if (p == nullptr || pMain == nullptr)
        return;
    if (const_cast<IUiMainDlg*>(pMain)->GetMouseMode() == PLACE_MOUSE_MODE_FEED_ITEM) {
        // The hero must be at least level 20 to feed: 19 is still refused.
        if (g_objHero.GetLevel() <= PLACE_FEED_LEVEL_LOWEST) {
            ShowSystemTextById(PLACE_TEXT_FEED_HERO_TOO_LOW);
            return;
        }
        // With a hero of level 50, a Phantling of level 52 may still be fed and one of level 53
        // may not.
        if (p->GetLevel() >= g_objHero.GetLevel() + PLACE_FEED_LEVEL_MARGIN) {
            m_wnd.AddBubbleText(idPhantling, uibase::Str(PLACE_TEXT_FEED_TOO_HIGH));
            return;
        }
        if (m_wnd.m_pFusion != nullptr && m_wnd.m_pFusion->IsWindowVisible() &&
            m_wnd.m_pFusion->IsChosen(idPhantling)) {
            ShowSystemTextById(PLACE_TEXT_FEED_IN_FUSION);
            return;
        }
    }
    const CItem* pItem = g_objHero.FindBagItem(g_objHero.GetCursorItem());
    if (pItem == nullptr)
        return;
    // The experience food counts with its fixed amount, a crystal with what it has stored.
    std::uint32_t dwAmount = 0;
    if (pItem->GetType() == PLACE_ITEMTYPE_FEED_EXP)
        dwAmount = PLACE_FEED_EXP_AMOUNT;
    else if (pItem->IsExpCrystal())
        dwAmount = pItem->GetStoredExp();
    CMsgExpBall msg;
    if (msg.Create(idPhantling, PLACE_EXPBALL_FEED, dwAmount))
        msg.Send();
    else
        LogMsg("Phantling line-up: the feeding of %u could not be built.",
               static_cast<unsigned>(idPhantling));
    // The cursor is cleared even if the message could not be built, so one press ends the feeding
    // mode in either case.
    g_objHero.SetCursorItem(0);
    const_cast<IUiMainDlg*>(pMain)->ResetMouseMode();
}

// Turns the second press into side B and starts the placement. The order matters: the sides and
// the state must be set before RequestPlacement, which reads the sides and may reset the state on
// a refusal.
void CLineupPlacement::CompletePlacement(unsigned nCtrlId, const char* pszBackground,
                                         std::uint32_t id, int nSlot) {
    if (IsAnimating() || m_bWaiting)
        return;
    // Pressing the picked portrait again, or pairing two empty sides, is taken as a wish to drop
    // the pick.
    if (nCtrlId == m_nCtrlA || (m_idSideA == 0 && id == 0)) {
        CancelOperate();
        PostMainDlgCmd(UICMD_DRAG_END, 0);
        m_wnd.HideOperateMenu();
        m_wnd.ClearBubbles();
        return;
    }
    m_nCtrlB = nCtrlId;
    m_nSlotB = nSlot;
    m_idSideB = id;
    m_strBackgroundB = pszBackground != nullptr ? pszBackground : "";
    // Exactly one empty side makes a move, two filled ones a swap. Ids 7 and 0 compare as false !=
    // true and give ANIM_MOVE; two empty sides have already left above.
    m_nAnimState = (m_idSideA == 0) != (m_idSideB == 0) ? Main::ANIM_MOVE : Main::ANIM_SWAP;
    m_bPicked = false;
    // In a swap the grid cells of both Phantlings lose their level and name for the time being:
    // these labels are controls of their own and would stay behind while the portraits glide.
    if (m_nAnimState == Main::ANIM_SWAP)
        for (const auto* pTable : {&Main::kCellLevelIds, &Main::kCellNameIds})
            for (std::size_t k = 0; k < Main::CELL_AMOUNT; ++k)
                if (const std::uint32_t idCell =
                        m_wnd.GetPhantlingOfCtrl(Main::kCellPortraitIds[k]);
                    idCell != 0 && (idCell == m_idSideA || idCell == m_idSideB))
                    m_wnd.GetCtrl((*pTable)[k])->ShowWindow(0);
    RequestPlacement();
    // If a request is out, OnPlaceAccepted sets the start anew. This value counts for a change
    // that needs no message, such as an exchange within one group.
    m_dwAnimStart = timeGetTime();
    m_wnd.ClearPickMarkers();
    PostMainDlgCmd(UICMD_DRAG_END, 0);
    m_wnd.HideOperateMenu();
    m_wnd.ClearBubbles();
}

// Checks the commander level limit and sends a swap or a move, whichever the two sides call for.
// It may also send nothing: m_bWaiting then stays false and the change runs on this side only.
void CLineupPlacement::RequestPlacement() {
    const CPhantling* pA = g_objHero.GetPhantling(m_idSideA);
    const CPhantling* pB = g_objHero.GetPhantling(m_idSideB);
    const std::uint32_t nHeroLevel = g_objHero.GetLevel();
    auto tooHigh = [nHeroLevel](const CPhantling* p) {
        // With a hero of level 50, level 55 still passes and 56 is too high. A null Phantling is
        // never too high.
        return p != nullptr && nHeroLevel + PLACE_COMMANDER_LEVEL_MARGIN < p->GetLevel();
    };
    if (pA != nullptr && pB != nullptr) {
        // The one to be checked is the one that would enter a leader or deputy place, so it is the
        // partner of the Phantling standing there now. If neither stands in such a place there is
        // no limit.
        const CPhantling* pCounted = PlaceIsCommanderCode(pA->GetPosition())   ? pB
                                     : PlaceIsCommanderCode(pB->GetPosition()) ? pA
                                                                               : nullptr;
        if (tooHigh(pCounted)) {
            ShowSystemTextById(PLACE_TEXT_LEVEL_TOO_HIGH);
            ResetAfterRefusal();
            return;
        }
        // Two Phantlings with the same position code only trade places within their group, which
        // needs no message.
        if (pA->GetPosition() != pB->GetPosition())
            m_bWaiting = PlaceSendQuery(PLACE_QUERY_SWAP, pA->GetID(), pB->GetID());
        return;
    }
    const CPhantling* pMoved = pA != nullptr ? pA : pB;
    if (pMoved == nullptr)
        return;
    // The moved Phantling goes to the other side's control: B's if A holds it, otherwise A's.
    const int nCode = m_wnd.GetPositionCode(pA != nullptr ? m_nCtrlB : m_nCtrlA);
    if (nCode == 0 || nCode == pMoved->GetPosition())
        return;
    if (PlaceIsCommanderCode(nCode) && tooHigh(pMoved)) {
        ShowSystemTextById(PLACE_TEXT_LEVEL_TOO_HIGH);
        ResetAfterRefusal();
        return;
    }
    m_bWaiting =
        PlaceSendQuery(PLACE_QUERY_MOVE, pMoved->GetID(), static_cast<std::uint32_t>(nCode));
}

void CLineupPlacement::ResetAfterRefusal() {
    // The refusal comes before anything was sent, so there is no answer to wait for and m_bWaiting
    // needs no change.
    CancelOperate();
    m_nAnimState = 0;
    m_wnd.Refresh();
}

void CLineupPlacement::OnPlaceAccepted() {
    m_bWaiting = false;
    ++m_nPlacesAccepted;
    // The glide is timed from the answer, not from the press. If the answer takes 300 ms, the
    // whole glide still shows instead of starting 300 ms in.
    m_dwAnimStart = timeGetTime();
    // Without a move of its own to show, the window shows the new state now.
    if (!IsAnimating())
        m_wnd.Refresh();
    RunAnimation();
}

void CLineupPlacement::CancelOperate() {
    m_wnd.ClearPickMarkers();
    m_wnd.m_nPrevHoverCtrl = 0;
    m_bPicked = false;
    m_wnd.HideOperateMenu();
    // A placement on its way keeps its sides until it is written.
    if (m_bWaiting || IsAnimating())
        return;
    m_nCtrlA = 0;
    m_nSlotA = 0;
    m_idSideA = 0;
    m_strBackgroundA.clear();
}

void CLineupPlacement::ResetOperate() {
    // A refused or overtaken placement waits no longer.
    m_bWaiting = false;
    // Both the waiting flag and the state must be down before CancelOperate, which would otherwise
    // return early and keep side A.
    m_nAnimState = 0;
    CancelOperate();
}

// Works from the ids alone, without the level and position checks of RequestPlacement. Two empty
// sides send nothing and return false, so the caller does not wait.
bool CLineupPlacement::SendScriptedPlacement() {
    if (m_idSideA != 0 && m_idSideB != 0)
        return PlaceSendQuery(PLACE_QUERY_SWAP, m_idSideA, m_idSideB);
    if (m_idSideA != 0)
        return PlaceSendQuery(PLACE_QUERY_MOVE, m_idSideA,
                              static_cast<std::uint32_t>(m_wnd.GetPositionCode(m_nCtrlB)));
    if (m_idSideB != 0)
        return PlaceSendQuery(PLACE_QUERY_MOVE, m_idSideB,
                              static_cast<std::uint32_t>(m_wnd.GetPositionCode(m_nCtrlA)));
    return false;
}

// Puts an id into the place a control stands for and returns that place's position code; an id of
// 0 empties the place. A return of 0 means that nothing was written.
int CLineupPlacement::ApplySlot(unsigned nCtrlId, std::uint32_t id) {
    const CLineupSlots::SHit hit = CLineupSlots::HitOf(nCtrlId);
    const int nCode = m_wnd.GetPositionCode(nCtrlId);
    if (nCode == 0 || m_wnd.m_pHost == nullptr)
        return 0;
    int nIndex = hit.nIndex;
    // On the commander page the cells stand for places of different kinds, so the index comes from
    // the code instead of the cell: 33 gives 2, counted from 31, and 22 gives 1, counted from 21.
    if (hit.area == CLineupSlots::Area::Cell && m_wnd.m_nPage == Main::PAGE_COMMANDER)
        nIndex = nCode >= 31 ? nCode - 31 : nCode - 21;
    m_wnd.m_pHost->PutInPlace(nCode, nIndex, id);
    return nCode;
}

// Writes the finished placement. The sides must last until the remarks and effects are out, so
// they are cleared at the very end.
void CLineupPlacement::EndPlacement() {
    const int nState = m_nAnimState;
    // Each control receives the other side's id, while the result is the code of the control's own
    // place. That is why A takes nCodeB afterwards and B takes nCodeA. In a move, the id 0 empties
    // the place left behind.
    const int nCodeA = ApplySlot(m_nCtrlA, m_idSideB);
    const int nCodeB = ApplySlot(m_nCtrlB, m_idSideA);
    if (CPhantling* pA = g_objHero.GetPhantling(m_idSideA))
        pA->SetPosition(static_cast<std::uint16_t>(nCodeB));
    if (CPhantling* pB = g_objHero.GetPhantling(m_idSideB))
        pB->SetPosition(static_cast<std::uint16_t>(nCodeA));
    const bool bIntoEmpty = m_idSideA == 0 || m_idSideB == 0;
    // A move can leave a gap in a group. With ANIM_NOW the gaps are closed only after the last
    // queued request, because closing them shifts Phantlings while queued requests still name
    // controls.
    if (bIntoEmpty && m_wnd.m_pHost != nullptr && (nState != Main::ANIM_NOW || m_vecQueue.empty()))
        m_wnd.m_pHost->CompactGroups();
    // Cleared before CancelOperate, which keeps side A as long as an animation is on.
    m_nAnimState = 0;
    m_wnd.Refresh();
    PostMainDlgCmd(UICMD_STATUS_HEAD_REFRESH, 0);
    ShowPlacementRemarks(nCodeA, nCodeB);
    PlayPlacementEffect(m_nCtrlB, nCodeB, m_idSideB == 0);
    // A move by hand always starts from a filled side A, so only B's place has received somebody
    // and A's gets no effect.
    if (nState != Main::ANIM_MOVE)
        PlayPlacementEffect(m_nCtrlA, nCodeA, m_idSideA == 0);
    CancelOperate();
    m_nCtrlB = 0;
    m_idSideB = 0;
}

void CLineupPlacement::ShowPlacementRemarks(int nCodeA, int nCodeB) {
    // A went from A's place to B's, B the other way.
    const std::pair<std::uint32_t, std::pair<int, int>> moves[] = {{m_idSideA, {nCodeA, nCodeB}},
                                                                   {m_idSideB, {nCodeB, nCodeA}}};
    for (const auto& [id, codes] : moves) {
        const CPhantling* p = g_objHero.GetPhantling(id);
        if (p == nullptr)
            continue;
        char szKey[48];
        // The key is made of the old kind of place, the new kind and the type: a Phantling of type
        // 1234 going from the leader's place (10) to the second follower group (50) looks up
        // "4_2_1234".
        std::snprintf(szKey, sizeof(szKey), "%u_%u_%u", PlaceRemarkKindOf(codes.first),
                      PlaceRemarkKindOf(codes.second), static_cast<unsigned>(p->GetType()));
        const CRoleRecord* pRemark =
            RoleDataExQuery()->GetRecordByName(ROLETABLE_PHANTLING_REMARK, szKey);
        // No record, or one whose SAY field is 0, means that the Phantling makes the move without
        // a word.
        if (pRemark == nullptr || pRemark->U32(PhantlingRemarkLayout::SAY) == 0)
            continue;
        m_wnd.AddBubbleText(
            id,
            pRemark->Text(PhantlingRemarkLayout::TEXT, PhantlingRemarkLayout::TEXT_SIZE).c_str());
    }
}

void CLineupPlacement::PlayPlacementEffect(unsigned nCtrlId, int nCode, bool bIntoEmpty) {
    const char* pszEffect = nCode == 10                                 ? "Instead_SpecialBIG"
                            : nCode >= 20 && nCode <= 29                ? "Instead_Special"
                            : nCode == 40 || nCode == 50 || nCode == 60 ? "Instead_Common"
                                                                        : nullptr;
    if (pszEffect == nullptr)
        return;
    // After a move into an empty follower place the groups may have been closed up, so the
    // Phantling need not stand where the press was. The effect goes to the last filled place of
    // the group instead.
    if (bIntoEmpty && nCode >= 40)
        nCtrlId = GetLastFilledSlotCtrl(nCode);
    // The cast gives null both for a missing control and for one that is not an image, and no
    // effect is played then.
    auto* p = dynamic_cast<CMyYvImage*>(m_wnd.GetCtrl(nCtrlId));
    if (p != nullptr && p->IsWindowVisible())
        p->AddEffect(pszEffect);
}

// Relies on the group being filled from the front without gaps, as CompactGroups is called for
// beforehand.
unsigned CLineupPlacement::GetLastFilledSlotCtrl(int nCode) const {
    if (m_wnd.m_pHost == nullptr)
        return 0;
    const int nGroup = (nCode - 40) / 10;
    const auto& group = m_wnd.m_pHost->GetFollowerGroup(nGroup);
    // The first 0 ends the filled part: for {7, 9, 0, ...} it is found at index 2 and k becomes 1.
    // A group without a 0 is full and takes the last cell; an empty one stays at 0.
    const auto it = std::find(group.begin(), group.end(), 0u);
    std::size_t k =
        it == group.end() ? Main::CELL_AMOUNT - 1 : static_cast<std::size_t>(it - group.begin());
    if (it != group.end() && k > 0)
        --k;
    // The page decides which area shows the group; if none of the three does, the result is 0.
    if (m_wnd.Slots().GroupOfArea(CLineupSlots::Area::Cell) == nGroup)
        return Main::kCellPortraitIds[k];
    if (m_wnd.Slots().GroupOfArea(CLineupSlots::Area::Row1) == nGroup)
        return Main::kRow1Ids[k];
    if (m_wnd.Slots().GroupOfArea(CLineupSlots::Area::Row2) == nGroup)
        return Main::kRow2Ids[k];
    return 0;
}

// Starts a page slide, unless a placement or another slide is under way. m_nPage keeps the old
// page until RunAnimation ends the slide, because the drawing needs both pages to know where each
// group comes from and goes to.
void CLineupPlacement::OnPageButton(int nButton) {
    if (m_bWaiting || m_nAnimState != 0)
        return;
    // The slide's state and the page it ends on, by page and button.
    struct SSlide {
        int nPage;
        int nState1, nPage1, nState2, nPage2;
    };
    // On page 40 button 1 starts state 2 towards page 50, and the other button starts state 5
    // towards page 60.
    static constexpr SSlide kSlides[] = {
        {30, 12, 50, 13, 60}, {40, 2, 50, 5, 60}, {50, 3, 40, 6, 60}, {60, 4, 40, 7, 50}};
    if (nButton == 0) {
        m_wnd.GetCtrl(Main::IDC_PAGE0)->ShowWindow(0);
        m_wnd.GetCtrl(Main::IDC_GROUP_LABEL)->ShowWindow(5);
        m_nAnimState = 11;
        m_nNextPage = Main::PAGE_FIRST;
    } else {
        const auto it = std::find_if(std::begin(kSlides), std::end(kSlides),
                                     [this](const SSlide& s) { return s.nPage == m_wnd.m_nPage; });
        // A page without an entry has no slide; the return comes before any state or label is
        // changed.
        if (it == std::end(kSlides))
            return;
        m_nAnimState = nButton == 1 ? it->nState1 : it->nState2;
        m_nNextPage = nButton == 1 ? it->nPage1 : it->nPage2;
    }
    m_wnd.SetPageLabels(m_nNextPage);
    // The level and name labels do not glide with the portraits, so they are hidden for the length
    // of the slide.
    for (const auto* pTable : {&Main::kCellLevelIds, &Main::kCellNameIds})
        for (unsigned id : *pTable)
            m_wnd.GetCtrl(id)->ShowWindow(0);
    m_dwAnimStart = timeGetTime();
}

// Moves the running animation on and finishes it when its time is up. While a request is
// unanswered it does nothing, not even the button refresh at the end.
void CLineupPlacement::RunAnimation() {
    if (m_bWaiting)
        return;
    if (m_nAnimState != 0) {
        // A start time of 0 counts as an endless time passed and so finishes any animation on this
        // call; OnHidden makes use of that.
        const std::uint32_t dwElapsed = m_dwAnimStart == 0 ? ~0u : timeGetTime() - m_dwAnimStart;
        if (m_nAnimState == Main::ANIM_SWAP || m_nAnimState == Main::ANIM_MOVE ||
            m_nAnimState == Main::ANIM_NOW) {
            if (m_nAnimState == Main::ANIM_NOW || dwElapsed >= Main::PLACE_MS)
                EndPlacement();
        } else if (dwElapsed >= Main::PAGE_SLIDE_MS) {
            m_nAnimState = 0;
            // A next page of 0 means that no target was set, and the window stays on its page.
            if (m_nNextPage != 0)
                m_wnd.m_nPage = m_nNextPage;
            m_nNextPage = 0;
            m_wnd.Refresh();
        }
    }
    m_wnd.RefreshExpButtonsIfShown();
    m_wnd.RefreshRankButtons();
}

void CLineupPlacement::OnShown() {
    // A pick or an animation left from an earlier showing does not carry over.
    m_bPicked = false;
    m_nAnimState = 0;
    m_nNextPage = 0;
}

void CLineupPlacement::OnHidden() {
    // A move still on screen is written now; a slide ends where it was.
    m_dwAnimStart = 0;
    // If the server has not answered yet, this call does nothing and CancelOperate keeps the
    // sides, so OnPlaceAccepted can still finish the placement while the window is hidden.
    RunAnimation();
    CancelOperate();
}

void CLineupPlacement::OnResetLayout() {
    m_nAnimState = 0;
    m_bWaiting = false;
}
