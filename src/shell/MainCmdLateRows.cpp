// The late feature rows of the command table: the auction pages, item
// links, the card button, the battle grave and the souls of fallen
// fighters, the safeguard buttons, the reward stage and its mini maps, the
// team join question, the floating buttons of a game master, the booth
// buttons, the weapon composition and a refused observation.
#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "feature/BattleGrave.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/OtherItem.h"
#include "feature/Safeguard.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "role/RideSwordFly.h"
#include "role/TeamMember.h"
#include "shell/MainDlg.h"
#include "ui/main/AwardStage.h"
#include "world/GamePlayerSet.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace {

// One row ties a command to a window that needs nothing but a re-read. The command's argument is
// ignored, so rows that use it cannot be put in this table.
struct SLateRowRefresh {
    std::uint32_t nCmd;
    unsigned nDialogId;
    // When true, a hidden window is left as it is. When false, it is re-read even while hidden, so
    // its contents are current when it is next opened.
    bool bOnlyShown;
};
// The rows that only refresh a window.
constexpr SLateRowRefresh kLateRowRefreshes[] = {
    {UICMD_AUCTION_LIST_REFRESH, 417, false},     // auction list page
    {UICMD_AUCTION_INCOME_REFRESH_A, 419, false}, // auction income
    {UICMD_AUCTION_QUEUE_REFRESH, 416, false},    // auction queue page
    {UICMD_AUCTION_INCOME_REFRESH_B, 419, false}, // auction income
    {UICMD_AUCTION_PENDING_REFRESH, 434, true},   // auction pending items
    {UICMD_NOBILITY_RANK_REFRESH, 429, false},    // nobility ranks
    {UICMD_VALUE_PANEL_REFRESH, 443, false},      // hero value panel
    {UICMD_PET_SELECT_REFRESH, 459, false},       // Phantling select
};

constexpr unsigned DLG_VIP_SERVICE = 394;
constexpr unsigned DLG_AUCTION_BID = 414;
constexpr unsigned DLG_AUCTION = 415;
constexpr unsigned DLG_AUCTION_QUEUE = 416;
constexpr unsigned DLG_LONG_BOOTH_LIST = 437;
constexpr unsigned DLG_FUNC_MENU = 455;
constexpr unsigned DLG_AUCTION_FRAME = 541;
constexpr unsigned DLG_CARD_BOOK = 391;
constexpr unsigned DLG_CARD_VIEW = 449;
constexpr unsigned DLG_LINEUP_EX = 471;

// Item and Phantling records by key: 1706 names the cache (0 the items, 1
// the Phantlings) and the id; 1710 and 1711 the owner and the item.
constexpr std::uint32_t LATE_RECORD_ITEM = 0;
// A kind other than these two shows no tip in UICMD_ITEM_TIP_SHOW.
constexpr std::uint32_t LATE_RECORD_PHANTLING = 1;

// The grave button stands in the bottom right corner of the game screen.
constexpr int GRAVE_RIGHT = 1024;
// The line the button rises from. OnGraveSoul puts the button's top here, ShowGraveWithCount its
// bottom. With a height of 60 it starts at 654 to 714 and stands risen at 594 to 654.
constexpr int GRAVE_BASE_Y = 654;

struct SGraveRow {
    std::uint32_t nCmd;
    int nType;
    int nFlag;
    // When true, the fighter is still entered in the grave, but no soul flies from its place.
    bool bNoSoul;
};
// The five commands differ just in these values, so one handler passes them to OnGraveSoul. The
// fighter's id comes as the command's argument.
constexpr SGraveRow kGraveRows[] = {
    {UICMD_GRAVE_SOUL_PHANTLING_DOWN, FIGHTER_PHANTLING, 0, false},
    {UICMD_GRAVE_SOUL_PHANTLING_KNOCKED, FIGHTER_PHANTLING, 1, false},
    {UICMD_GRAVE_SOUL_PLAYER_DOWN, FIGHTER_PLAYER, 0, false},
    {UICMD_GRAVE_SOUL_PLAYER_KNOCKED, FIGHTER_PLAYER, 1, false},
    {UICMD_GRAVE_SOUL_PLAYER_MARKED, FIGHTER_PLAYER, 1, true},
};

// The reward stage: its run's values and pickups.
constexpr int STAGE_TIME = 2250;
constexpr int STAGE_START_X = 22;
constexpr int STAGE_START_Y = 98;
// Each entry is a kind and a place. The stage and the members' mini maps are filled from this one
// table, so a pickup taken at a place is found at the same place on the maps.
constexpr SStagePickup kStagePickups[] = {
    {0, 24, 94}, {1, 28, 90}, {0, 34, 84}, {0, 39, 80}, {0, 44, 74}, {1, 50, 70}, {1, 54, 64},
    {0, 57, 59}, {0, 64, 54}, {0, 69, 51}, {1, 74, 44}, {0, 82, 34}, {0, 85, 35}, {1, 90, 29},
};
// Bounds the index into m_CDlgStageMiniMap and the number of mark and pickup commands. It must not
// exceed the size of that array, and the command ids of one sort must follow each other without
// gaps.
constexpr int STAGE_MAPS = 4;

constexpr int MSGBOX_TEAM_JOIN = 225;
constexpr std::uint32_t TEXT_TEAM_JOIN = 251295;
constexpr std::uint32_t TEXT_COMPOSE_DONE = 251364;
constexpr std::uint32_t TEXT_OBSERVE_REFUSED = 251435;

// The fly button of the skill bar.
constexpr int FLY_PROFESSION_GROUP = 1;
constexpr DWORD STATUS_SPECIAL_REGION = 0x400;
constexpr std::uint32_t TEXT_FLY_IN_REGION_TIP = 251397;
// Both the fallback line and the base of the grade lines: grades 1 to 4 have the texts 200579 to
// 200582.
constexpr std::uint32_t TEXT_FLY_GRADE_OTHER = 200578;
constexpr std::uint32_t TEXT_FLY_VALUE = 251380;
constexpr std::uint32_t TEXT_FLY_VALUE_B = 251381;
constexpr std::uint32_t TEXT_FLY_VALUE_TOP = 251382;
constexpr std::uint32_t TEXT_FLY_READY = 251383;
constexpr std::uint32_t TEXT_FLY_WAIT = 251384;
constexpr std::uint32_t TEXT_FLY_RIDING = 251385;
constexpr std::uint32_t TEXT_FLY_RIDING_END = 251386;
constexpr std::uint32_t TEXT_FLY_NO_REGION = 251387;
constexpr std::uint32_t TEXT_FLY_NO_WEAPON = 251388;
constexpr std::uint32_t TEXT_FLY_NO_BATTLE = 251389;
constexpr std::uint32_t TEXT_FLY_NO_MOUNT = 251393;

std::string LateFlyText(std::uint32_t idText) {
    return CHero::DataSetText(idText);
}
// Formats a data-set text with the given arguments. The result is returned as a string of its own,
// so it does not depend on the local buffer.
template <class... A> std::string LateFlyFormat(std::uint32_t idText, const A&... args) {
    char szText[512];
    SafeFormat(szText, CHero::DataSetText(idText), args...);
    return szText;
}

// The tip of the button: the grade line by the weapon's grade digit, the
// value line by what the flight gives.
void LateUpdateFlyButton(CDlgSkillShortcut& bar) {
    // The last digit of the profession is cut off, so 10 to 19 belong to the group. For others the
    // button is hidden and nothing else is touched.
    if (static_cast<int>(g_objHero.GetProfession() / 10) != FLY_PROFESSION_GROUP) {
        bar.ShowFlyButton(false);
        return;
    }
    CBattle* pBattle = PeekDefaultBattle();
    const bool bBattle = pBattle != nullptr && pBattle->IsActive();
    // Set before the early return below, so the battle lock holds even when the hero has no flight
    // object.
    bar.EnableFlyButton(!bBattle);
    CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
    if (pFly == nullptr)
        return;
    const bool bInRegion = g_objHero.TestStatus(STATUS_SPECIAL_REGION, 0);
    if (pFly->IsFlyProfession()) {
        bar.ShowFlyButton(true);
        // This tip is a first choice that the branches below may replace. It remains where they
        // return without a tip of their own, as in flight without a weapon.
        if (bInRegion)
            bar.SetFlyTip(LateFlyText(TEXT_FLY_IN_REGION_TIP).c_str());
    }
    const CItem* pWeapon = g_objHero.GetWeapon();
    // The last digit of the type is the grade: a type ending in 3 gives grade 3. No weapon gives
    // 0, the same as a type ending in 0, so pWeapon itself is tested where the difference matters.
    const int nGrade = pWeapon ? static_cast<int>(pWeapon->GetType() % 10) : 0;
    // Grade 3 gives 200578 + 3 = 200581. Grade 0 and the digits 5 to 9 take the fallback line.
    const std::string grade = LateFlyText(
        nGrade >= 1 && nGrade <= 4 ? TEXT_FLY_GRADE_OTHER + static_cast<std::uint32_t>(nGrade)
                                   : TEXT_FLY_GRADE_OTHER);
    // Flight is handled first, because the later branches decide whether a new one may begin. The
    // picture changes even without a weapon, but the tip then stays as it was.
    if (pFly->IsFlying()) {
        bar.SetFlyPicture("Main-drop_Btn");
        if (pWeapon == nullptr)
            return;
        const int nValue = static_cast<int>(pFly->GetFlyTime());
        // Above 0 the tip names the remaining value, except for grade 4, which has a fixed text
        // instead of a number. At 0 or below the closing line is shown.
        if (nValue > 0) {
            const std::string value = nGrade == 4 ? LateFlyText(TEXT_FLY_VALUE_TOP)
                                                  : LateFlyFormat(TEXT_FLY_VALUE, nValue);
            bar.SetFlyTip(LateFlyFormat(TEXT_FLY_RIDING, grade.c_str(), value.c_str()).c_str());
        } else {
            bar.SetFlyTip(LateFlyText(TEXT_FLY_RIDING_END).c_str());
        }
        return;
    }
    if (pFly->CanFly()) {
        bar.SetFlyPicture("Main-fly_Btn");
        if (pWeapon == nullptr)
            return;
        std::string value;
        // Gives the value a new flight would have. Grade 1 shares the first text with the default,
        // with 30 against 10; grades 2 and 3 use the second text with 1 and 5; grade 4 has no
        // number. A missing weapon has already returned, so the default here means another last
        // digit.
        switch (nGrade) {
        case 1:
            value = LateFlyFormat(TEXT_FLY_VALUE, 30);
            break;
        case 2:
            value = LateFlyFormat(TEXT_FLY_VALUE_B, 1);
            break;
        case 3:
            value = LateFlyFormat(TEXT_FLY_VALUE_B, 5);
            break;
        case 4:
            value = LateFlyText(TEXT_FLY_VALUE_TOP);
            break;
        default:
            value = LateFlyFormat(TEXT_FLY_VALUE, 10);
            break;
        }
        bar.SetFlyTip(LateFlyFormat(TEXT_FLY_READY, grade.c_str(), value.c_str()).c_str());
        return;
    }
    bar.SetFlyPicture("fly_Grey");
    // The first reason that fits is shown, so the order is a ranking: a mounted hero without a
    // weapon reads about the mount. If none fits, the former tip stays.
    if (bInRegion)
        bar.SetFlyTip(LateFlyText(TEXT_FLY_NO_REGION).c_str());
    else if (g_objHero.GetMount() != 0)
        bar.SetFlyTip(LateFlyText(TEXT_FLY_NO_MOUNT).c_str());
    else if (pWeapon == nullptr)
        bar.SetFlyTip(LateFlyText(TEXT_FLY_NO_WEAPON).c_str());
    else if (pFly->GetCoolDown() != 0)
        bar.SetFlyTip(LateFlyFormat(TEXT_FLY_WAIT, static_cast<int>(pFly->GetCoolDown())).c_str());
    else if (bBattle)
        bar.SetFlyTip(LateFlyText(TEXT_FLY_NO_BATTLE).c_str());
}

// Two coordinates travel in one argument, x in the low half and y in the high half. 0x00540022
// gives 34 here and 84 from LateHighWord, which is one of the places in kStagePickups.
int LateLowWord(int nArg) {
    return static_cast<int>(static_cast<std::uint32_t>(nArg) & 0xFFFFu);
}
// The cast to unsigned comes before the shift, so a set top bit is not spread downwards:
// 0x80000000 gives 32768 and not a negative number.
int LateHighWord(int nArg) {
    return static_cast<int>(static_cast<std::uint32_t>(nArg) >> 16);
}

} // namespace

// The stored rectangle serves just for its size; the place comes from the two constants. The
// effect is refreshed after the button is shown with its count.
void COrlentDlg::ShowGraveWithCount(int nCount) {
    // In the bottom right corner of the battle view, risen already.
    const RECT rc = GetGraveRect();
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    ShowGraveButton(RECT{GRAVE_RIGHT - w, GRAVE_BASE_Y - h, GRAVE_RIGHT, GRAVE_BASE_Y}, nCount);
    RefreshGraveEffect();
}

// Brings up the grave button if needed, enters the fallen fighter in the hero's grave and sends
// its soul flying. The button comes first, so it is in place before a soul sets out for it.
void COrlentDlg::OnGraveSoul(int nType, std::uint32_t idFighter, int nFlag, bool bNoSoul) {
    if (!m_dlgMainButtons.IsButtonShown(MAINBTN_GRAVE)) {
        const RECT rc = GetGraveRect();
        const int w = rc.right - rc.left;
        m_dlgMainButtons.ShowButton(MAINBTN_GRAVE, true);
        m_dlgMainButtons.MoveButton(MAINBTN_GRAVE, GRAVE_RIGHT - w, GRAVE_BASE_Y, w,
                                    rc.bottom - rc.top);
        // These three start the button's rise afresh: it is busy from now on, and the count begins
        // at 0. This method does not raise the count itself. With the button already shown they
        // are left alone, so a second soul does not restart the rise.
        m_bGraveBusy = true;
        m_tGrave = timeGetTime();
        m_nGraveCount = 0;
    }
    CBattle* pBattle = QueryDefaultBattle();
    IFighterInfo* pFighter = pBattle ? pBattle->GetFighterInfo(nType, idFighter) : nullptr;
    // Covers both a missing battle and an unknown fighter. Past this line pBattle is therefore not
    // null, which the camp comparison relies on.
    if (pFighter == nullptr)
        return;
    const bool bOwnSide = pFighter->GetCamp() == pBattle->GetHeroCamp();
    if (CBattleGrave* pGrave = g_objHero.GetBattleGrave()) {
        // Phantlings and roles have separate entries; a type other than FIGHTER_PHANTLING is
        // entered as a role.
        if (nType == FIGHTER_PHANTLING)
            pGrave->AddPhantling(idFighter, bOwnSide, nFlag);
        else
            pGrave->AddRole(idFighter, bOwnSide, nFlag);
    }
    if (bNoSoul)
        return;
    const BattlePoint* pPos = pFighter->GetPos();
    // A fighter without a position sends its soul from 0, 0.
    AddSoulFly(pPos ? pPos->x : 0, pPos ? pPos->y : 0);
}

// Registers the rows of this table. The handlers keep the dialog's pointer and run later, so loop
// values such as row, nCmd and i are captured by copy; the loop variables themselves are gone by
// then.
void COrlentDlg::SetLateRowCommands() {
    for (const SLateRowRefresh& row : kLateRowRefreshes)
        SetCommand(row.nCmd, [this, nId = row.nDialogId, bOnlyShown = row.bOnlyShown](int) {
            CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nId);
            if (pDlg && (!bOnlyShown || pDlg->IsWindowVisible()))
                pDlg->Refresh();
        });
    SetCommand(UICMD_AUCTION_CHANGED, [this](int) {
        m_dlgGameInterface.GetWindow(DLG_AUCTION_BID)->Refresh();
        m_dlgGameInterface.GetWindow(DLG_AUCTION_QUEUE)->Refresh();
        // The bid and queue pages re-read what is already here, while the list page sends a new
        // query instead.
        m_dlgGameInterface.m_CDlgAuctionList.SendQuery();
    });
    // The function bar's auction tab, then the auction window on its
    // bidding page.
    SetCommand(UICMD_AUCTION_OPEN, [this](int) {
        // The surrounding windows are switched only when the auction frame is not up yet.
        // Otherwise the player's current arrangement stays, and just the page below changes.
        if (!GameWindowShown(DLG_AUCTION_FRAME)) {
            ShowGameWindow(DLG_AUCTION_FRAME, true);
            ShowGameWindow(DLG_VIP_SERVICE, false);
            ShowGameWindow(DLG_LONG_BOOTH_LIST, false);
            ShowGameWindow(DLG_FUNC_MENU, true);
        }
        // The auction window opens first, then its other two pages are hidden and the bidding page
        // shown, so that one page stands in it.
        ShowGameWindow(DLG_AUCTION, true);
        ShowGameWindow(DLG_AUCTION_QUEUE, false);
        ShowGameWindow(DLG_AUCTION_LIST, false);
        ShowGameWindow(DLG_AUCTION_BID, true);
    });

    // ---- Item and Phantling records of other roles, by key. ----
    SetCommand(UICMD_ITEM_TIP_SHOW, [this](int nKey) {
        std::uint32_t nKind = 0, id = 0;
        // The argument is a key to a stored pair, not the ids themselves. If no pair is found for
        // it, nothing is shown.
        if (!TakeUiCmdPair(nKey, nKind, id))
            return;
        CDlgItemTip& tip = m_dlgGameInterface.m_CDlgItemTip;
        if (nKind == LATE_RECORD_ITEM) {
            const COtherItem* pItems = g_objHero.GetOtherItem();
            // The record must already be in the cache. An id without one shows nothing here, and
            // no request is made for it.
            if (pItems && pItems->FindRecord(id))
                tip.ShowItem(id);
        } else if (nKind == LATE_RECORD_PHANTLING) {
            const COtherPet* pPets = g_objHero.GetOtherPet();
            if (pPets && pPets->FindRecord(id))
                tip.ShowPhantling(id);
        }
    });
    SetCommand(UICMD_ITEM_INFO_SHOW, [this](int nKey) {
        std::uint32_t idOwner = 0, idItem = 0;
        if (!TakeUiCmdPair(nKey, idOwner, idItem))
            return;
        const COtherItem* pItems = g_objHero.GetOtherItem();
        if (pItems && pItems->FindRecord(idItem))
            m_dlgGameInterface.m_CDlgItemTip.ShowItem(idItem);
    });
    SetCommand(UICMD_SHOW_ITEM_LINK, [this](int nKey) {
        CDlgItemTip& tip = m_dlgGameInterface.m_CDlgItemTip;
        // The tip is closed before the lookups, so a link whose pair or record is missing leaves
        // no former item on the screen.
        tip.ShowDialog(0);
        std::uint32_t idOwner = 0, idItem = 0;
        if (!TakeUiCmdPair(nKey, idOwner, idItem))
            return;
        const COtherItem* pItems = g_objHero.GetOtherItem();
        if (pItems == nullptr || pItems->FindRecord(idItem) == nullptr)
            return;
        // The id is stored in the tip before it is shown; the two other item rows call ShowItem
        // alone.
        tip.SetItemId(idItem);
        tip.ShowItem(idItem);
    });

    // ---- The card button. ----
    SetCommand(UICMD_CARD_BOOK_CHANGED, [this](int) {
        m_dlgGameInterface.GetWindow(DLG_CARD_BOOK)->Refresh();
        m_dlgGameInterface.GetWindow(DLG_CARD_VIEW)->Refresh();
        // Brings the button back after UICMD_CARD_BUTTON_HIDE, since a changed book is worth
        // opening again.
        m_dlgMainButtons.ShowButton(MAINBTN_SMALL_CARD, true);
    });
    SetCommand(UICMD_CARD_BUTTON_HIDE,
               [this](int) { m_dlgMainButtons.ShowButton(MAINBTN_SMALL_CARD, false); });

    // ---- The battle grave. ----
    for (const SGraveRow& row : kGraveRows)
        SetCommand(row.nCmd, [this, row](int idFighter) {
            OnGraveSoul(row.nType, static_cast<std::uint32_t>(idFighter), row.nFlag, row.bNoSoul);
        });
    // One handler serves both removals. It keeps its command number to tell whether the argument
    // names a Phantling or another entry.
    for (std::uint32_t nCmd : {UICMD_GRAVE_REMOVE_PHANTLING, UICMD_GRAVE_REMOVE_ENTRY})
        SetCommand(nCmd, [this, nCmd](int nArg) {
            if (CBattleGrave* pGrave = g_objHero.GetBattleGrave()) {
                if (nCmd == UICMD_GRAVE_REMOVE_PHANTLING)
                    pGrave->DelPhantling(static_cast<std::uint32_t>(nArg));
                else
                    pGrave->DelEntry(static_cast<std::uint32_t>(nArg));
            }
            // A removal the count never saw leaves it at 0.
            if (m_nGraveCount > 0)
                --m_nGraveCount;
            RefreshGraveEffect();
            // The last removal takes the count from 1 to 0 and hides the button. A count that was
            // already 0 also ends here, so an empty grave keeps no button.
            if (m_nGraveCount == 0)
                HideGraveButton();
        });

    // ---- The safeguard buttons. ----
    SetCommand(UICMD_SAFEGUARD_RECALL, [this](int) {
        const CSafeguard* pGuard = g_objHero.GetSafeguard();
        for (int i = 0; i < 2; ++i) {
            // Without a safeguard object both places count as empty, which hides their buttons.
            // Recall button and portrait of one place go together.
            const bool bSet = pGuard && pGuard->GetGuard(i) != 0;
            m_dlgMainButtons.ShowButton(i == 0 ? MAINBTN_RECALL_1 : MAINBTN_RECALL_2, bSet);
            m_dlgMainButtons.ShowButton(i == 0 ? MAINBTN_PORTRAIT_1 : MAINBTN_PORTRAIT_2, bSet);
            m_dlgMainButtons.Refresh();
        }
    });
    SetCommand(UICMD_SAFEGUARD_PROTECT, [this](int) {
        const CSafeguard* pGuard = g_objHero.GetSafeguard();
        if (pGuard && pGuard->GetRegion() != 0) {
            m_dlgMainButtons.ShowButton(MAINBTN_PROTECT_1, true);
            m_dlgMainButtons.ShowButton(MAINBTN_PROTECT_2, true);
        } else {
            // Clears more than the protection: the recall buttons go too, whether or not a guard
            // is set. The command sent at the end puts them right again.
            for (unsigned id : {MAINBTN_PROGRESS, MAINBTN_RECALL_1, MAINBTN_RECALL_2,
                                MAINBTN_PROTECT_1, MAINBTN_PROTECT_2})
                m_dlgMainButtons.ShowButton(id, false);
            ShowGameWindow(DLG_LINEUP_EX, false);
        }
        // Sent on both paths. UICMD_SAFEGUARD_RECALL decides the recall buttons and portraits from
        // the guards themselves, so they return after the clearing above if a guard is still set.
        PostMainDlgCmd(UICMD_SAFEGUARD_RECALL, 0);
    });

    // ---- The reward stage and its mini maps. ----
    SetCommand(UICMD_STAGE_ENTER, [this](int) {
        CAwardStage& stage = CAwardStage::GetInstance();
        stage.Setup(STAGE_TIME, STAGE_START_X, STAGE_START_Y);
        for (const SStagePickup& p : kStagePickups)
            stage.AddPickup(p.nKind, p.x, p.y);
        // The normal mini map gives way to the members' maps until UICMD_STAGE_LEAVE shows it
        // again.
        ShowGameWindow(DLG_MINI_MAP, false);
        int nMap = 0;
        // i walks the team, nMap counts the maps given out. The hero and empty places use up no
        // map: in a team of A, the hero and B, A gets map 0 and B map 1. The second test stops at
        // the last map.
        for (int i = 0; i < g_objHero.GetTeamMemberAmount() && nMap < STAGE_MAPS; ++i) {
            const CTeamMember* pMember = g_objHero.GetTeamMemberByIndex(i);
            if (pMember == nullptr || pMember->id == g_objHero.GetID())
                continue;
            CDlgStageMiniMap& map = m_dlgGameInterface.m_CDlgStageMiniMap[nMap++];
            // The maps are used again from run to run, so old pickups are cleared before the table
            // is entered; otherwise they would pile up.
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
        // Closes the four maps without asking which were in use.
        for (CDlgStageMiniMap& map : m_dlgGameInterface.m_CDlgStageMiniMap)
            map.ShowDialog(0);
    });
    // i is the number of the map, not the member's place in the team. It matches the order in
    // which UICMD_STAGE_ENTER gave the maps out, so the sender has to count in the same way.
    for (std::uint32_t i = 0; i < STAGE_MAPS; ++i) {
        SetCommand(UICMD_STAGE_MARK_MOVE_0 + i, [this, i](int nDirection) {
            m_dlgGameInterface.m_CDlgStageMiniMap[i].MoveMark(nDirection);
        });
        // Sets an absolute place from the packed argument, while the row above moves the mark one
        // way from where it stands.
        SetCommand(UICMD_STAGE_MARK_POS_0 + i, [this, i](int nArg) {
            m_dlgGameInterface.m_CDlgStageMiniMap[i].SetMark(LateLowWord(nArg), LateHighWord(nArg));
        });
        SetCommand(UICMD_STAGE_PICKUP_TAKEN_0 + i, [this, i](int nArg) {
            m_dlgGameInterface.m_CDlgStageMiniMap[i].RemovePickup(LateLowWord(nArg),
                                                                  LateHighWord(nArg));
        });
    }
    SetCommand(UICMD_STAGE_TEAM_CHANGED, [this](int) {
        // Closes the maps of members who are no longer in the team. The remaining maps keep their
        // numbers, so the commands by map number still reach the right member.
        for (CDlgStageMiniMap& map : m_dlgGameInterface.m_CDlgStageMiniMap)
            if (map.GetMember() != 0 && g_objHero.GetTeamMember(map.GetMember()) == nullptr)
                map.ShowDialog(0);
    });

    // ---- Team, game master and booth buttons. ----
    SetCommand(UICMD_TEAM_JOIN_ASK, [this](int idPlayer) {
        CPlayer* pPlayer = g_objPlayerSet.GetPlayer(static_cast<OBJID>(idPlayer), 0);
        // The question needs the player's name, so it is not asked about a player who is not in
        // the set.
        if (pPlayer == nullptr)
            return;
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(TEXT_TEAM_JOIN), pPlayer->GetName());
        SMsgBoxParam param;
        param.nKind = MSGBOX_TEAM_JOIN;
        param.pszText = szText;
        // The player's id goes with the box, so that the answer can be tied to the one who is to
        // join.
        param.nParam1 = idPlayer;
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_MAIN_BUTTONS_GM, [this](int) {
        m_dlgMainButtons.ShowButton(MAINBTN_ADVICE, true);
        // The advice button is for everyone; the two others come up for a game master. This row
        // hides nothing, so it does not take them back.
        if (g_objHero.IsGameMaster()) {
            m_dlgMainButtons.ShowButton(MAINBTN_COMMAND, true);
            m_dlgMainButtons.ShowButton(MAINBTN_UPDATE, true);
        }
    });
    SetCommand(UICMD_BOOTH_BUTTONS_STALL,
               [this](int nOn) { m_dlgGameInterface.SetBoothButtonState(0, nOn != 0); });
    SetCommand(UICMD_BOOTH_BUTTONS_RENTED,
               [this](int nOn) { m_dlgGameInterface.SetBoothButtonState(1, nOn != 0); });

    SetCommand(UICMD_SKILL_BAR_STATE, [this](int) {
        CDlgSkillShortcut& bar = m_dlgGameInterface.m_CDlgSkillShortcut;
        // The button is worked out only while the bar is shown. A change that comes while it is
        // hidden has to be followed by this command again once the bar opens.
        if (bar.IsWindowVisible())
            LateUpdateFlyButton(bar);
    });

    // ---- The minimap, weapon composition and the equipment view. ----
    SetCommand(UICMD_MINIMAP_FIGHTER,
               [this](int nLook) { m_dlgGameInterface.m_CDlgMiniMap.UpdateMapFighter(nLook); });
    SetCommand(UICMD_WEAPON_COMPOSE_EFFECT,
               [this](int) { m_dlgGameInterface.m_CDlgWeaponCompose.PlayAddEffect(); });
    SetCommand(UICMD_WEAPON_COMPOSE_DONE, [this](int) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_COMPOSE_DONE), CHAT_CHANNEL_SYSTEM,
                                CHAT_COLOUR_RED);
        // The items put in are released in the bag before the composition window is re-read, so
        // that the window does not read them as still in place.
        m_dlgGameInterface.m_CDlgHeroBag.ItemGrid().ClearPutInItems();
        m_dlgGameInterface.GetWindow(DLG_WEAPON_COMPOSE)->Refresh();
    });
    SetCommand(UICMD_OBSERVE_REFUSED, [this](int idPlayer) {
        // A refusal may arrive late, after the view was closed or turned to another player.
        // Without the second test it would close the view of a player who did not refuse.
        if (!m_dlgEquipView.IsShown() ||
            m_idEquipViewPlayer != static_cast<std::uint32_t>(idPlayer))
            return;
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_OBSERVE_REFUSED), CHAT_CHANNEL_SYSTEM,
                                CHAT_COLOUR_RED);
        m_dlgEquipView.ShowDialog(false);
    });
}
