/*
 * Takes the battle controller into a battle and out of it again. OnBattleBegin clears what the
 * previous battle left, locks the team windows, holds commands back for a moment and records the
 * levels and experience of the hero and the Phantlings. ProcessResult is the later half: it opens
 * the result windows, closes them after their time, and on a later call runs OnBattleEnd. That one
 * undoes the begin's world mode and team locks, drops auto battle and puts the view back over the
 * hero. The two flags m_bBattleOver and m_bResultShown and the time m_dwResultTime steer this
 * path, so the begin must reset all three.
 */
#include "ui/battle/BattleUI.h"
#include "ui/battle/BattleUIShared.h"

using namespace battleui;

// The battle controller at a battle's begin and end.

// ---- Battle begin and end. ----

void CBattleUI::OnBattleBegin() {
    m_idLinkedActor = 0;
    m_idLinkedFighter = 0;
    m_tracker.Reset();
    g_objHero.ClearBattleResult();
    RoleDataQuery()->SetWorldMode(false);
    // A restore still armed from the last battle's end must not move the
    // view under this one.
    m_bCameraRestore = false;
    // Battle() may give null, so each use below is guarded and the rest of the setup still runs
    // without a battle object.
    CBattle* pBattle = Battle();
    if (pBattle != nullptr) {
        pBattle->SetSavedSetting(static_cast<int>(g_objHero.GetLevel()));
        pBattle->ClearItemUsed();
    }
    // Only the cards that have had their time go; those still shown or on
    // their way stay, and the end sends them to the tray.
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->ClearOld();
    if (m_pUi != nullptr)
        m_pUi->m_CDlgCardBook.UpdatePageText();
    if (CMyYvDialog* pBlank = Window(m_pUi, IDD_CDlgBlank))
        pBlank->ShowDialog(5);
    if (m_pUi != nullptr) {
        // A battle ends the quiz windows without a report.
        m_pUi->m_CDlgExamA.CloseIfOpen();
        m_pUi->m_CDlgExamB.CloseIfOpen();
        // The three team windows stay locked until OnBattleEnd passes false to the same three; a
        // window added here needs its counterpart there.
        m_pUi->m_CDlgTeamCreate.SetBattleLock(true);
        m_pUi->m_CDlgTeamLeader.SetBattleLock(true);
        m_pUi->m_CDlgTeamMember.SetBattleLock(true);
    }
    m_lstSkillUses.clear();
    RemoveAreaMarks();
    m_countdown.Stop(0);
    // A battle that begins at tick 10000 sets this to 11500.
    m_dwNextCommandTick = Now() + BATTLE_COMMAND_BLOCK_MS;
    // Both the record and the battle's Phantling id are emptied before the loop, so a hero with no
    // deployed Phantling does not keep the one of the last battle.
    m_deployedBefore = {};
    if (pBattle != nullptr)
        pBattle->SetHeroPhantlingId(0);
    // Only id, level and experience are taken; dwSouls keeps its default of 0.
    auto snapshot = [](const CPhantling& p) {
        SBattleBefore before;
        before.id = p.GetID();
        before.dwLevel = p.GetLevel();
        before.u64Exp = p.GetExp();
        before.u64NextLevelExp = p.GetLevelUpExp();
        return before;
    };
    bool bDeployed = false;
    m_mapPhantlingBefore.clear();
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i) {
        CPhantling* p = g_objHero.GetPhantlingByIndex(i);
        if (p == nullptr)
            continue;
        // The first deployed Phantling in index order is the one that counts. bDeployed stops a
        // later one from replacing it in the battle, in m_deployedBefore and in the hero.
        if (!bDeployed && p->GetState() == PHANTLING_STATE_DEPLOYED) {
            bDeployed = true;
            if (pBattle != nullptr)
                pBattle->SetHeroPhantlingId(p->GetID());
            m_deployedBefore = snapshot(*p);
            g_objHero.SetDeployedPhantling(p->GetID(), p->GetLevel());
        }
        // Every Phantling found goes into the map, the deployed one too. emplace keeps the first
        // entry if an id comes twice.
        m_mapPhantlingBefore.emplace(p->GetID(), snapshot(*p));
    }
    m_heroBefore = {};
    m_heroBefore.id = g_objHero.GetID();
    m_heroBefore.dwLevel = g_objHero.GetLevel();
    // From level 255 on, both experience values stay 0. Below that, the signed experience is
    // raised to at least 0 before the cast, because -1 would otherwise become the largest 64-bit
    // number.
    if (m_heroBefore.dwLevel < 255) {
        m_heroBefore.u64Exp =
            static_cast<std::uint64_t>(std::max<std::int64_t>(0, g_objHero.GetExp()));
        m_heroBefore.u64NextLevelExp = g_objHero.GetNextLevelExp();
    }
    m_bBattleOver = false;
    m_bResultShown = false;
    m_dwResultTime = 0;
    // With m_bResultShown just cleared, ProcessResult no longer hides the last battle's result
    // windows, so they are closed here in case they are still up.
    HideWindow(IDD_CDlgBattleResult);
    HideWindow(IDD_CDlgDeployedPets);
    if (IUiMainDlg* pMain = UiMainDlg()) {
        pMain->RemoveScreenEffect("autoseek");
        pMain->RemoveScreenEffect("arrivetermini");
    }
    g_objHero.ClearPhantlingMarks();
    if (IUiMainDlg* pMain = UiMainDlg())
        pMain->ResetMouseMode();
    if (CBattleGrave* pGrave = g_objHero.GetBattleGrave())
        pGrave->Reset();
    if (pBattle != nullptr)
        pBattle->SetScreenBlock(nullptr);
    if (CMyYvDialog* pHead = Window(m_pUi, IDD_CDlgStatusHead))
        pHead->Refresh();
    // The small cage lists this battle's catches only.
    g_objHero.GetCaptureCage().ClearRecords();
    EnableToolWindows();
    if (IUiMainDlg* pMain = UiMainDlg()) {
        if (auto* pLayer = dynamic_cast<CDlgMainButtons*>(pMain->GetFloatingLayer()))
            pLayer->ResetButtonGroup();
    }
    WarnWornEquipment();
    if (IUiMainDlg* pMain = UiMainDlg())
        pMain->RemoveScreenEffect("danger_red");
    if (pBattle != nullptr && pBattle->GetWatchMode() == 1)
        PrepareNextCommand();
    if (CMyYvDialog* pFive = Window(m_pUi, IDD_CDlgFiveElement)) {
        pFive->ShowDialog(5);
        pFive->EnableWindow(false);
    }
    if (CMyYvDialog* pShortcut = Window(m_pUi, IDD_CDlgSkillShortcut))
        pShortcut->EnableWindow(false);
    if (pBattle != nullptr && pBattle->IsActive()) {
        if (IUiMainDlg* pMain = UiMainDlg())
            pBattle->SetHwnd(pMain->GetFrameWindow());
    }
}

// Gives at most one card: the first piece in the order of kWearPositions that is broken or nearly
// worn out ends the search. Empty positions are skipped.
void CBattleUI::WarnWornEquipment() {
    for (int nPos : kWearPositions) {
        const CItem* pItem = g_objHero.GetEquipment(nPos);
        if (pItem == nullptr)
            continue;
        const std::uint32_t dwDurability = pItem->m_usDurability;
        if (dwDurability == 0) {
            AddCard(CARD_EQUIP_BROKEN);
            return;
        }
        // Worn means below a tenth of the maximum. With a maximum of 95, a durability of 9 gives
        // 90 < 95 and warns, while 10 gives 100 and does not. Multiplying avoids the rounding of
        // 95 / 10 to 9, which would miss the 9.
        if (dwDurability * 10 < pItem->m_usMaxDurability) {
            AddCard(CARD_EQUIP_WORN);
            return;
        }
    }
}

// Each call takes one step. A shown result without a time opens the windows and stamps the time; a
// stamped one waits, then hides them; only with no result shown does m_bBattleOver lead to
// OnBattleEnd. The early returns keep the battle from ending under the result windows.
void CBattleUI::ProcessResult() {
    CDlgGameInterface* pUi = m_pUi;
    if (m_bResultShown && m_dwResultTime == 0) {
        HideWindow(IDD_CDlgPhantlingHost);
        if (pUi != nullptr && !pUi->m_CDlgBattleResult.IsWindowVisible())
            pUi->m_CDlgBattleResult.ShowDialog(5);
        ApplyWindowLayout(4);
        if (pUi != nullptr) {
            CDlgDeployedPets& deployed = pUi->m_CDlgDeployedPets;
            if (!deployed.IsWindowVisible())
                deployed.ShowDialog(5);
            ApplyWindowLayout(5);
            deployed.RefreshMarks();
        }
        // 0 is the mark of "not yet": a show at clock 0 counts from 1.
        m_dwResultTime = std::max<std::uint32_t>(Now(), 1);
        return;
    }
    if (m_bResultShown) {
        // Windows stamped at tick 5000 close on the first call at 7000 or later. The battle's end
        // then follows on another call, as this branch returns.
        if (Now() - m_dwResultTime >= BATTLE_RESULT_MS) {
            HideWindow(IDD_CDlgDeployedPets);
            HideWindow(IDD_CDlgBattleResult);
            m_bResultShown = false;
        }
        return;
    }
    if (m_bBattleOver) {
        OnBattleEnd();
        // This comes after OnBattleEnd, so the boss result appears once the battle is taken down.
        // The id is cleared even when no role is found, so it is tried once.
        if (m_idPendingBoss != 0) {
            if (CPlayer* pRole = g_objPlayerSet.GetPlayer(m_idPendingBoss, TRUE))
                pRole->ShowBossResult();
            m_idPendingBoss = 0;
        }
    }
}

// Picks the effect by kind and result: kind 5 with result 0 shows "Rehearse_fail", kind 3 with
// result 1 shows "pk_win". Other kinds, and results other than 0 and 1, show nothing.
void CBattleUI::ShowResultEffect() {
    const CHero::SBattleResult& result = g_objHero.GetBattleResult();
    const char* pszWin = nullptr;
    const char* pszFail = nullptr;
    if (result.ucKind == 3 || result.ucKind == 4) {
        pszWin = "pk_win";
        pszFail = "pk_fail";
    } else if (result.ucKind == 5 || result.ucKind == 6) {
        pszWin = "Rehearse_win";
        pszFail = "Rehearse_fail";
    } else {
        return;
    }
    const char* pszName = result.ucResult == 1 ? pszWin : result.ucResult == 0 ? pszFail : nullptr;
    if (pszName == nullptr)
        return;
    IUiMainDlg* pMain = UiMainDlg();
    if (pMain != nullptr)
        pMain->AddScreenEffect(pMain->GetEffectAnchorPoint(), pszName, true);
}

// Runs from ProcessResult. The begin snapshots are left alone here, so they can be read until the
// next battle begins.
void CBattleUI::OnBattleEnd() {
    g_objHero.ClearPendingList();
    ShowResultEffect();
    CBattle* pBattle = Battle();
    if (pBattle != nullptr)
        pBattle->ClearItemUsed();
    // What the battle added to the hero's and the Phantlings' values goes
    // with it: the windows show the values of the world again, and the next
    // battle's gains do not add to these.
    g_objHero.ClearBattleBonuses();
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
        if (CPhantling* p = g_objHero.GetPhantlingByIndex(i))
            p->ClearBattleBonuses();
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->ClearOld();
    ShowCommandBar(BATTLEBAR_REFRESH);
    m_nQuickMagic = 0;
    if (m_pUi != nullptr)
        m_pUi->m_CDlgBattleCmdHero.ClearPendingQuickMagic();
    for (unsigned id : {IDD_CDlgPetTransformAsk, IDD_CDlgFiveElement, IDD_CDlgCageSmall,
                        IDD_CDlgPhantlingLineup, IDD_CDlgCardBook, IDD_CDlgBattleTarget,
                        IDD_CDlgBlank, IDD_CDlgPetSelect, IDD_CDlgPetSummon, IDD_CDlgAutoBattle,
                        IDD_CDlgBattleCmdEscape, IDD_CDlgBattleResult, IDD_CDlgDeployedPets})
        HideWindow(id);
    // The element counters belong to the battle that ended.
    std::fill(std::begin(g_objHeroBless.ucElement), std::end(g_objHeroBless.ucElement), 0);
    EndCommandInput();
    // Auto battle must not carry over: OnBattleBegin has no reset of its own for the flag or the
    // rounds.
    m_bAuto = false;
    SetAutoRounds(0);
    if (pBattle != nullptr)
        pBattle->End();
    RestoreWorldView();
    if (m_fnShowGameWindows)
        m_fnShowGameWindows();
    if (IUiMainDlg* pMain = UiMainDlg()) {
        pMain->SilenceStatusRegion();
        pMain->AutoSupply(true);
    }
    if (CMyYvDialog* pHead = Window(m_pUi, IDD_CDlgStatusHead))
        pHead->Refresh();
    if (m_pUi != nullptr) {
        m_pUi->m_CDlgTeamCreate.SetBattleLock(false);
        m_pUi->m_CDlgTeamLeader.SetBattleLock(false);
        m_pUi->m_CDlgTeamMember.SetBattleLock(false);
    }
    if (m_bPickingTarget && g_objHero.IsGameMaster()) {
        m_bPickingTarget = false;
        PrepareNextCommand();
    }
    if (CMyYvDialog* pShortcut = Window(m_pUi, IDD_CDlgSkillShortcut))
        pShortcut->EnableWindow(true);
    EnableToolWindows();
    // The team's heads with their nobility ranks come back.
    if (CMyYvDialog* pRanks = Window(m_pUi, IDD_CDlgTeamHeads))
        pRanks->ShowDialog(5);
    if (IUiMainDlg* pMain = UiMainDlg()) {
        for (const char* psz : {"soul01", "soul02", "soul03"})
            pMain->RemoveScreenEffect(psz);
        CloseMainMsgBox(MSGBOX_BATTLE_ESCAPE);
        // The battle's hint cards leave the field for the tray.
        pMain->ShowCardTray();
    }
    // Arms the second restore of the view, counted from this tick; OnBattleBegin disarms it if a
    // new battle comes first.
    m_bCameraRestore = true;
    m_dwCameraRestoreTick = Now();
    PostMainDlgCmd(UICMD_SAFEGUARD_PROTECT, 0);
    // Posted for a hero without team members or for the leader; a member who does not lead gets no
    // such command.
    if (g_objHero.GetTeamMemberAmount() == 0 || g_objHero.IsTeamLeader())
        PostMainDlgCmd(UICMD_SEEK_RESUME, 0);
    // OnBattleBegin took this effect off the screen, so it is put back if the hero is still in
    // danger.
    if (g_objHero.IsInDanger() != 0) {
        // Where the main dialog's danger rows put it: the screen's centre.
        if (IUiMainDlg* pMain = UiMainDlg())
            pMain->AddScreenEffect(pMain->GetEffectAnchorPoint(), "danger_red", true);
    }
    RemoveGrids();
    // A jump the battle interrupted does not go on in the world.
    g_objHero.ClearJumpState();
    RoleDataQuery()->SetWorldMode(true);
    PostMainDlgCmd(UICMD_AUTORUN_EVENT, 7);
    PostMainDlgCmd(UICMD_SKILL_BAR_STATE, 0);
    m_bResultShown = false;
    m_dwResultTime = 0;
}

// Subtracts half the view from the hero's world position to get the top-left corner: a hero at
// (2000, 1500) gives (1488, 1173). Nothing is clamped here, so a hero near the map's origin gives
// negative values. Without a map nothing happens.
void CBattleUI::RestoreWorldView() {
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return;
    POINT world{0, 0};
    g_objHero.GetWorldPos(&world);
    const POINT origin{world.x - BATTLE_WORLD_VIEW_HALF_WIDTH,
                       world.y - BATTLE_WORLD_VIEW_HALF_HEIGHT};
    pMap->SetViewOrigin(&origin);
}

void CBattleUI::EnableToolWindows() {
    if (m_pUi != nullptr)
        m_pUi->EnableToolbarButtons(kToolbarToolWindows,
                                    static_cast<int>(std::size(kToolbarToolWindows)));
}

// Looks up the values recorded at the battle's begin. For an unknown id it returns false and
// leaves *pOut as it was; pOut may be null when only the presence matters.
bool CBattleUI::GetPhantlingBefore(OBJID id, SBattleBefore* pOut) const {
    auto it = m_mapPhantlingBefore.find(id);
    if (it == m_mapPhantlingBefore.end())
        return false;
    if (pOut != nullptr)
        *pOut = it->second;
    return true;
}
