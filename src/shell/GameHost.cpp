#include "shell/GameHost.h"

#include "battle/Battle.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/FlowerRank.h"
#include "feature/FriendList.h"
#include "feature/Guide.h"
#include "feature/HeroBless.h"
#include "feature/Item.h"
#include "feature/Nobility.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "feature/PhantlingBag.h"
#include "feature/Safeguard.h"
#include "feature/ServerTime.h"
#include "feature/Shop.h"
#include "feature/SynData.h"
#include "feature/TeacherData.h"
#include "feature/Trade.h"
#include "feature/TrainCurve.h"
#include "feature/TrainingGround.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgBooth.h"
#include "network/msg/MsgSyndicate.h"
#include "network/msg/MsgTeam.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "role/HeroBattle.h"
#include "role/MagicSet.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/GridLink.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MyYvGrid.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/StatusIcon.h"
#include "ui/battle/BattleUI.h"
#include "ui/items/DlgGatherBag.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgAnagenesis.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <memory>

// The main interface once the game was first entered (shell/MainDlg.h).
extern CDlgGameInterface* g_pGameInterface;

namespace {

// A game window by its dialog id; null before the interface exists.
CMyYvDialog* GameWindow(unsigned nDialogId) {
    return g_pGameInterface ? g_pGameInterface->GetWindow(nDialogId) : nullptr;
}

bool IsGameWindowShown(unsigned nDialogId) {
    const CMyYvDialog* pDlg = GameWindow(nDialogId);
    return pDlg != nullptr && pDlg->IsWindowVisible();
}

// The hero's values the message box reads, and the steps its answers take.
class CGameMsgBoxHost : public IMsgBoxHost {
public:
    static constexpr int SYNACT_REQUEST = 5;
    static constexpr int BOOTHACT_PRICE = 12;
    static constexpr int BATTLE_STATE_NONE = 7;

    void PlayEffectSound(int idSound) override {
        const int nVolume =
            g_pMainDlg ? g_pMainDlg->GetCharacterSettings().Values().nSoundVolume : 100;
        RoleDataQuery()->PlaySoundById(static_cast<std::uint32_t>(idSound), 0, nVolume);
    }
    bool IsTradeWindowVisible() override { return IsGameWindowShown(IDD_CDlgTrade); }
    std::uint32_t GetTradeRequester() override { return g_objHero.GetTrade().GetRequester(); }
    std::uint64_t GetHeroMoney() override { return g_objHero.GetMoney(); }
    // The hero's financial contribution to its legion (signed, as the
    // summary keeps it): the donation's minimum follows it.
    std::int64_t GetLegionValue() override {
        return static_cast<std::int32_t>(g_objHero.GetSynData().GetSummaryValue(0));
    }
    std::int64_t GetLegionFunds() override { return g_objHero.GetSyndicateFunds(); }
    std::int64_t GetBusinessIncome() override { return g_objHero.GetBusinessIncome(); }
    std::int64_t GetBusinessDeposit() override { return g_objHero.GetBusinessDeposit(); }
    std::uint32_t GetBusinessId() override { return g_objHero.GetBusinessId(); }
    std::int64_t GetBusinessFunds() override { return g_objHero.GetBusinessFunds(); }
    std::int64_t GetBusinessFundsInEmoney() override {
        return g_objHero.GetBusinessFundsInEmoney();
    }
    std::string GetBusinessName() override { return g_objHero.GetBusinessName(); }
    std::uint32_t GetBusinessValue() override { return g_objHero.GetBusinessValue(); }
    std::uint32_t GetBusinessGiveUpValue() override { return g_objHero.GetBusinessGiveUpValue(); }
    int GetHeroLevel() override { return static_cast<int>(g_objHero.GetLevel()); }
    int GetHeroLevelLimit() override { return g_objHero.GetHeroLevelLimit(); }
    int GetPhantlingLevelLimit() override { return g_objHero.GetPetLevelLimit(); }
    std::uint32_t GetHeroStatusWord0() override { return g_objHero.GetStatus(0); }
    std::uint32_t GetHeroId() override { return g_objHero.GetID(); }
    bool StartClientUpdate() override {
        return g_pMainDlg != nullptr && g_pMainDlg->m_updateStarter.StartDownload() != 0;
    }
    bool IsInTrainingMap() override { return g_objHero.IsInTrainingMap(); }
    std::int64_t GetTimedItemSeconds(std::uint32_t idType) override {
        return g_objHero.HasDblExp(idType)
                   ? std::max<std::int64_t>(g_objHero.GetDblExpRemain(idType), 0)
                   : 0;
    }
    void ReleaseExpItem() override { g_objHero.SetCursorItem(0); }
    // The item on the cursor and the target the hero's experience-ball
    // record names; the level after the use is the target's own while the
    // gain is not known.
    SExpItemUse GetExpItemUse() override {
        SExpItemUse use;
        const CItem* pItem = g_objHero.FindBagItem(g_objHero.GetCursorItem());
        if (!pItem)
            return use;
        use.bItemFound = true;
        use.idItem = pItem->GetID();
        use.dwItemType = pItem->GetType();
        use.strItemName = pItem->m_szName;
        const CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
        use.idTarget = ball.id;
        use.nTargetKind = ball.nMark;
        if (ball.nMark == 1) {
            const CPhantling* pPhantling = g_objHero.GetPhantling(ball.id);
            use.dLevelAfter = pPhantling ? pPhantling->m_nLevel : 0;
        } else {
            use.dLevelAfter = g_objHero.PredictLevel(0);
        }
        return use;
    }
    // Kind 39: the task panel drops the link it followed, or the run to the
    // kept destination goes on.
    void ClearTaskTarget() override {
        if (g_pGameInterface)
            g_pGameInterface->m_CDlgTaskPanel.ClearTarget();
    }
    void PendingTargetStep() override {
        if (g_pMainDlg)
            g_pMainDlg->ResumeSeek();
    }
    // The chat input bar takes the keys back once the box is gone.
    void RestoreChatFocus() override {
        if (g_pGameInterface && g_pGameInterface->m_CDlgChatInput.IsWindowVisible())
            g_pGameInterface->m_CDlgChatInput.FocusEdit();
    }
    std::uint32_t GetBagItemType(std::uint32_t idItem) override {
        const CItem* pItem = g_objHero.FindBagItem(idItem);
        return pItem ? pItem->GetType() : 0;
    }
    SMsgBoxPhantling GetPhantling(std::uint32_t id) override {
        SMsgBoxPhantling out;
        if (const CPhantling* p = g_objHero.GetPhantling(id)) {
            out.bFound = true;
            out.strName = p->GetName();
            out.nLevel = static_cast<int>(p->m_nLevel);
        }
        return out;
    }
    void TrainingTeleport(std::uint32_t idMember, int nArea) override {
        g_objHero.GetTrainingGround().Teleport(idMember, nArea);
    }
    void QuitTrainingGround() override {
        if (CMyYvDialog* pTeleport = GameWindow(IDD_CDlgTrainTeleport))
            pTeleport->ShowDialog(0);
        g_objHero.GetTrainingGround().Quit();
    }
    bool GetPendingFriend(std::uint32_t& id, std::string& name) override {
        const SFriendRequest& request = g_objHero.GetFriendList().GetRequest();
        if (request.id == 0)
            return false;
        id = request.id;
        name = request.szName;
        return true;
    }
    bool IsFriend(std::uint32_t id) override {
        return g_objHero.GetFriendList().GetFriend(id) != nullptr;
    }
    void AnswerFriendRequest(std::uint32_t id, bool bAccept) override {
        g_objHero.GetFriendList().AnswerFriendRequest(id, bAccept);
    }
    int GetTeamPlace() override {
        if (PlayerWorld().GetTeamMemberAmount() <= 0)
            return 0;
        return PlayerWorld().GetTeamMemberId(0) == g_objHero.GetID() ? 2 : 1;
    }
    bool IsSoleTeamLeader() override {
        return PlayerWorld().GetTeamMemberAmount() == 1 &&
               PlayerWorld().GetTeamMemberId(0) == g_objHero.GetID();
    }
    void LeaveTeam() override { g_objHero.LeaveTeam(); }
    void AcceptTeamApply() override { g_objHero.AcceptTeamApply(); }
    void SendTeamAction(int nAction, std::uint32_t idRole) override {
        CMsgTeam msg;
        if (msg.Create(idRole, nAction))
            msg.Send();
    }
    // The answer goes to the one who challenged, in the kind he asked for.
    void AnswerBattleInvite(bool bAccept) override {
        CHeroBattle& battle = g_objHero.GetHeroBattle();
        if (battle.GetInviter() == 0)
            return;
        if (bAccept)
            battle.Accept(battle.GetInviteMode(), battle.GetInviter());
        else
            battle.Refuse(battle.GetInviteMode(), battle.GetInviter());
    }
    std::uint32_t TakeSafeguardPhantling(int nSlot) override {
        CSafeguard* pGuard = g_objHero.GetSafeguard();
        if (!pGuard)
            return 0;
        const std::uint32_t id = pGuard->GetGuard(nSlot);
        pGuard->SetGuard(nSlot, 0);
        return id;
    }
    void AcceptSynApply() override { g_objHero.AcceptSynApply(); }
    void AcceptSynInvite() override { g_objHero.AcceptSynInvite(); }
    // The first name of the pending invitation's pair, as its line gave it.
    std::string GetSynPromptText() override { return g_objHero.GetSynData().GetInviteName(); }
    // The crystal entry the experience-ball answer kept (the target, whether
    // it is the hero, the experience value and the uses), with the crystal
    // rule of the target's level.
    SCrystalUse GetCrystalUse() override {
        namespace L = CrystalRuleLayout;
        const CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
        SCrystalUse use;
        use.idTarget = ball.idCrystal;
        use.bHero = ball.nCrystalFlag != 0;
        use.nExp = static_cast<int>(ball.dwCrystalHigh);
        use.nUses = static_cast<int>(ball.dwCrystalLow);
        use.nHeroLevel = static_cast<int>(g_objHero.GetLevel());
        const CPhantling* pPhantling = use.bHero ? nullptr : g_objHero.GetPhantling(use.idTarget);
        use.bTargetFound = use.bHero || pPhantling != nullptr;
        if (!use.bTargetFound)
            return use;
        IRoleData* pData = RoleDataQuery();
        const CRoleRecord* pRule =
            pData == nullptr ? nullptr
            : use.bHero      ? pData->GetRecord(ROLETABLE_CRYSTAL_RULE_HERO, g_objHero.GetLevel())
                        : pData->GetRecord(ROLETABLE_CRYSTAL_RULE_PHANTLING, pPhantling->m_nLevel);
        if (pRule == nullptr)
            return use;
        use.bRuleFound = true;
        use.nCrystalKind = pRule->I32(L::KIND);
        use.nNeeded = pRule->I32(L::NEEDED);
        use.nHeld = static_cast<int>(g_objHero.GetCrystalCount(use.nCrystalKind));
        const std::uint64_t u64Exp = pRule->U32(L::EXP);
        if (use.bHero) {
            use.dHeroLevel = g_objHero.PredictLevel(u64Exp);
        } else {
            use.strPhantlingName = pPhantling->GetName();
            use.nPhantlingLevel = static_cast<int>(pPhantling->CalcLevelWithItemExp(u64Exp, true));
        }
        return use;
    }
    void SendLegionRequest() override {
        if (g_objHero.GetSyndicateId() != 0) {
            CMsgSyndicate msg;
            if (msg.Create(SYNACT_REQUEST, g_objHero.GetSynData().GetRequestRole()))
                msg.Send();
        }
        if (CMyYvDialog* pCorps = GameWindow(IDD_CDlgCorps))
            pCorps->ShowDialog(0);
    }
    void LeaveFamily() override { g_objHero.LeaveFamily(); }
    bool DonateFamilyMoney(std::uint64_t u64Amount) override {
        return g_objHero.DonateFamilyMoney(static_cast<std::uint32_t>(u64Amount),
                                           static_cast<std::uint32_t>(u64Amount >> 32));
    }
    void AnswerLegionApplicant(bool bAccept) override {
        g_objHero.AnswerAllyApply(g_objHero.GetSynData().GetSynApplyName(), bAccept);
    }
    void AnswerStudent(bool bInvite, bool bAccept) override {
        CTeacherData& teacher = g_objHero.GetTeacherData();
        if (bInvite)
            teacher.AnswerStudentInvite(teacher.GetRequester(), bAccept);
        else
            teacher.AnswerStudentApply(teacher.GetRequester(), bAccept);
    }
    std::string GetPublishText() override { return g_objHero.GetPublishText(); }
    void SubmitPublishText() override { g_objHero.SubmitPublishText(); }
    void SendExamCode4() override { g_objHero.SendExamCode4(); }
    void AddNameFilter(const char* pszName) override {
        g_objChatMsgList.AddNameFilter(pszName);
        if (CMyYvDialog* pFilter = GameWindow(IDD_CDlgNameFilter))
            pFilter->ShowDialog(5);
    }
    void SendBoothPrice(int nPrice) override {
        const CBooth& booth = g_objHero.GetBooth();
        CMsgBooth msg;
        // The hours go in the value field, where the answer reads them.
        if (msg.Create(BOOTHACT_PRICE, booth.GetId(), 0, 0, 0, 0,
                       static_cast<std::uint32_t>(nPrice), 0, booth.GetKey()))
            msg.Send();
    }
    // A booth buy in emoney, once the player confirmed the price: the view
    // that lists the good asks, after its checks.
    void BuyFromBooth(bool bPhantling, int nId, int nValue1, int nValue2) override {
        const auto id = static_cast<std::uint32_t>(nId);
        const std::uint32_t kind = bPhantling ? BOOTHENTRY_PHANTLING : BOOTHENTRY_ITEM;
        CBoothView* pView = &g_objHero.GetBoothView(0);
        if (pView->Find(id, kind) == nullptr && g_objHero.GetBoothView(1).Find(id, kind) != nullptr)
            pView = &g_objHero.GetBoothView(1);
        const auto dwLow = static_cast<std::uint32_t>(nValue1);
        const auto dwHigh = static_cast<std::uint32_t>(nValue2);
        if (bPhantling)
            pView->BuyPhantling(id, BOOTHKIND_PHANTLING_SECOND, dwLow, dwHigh);
        else
            pView->BuyItem(id, BOOTHKIND_ITEM_SECOND, dwLow, dwHigh);
    }
    // The gathering question's OK: the Phantling it named first goes to the
    // leader's place, from where it may gather. The line-up window swaps it
    // in and asks the server; the second one named was only the alternative.
    void PlacePhantling(std::uint32_t idPhantling, bool, int) override {
        if (!g_pGameInterface)
            return;
        g_pGameInterface->m_CDlgPhantlingHost.PromoteToLeader(idPhantling);
    }
    // The Phantling goes into the battle through the hero's battle bar,
    // which takes the box's answer.
    void UsePhantlingInBattle(std::uint32_t idPhantling) override {
        AnswerWindow(IDD_CDlgBattleCmdHero, MSGBOX_PHL_BATTLE_ASK, true,
                     static_cast<int>(idPhantling));
    }
    void AnswerWindow(unsigned nDialogId, int nKind, bool bOk, int nParam) override {
        // The battle's questions count only while a battle runs.
        if (nDialogId == IDD_CDlgBattleCmdHero) {
            CBattle* pBattle = QueryDefaultBattle();
            if (!pBattle || !pBattle->IsActive())
                return;
        }
        CMyYvDialog* pWindow = GameWindow(nDialogId);
        if (!pWindow)
            return;
        if (nDialogId == IDD_CDlgExamB)
            pWindow->ShowDialog(5);
        pWindow->OnMsgBoxAnswer(nKind, bOk, nParam);
    }
    SExamSummary GetExamSummary(int nExam) override {
        SExamSummary out;
        if (nExam == 1) {
            out.dwStart = g_objHero.GetExamValue();
            out.nSteps5 = g_objHero.GetExamTicks5();
            out.nSteps15 = g_objHero.GetExamTicks15();
        } else {
            // The report of the handed-in exam: its score, the server's
            // result and the experience gained.
            out.dwStart = g_objHero.GetExamValue2();
            out.nScore = g_objHero.GetListScore();
            out.nCount = g_objHero.GetExamResultValue();
            out.i64Value = g_objHero.GetExamGainedExp();
        }
        return out;
    }
};

CGameMsgBoxHost g_objMsgBoxHost;

// The hero's values the status icons read; the rest reads as none.
class CGameStatusIconHost : public IStatusIconHost {
public:
    int GetGender() override { return g_objHero.GetSex(); }
    void GetFlowerCounters(int a[4], int b[4]) override {
        for (int i = 0; i < 4; ++i) {
            a[i] = g_objHero.GetFlowerSum(i);
            b[i] = g_objHero.GetFlowerCount(i);
        }
    }
    int GetFlowerKind() override { return g_objHero.GetLastFlowerKind(); }
    int GetFlowerRainMarker() override { return g_objHero.GetLastFlowerAmount(); }
    void SetFlowerEffect(const char* pszName) override { g_objHero.SetFlowerEffect(pszName); }
    void AddHeroEffect(const char* pszName) override { g_objHero.AddEffect(pszName); }
    bool IsFlowerPending() override { return g_objHero.GetFlowerShow() != 0; }
    DWORD GetLastFlowerTick() override { return g_objHero.GetFlowerShowTime(); }
    int GetFlowerValue() override { return g_objHero.GetFlowerShow(); }
    int GetHeroLevel() override { return static_cast<int>(g_objHero.GetLevel()); }
    std::uint32_t GetHeroId() override { return g_objHero.GetID(); }
    std::uint32_t GetSyndicateRank() override { return g_objHero.GetSyndicateRank(); }
    std::int64_t GetHeroExp() override { return g_objHero.GetExp(); }
    bool IsBlessed() override { return g_objHero.IsBlessed(); }
    // The hero's timed items and buffs: the seconds left, -1 for a type the
    // table does not hold (its icon goes).
    std::int64_t GetTimedItemSeconds(int nStatus) override {
        const auto idType = static_cast<std::uint32_t>(nStatus);
        if (!g_objHero.HasDblExp(idType))
            return -1;
        return std::max<std::int64_t>(g_objHero.GetDblExpRemain(idType), 0);
    }
    int GetCoachPoints() override {
        const CGuide* pGuide = g_objHero.GetGuide();
        return pGuide ? pGuide->GetValue() : 0;
    }
    int GetCoachValue() override {
        const CGuide* pGuide = g_objHero.GetGuide();
        return pGuide ? static_cast<int>(pGuide->m_dwCoachValue) : 0;
    }
    void GetServerTime(int& hour, int& minute) override {
        const CServerTime* pTime = g_objHero.GetServerTime();
        // Unknown until the server's time arrives: a zero would read as
        // midnight and fire the midnight requests at login.
        if (!pTime || !pTime->IsSet()) {
            hour = minute = -1;
            return;
        }
        hour = pTime->GetHour();
        minute = pTime->GetMinute();
    }
    void PlayRoleSound(const char* pszFile) override {
        RoleDataQuery()->PlaySound(pszFile, 0, 100, 1);
    }
    void QueryFlowerRank() override { g_objHero.GetFlowerRank().QueryAll(); }
    SNobilityTip GetNobilityTip() override {
        const SNobilityInfo& info = g_objHero.GetNobility().GetHeroInfo();
        SNobilityTip tip;
        tip.u64Donation = info.u64Donation;
        tip.nPlace = static_cast<int>(info.dwValue);
        const std::uint32_t idTitle =
            CNobility::GetRankTitleId(info.nRank, 0, 0, g_objHero.GetSex());
        tip.strRankTitle = idTitle != 0 ? CHero::DataSetText(idTitle) : "";
        return tip;
    }
    void QueryNobility() override { g_objHero.GetNobility().Query(g_objHero.GetID(), true); }
    std::string GetHeroRankIcon() override {
        return CNobility::GetHeroRankIcon(g_objHero.GetNobility().GetHeroRank(),
                                          g_objHero.GetSex());
    }
    // The coach experience share: the guide's bucket holds its minutes and
    // their start, the first of its two reals the level share.
    DWORD GetCoachExpStart() override {
        const CGuide* pGuide = g_objHero.GetGuide();
        return pGuide ? pGuide->m_dwBucketTime : 0;
    }
    void SetCoachExpStart(DWORD dwTick) override {
        if (CGuide* pGuide = g_objHero.GetGuide())
            pGuide->m_dwBucketTime = dwTick;
    }
    // The coach experience icon needs the hero's guide record.
    bool IsGuideSet() override { return g_objHero.GetGuide() != nullptr; }
    int GetGuideMinutes() override {
        const CGuide* pGuide = g_objHero.GetGuide();
        return pGuide ? static_cast<int>(pGuide->m_dwBucketValue) : 0;
    }
    double GetGuideLevelShare() override {
        const CGuide* pGuide = g_objHero.GetGuide();
        return pGuide ? pGuide->m_fValue[0] : 0.0;
    }
    std::int64_t GetLevelUpExp(int nLevel) override {
        return static_cast<std::int64_t>(CHero::LevelExpOf(static_cast<std::uint32_t>(nLevel)));
    }
    int GetBlessState() override { return g_objHeroBless.nMode; }
    void SetBlessState(int nState) override { g_objHeroBless.nMode = nState; }
    std::int64_t GetBlessExpiry() override { return g_objHeroBless.dwEndTime; }
    void AddCard(int nType) override {
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->AddCard(nType);
    }
    // After the midnight coach request: a VIP hero's guide puts its hint
    // card up, and every role in view of level 70 or more is a possible
    // coach again.
    void OnCoachMidnight() override {
        if (g_nGuideLevel > 0)
            if (CGuide* pGuide = g_objHero.GetGuide()) {
                pGuide->SetHintPending(true);
                if (CCardManager* pCards = g_objHero.GetCardManager())
                    pGuide->ShowHintCard(*pCards);
            }
        const unsigned nAmount = static_cast<unsigned>(g_objPlayerSet.GetPlayerAmount());
        for (unsigned i = 0; i < nAmount; ++i)
            if (CPlayer* pPlayer = g_objPlayerSet.GetPlayerByIndex(i);
                pPlayer != nullptr && pPlayer->GetLevel() >= 70)
                pPlayer->SetCoach(100);
    }
    // The coach marking pass runs over the roles in view.
    int GetRoleCount() override { return g_objPlayerSet.GetPlayerAmount(); }
    bool GetRole(int nIndex, SCoachRole& role) override {
        CPlayer* pPlayer = g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned>(nIndex));
        if (pPlayer == nullptr)
            return false;
        role.id = pPlayer->GetID();
        role.dwStatus0 = pPlayer->GetStatus(0);
        role.nLevel = static_cast<int>(pPlayer->GetLevel());
        role.bSynMember = g_objHero.GetSyndicateId() != 0 &&
                          pPlayer->GetSyndicateId() == g_objHero.GetSyndicateId();
        return true;
    }
    // The mark is the player's select rule while the search runs: 1 a
    // possible student, 0 another player, 255 once the search ended.
    void SetCoachMark(int nIndex, std::uint8_t byMark, int nFoot) override {
        CPlayer* pPlayer = g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned>(nIndex));
        if (pPlayer == nullptr)
            return;
        pPlayer->SetSelectRule(byMark);
        if (nFoot > 0 && !pPlayer->TestEffect("Coach_foot"))
            pPlayer->AddEffect("Coach_foot");
        else if (nFoot < 0 && pPlayer->TestEffect("Coach_foot"))
            pPlayer->DelEffect("Coach_foot");
    }
    void SetCoachSearch(bool bOn) override { g_objHero.SetCoachSearch(bOn); }
};

CGameStatusIconHost g_objStatusIconHost;

// The tips' reads of the windows: which are shown.
class CGameTipHost : public ITipHost {
public:
    bool IsDialogShown(int nDialogId) override {
        CMyYvDialog* pDlg = g_pGameInterface
                                ? g_pGameInterface->GetWindow(static_cast<unsigned>(nDialogId))
                                : nullptr;
        return pDlg != nullptr && pDlg->IsWindowVisible();
    }
    int GetHoverTipArg() override { return g_pMainDlg ? g_pMainDlg->GetTipArg() : 0; }
    // Repair costs are shown while the shop's repair button has armed the
    // repair.
    bool IsRepairMode() override { return g_pMainDlg != nullptr && g_pMainDlg->IsRepairMode(); }
    int GetShopId() override {
        const CShop& shop = g_objHero.GetShop();
        return shop.IsOpen() ? static_cast<int>(shop.GetShopId()) : 0;
    }
    int GetShopPriceKind() override {
        const CShop& shop = g_objHero.GetShop();
        return shop.IsOpen() ? shop.GetPriceKind() : 0;
    }
    bool GetWeaponSkillLevel(int nSkillType, int& nLevel) override {
        const SWeaponSkill* pSkill = g_objHero.GetWeaponSkill(nSkillType & 0xFFFF);
        if (!pSkill)
            return false;
        nLevel = pSkill->usLevel;
        return true;
    }
    bool CanUseWeaponType(int nSkillType) override {
        return g_objHero.CanUseWeaponType(nSkillType);
    }
    int GetRepairCost(const CItem& item) override { return item.GetRepairCost(); }
};

// The Phantling card's values from what the hero's records hold of the
// Phantling; the figure is one look preview the shell keeps for the card.
class CGamePhantlingTipHost : public IPhantlingTipHost {
public:
    void FillCard(const CPhantling& p, SPhantlingCard& card) override {
        card.nRankTier = 0;
        for (const auto& [kind, place] : p.m_mapRank) {
            const int nPlace = static_cast<int>(place);
            if (nPlace >= 1 && nPlace <= 5 && (card.nRankTier == 0 || nPlace < card.nRankTier))
                card.nRankTier = nPlace;
        }
        card.dwLook = p.m_idType;
        char szElement[256] = {};
        if (GetElementKey(&p, szElement, sizeof szElement))
            card.strElementIcon = szElement;
        if (const char* pszKind = p.GetKindText()) {
            card.bHasKindText = true;
            card.strKindText = pszKind;
        }
        card.nScoreA = static_cast<int>(p.m_nScoreBonusB);
        card.nScoreB = static_cast<int>(p.m_nScoreBonusA);
        // The identity tag of the info record; 0 shows the "none" line.
        card.dwExtraValue = p.m_nInfoValue;
        card.nAgility = static_cast<int>(p.GetAgility());
        card.nAgilityBonus = p.m_nBattleAgilityBonus;
        card.nLuck = static_cast<int>(p.GetLuck());
        card.nLife = static_cast<int>(p.GetLife());
        card.nMaxLife = static_cast<int>(p.GetMaxLife());
        card.nLifeBonus = p.m_nBattleLifeBonus;
        card.nMana = static_cast<int>(p.m_nMana);
        card.nMaxMana = static_cast<int>(p.GetMaxMana());
        card.bAssigned = p.m_usPosition != 0;
        card.nPlace = 0;
        if (g_pGameInterface != nullptr) {
            // Where the Phantling stands in the hero's line-up, as the
            // Phantling host keeps it.
            const CDlgPhantlingHost& host = g_pGameInterface->m_CDlgPhantlingHost;
            card.bAssigned = !host.IsUnassigned(p.m_id);
            if (host.IsLeader(p.m_id))
                card.nPlace = 1;
            else if (host.IsDeputy(p.m_id))
                card.nPlace = 2;
            else if (host.IsInFirstGroup(p.m_id))
                card.nPlace = 3;
            else if (host.FindAdvisor(p.m_id, nullptr))
                card.nPlace = 4;
        }
        card.strShownName = p.GetShownName();
        card.dwFlags = p.GetFlags();
        card.dwScore = p.GetScore();
        card.dwStars = p.GetStars();
        card.nLevel = static_cast<int>(p.m_nLevel);
        card.u64Exp = p.m_i64Exp;
        card.u64LevelUpExp = p.GetLevelUpExp();
        card.nBaseValue = static_cast<int>(p.m_nQuality);
        card.nPhysicalAttack = static_cast<int>(p.GetPhysicalAttack());
        card.nAttackBonus = p.m_nBattleAttackBonus;
        // The values as they stand now, points and growth included.
        card.nPhysicalDefence = static_cast<int>(p.GetAttr(ATTR_DEFENCE));
        card.nMagicAttack = static_cast<int>(p.GetAttr(ATTR_MAGIC_ATTACK));
        card.nMagicDefence = static_cast<int>(p.GetAttr(ATTR_MAGIC_DEFENCE));
        card.bBattleMark = p.m_bJoinedBattle != 0;
    }
    CDummy* GetPreviewRole() override {
        if (!m_pPreview)
            m_pPreview = std::make_unique<CDummy>();
        return m_pPreview.get();
    }
    void Release() { m_pPreview.reset(); }

private:
    // The Phantling's attributes by number: physical defence, magic attack
    // and defence.
    static constexpr int ATTR_DEFENCE = 4;
    static constexpr int ATTR_MAGIC_ATTACK = 5;
    static constexpr int ATTR_MAGIC_DEFENCE = 6;
    std::unique_ptr<CDummy> m_pPreview;
};

CGamePhantlingTipHost g_objPhantlingTipHost;

CGameTipHost g_objTipHost;

// The grids' reads of the hero's item lists.
class CGameGridLink : public IGridLink {
    // The portrait record's kind of a face picture.
    static constexpr std::uint32_t kFacePicture = 1;
    static const CItem* CellItem(int nGridKind, int nSlot, int nCellIndex);

public:
    void OnBagGridHover(int nCellIndex, int /*nSlot*/) override {
        if (g_pGameInterface)
            g_pGameInterface->m_CDlgHeroBag.OnGridHover(nCellIndex);
    }
    void OnPhantlingBagGridHover(int nSlot) override {
        if (g_pGameInterface)
            g_pGameInterface->m_CDlgPhantlingBag.OnGridHover(nSlot);
    }
    void SetTradeHoverItem(int nEntry, int x, int y, int nGridKind) override {
        if (g_pGameInterface)
            g_pGameInterface->m_CDlgTrade.SetHoverItem(nEntry, x, y, nGridKind);
    }
    // The item behind a cell: the bag's by slot for the bag, the item bar,
    // the giving window and the Phantling backpack; the second list's; the
    // trade entries by cell (items only); the two warehouses' by slot.
    bool GetCellItem(int nGridKind, int nSlot, int nCellIndex, SGridItemView& out) override {
        const CItem* pItem = CellItem(nGridKind, nSlot, nCellIndex);
        if (pItem == nullptr)
            return false;
        out.nAmount = pItem->m_nAmount;
        out.nAmountLimit = GetItemTypeMaxStack(pItem->GetType());
        out.dwAddition = pItem->m_dwAddition;
        return true;
    }
    bool FindTradePhantling(int nGridKind, int idPhantling, int& nEntry) override {
        const bool bOwn = nGridKind == GRIDKIND_TRADE_OWN;
        if (!bOwn && nGridKind != GRIDKIND_TRADE_OTHER)
            return false;
        const int n = bOwn ? g_objHero.GetMyTradeAmount() : g_objHero.GetOtherTradeAmount();
        for (int i = 0; i < n; ++i) {
            const BoothEntry* p =
                bOwn ? g_objHero.GetMyTradeEntry(i) : g_objHero.GetOtherTradeEntry(i);
            if (p != nullptr && p->pPhantling &&
                p->pPhantling->GetID() == static_cast<std::uint32_t>(idPhantling)) {
                nEntry = i;
                return true;
            }
        }
        return false;
    }
    // A Phantling cell names its Phantling: an own one, or one on the trade
    // table; any other number is a Phantling type (the species hold's
    // grids).
    static const CPhantling* CellPhantling(std::uint32_t id) {
        const CPhantling* p = g_objHero.GetPhantling(id);
        for (int i = 0; p == nullptr && i < g_objHero.GetMyTradeAmount(); ++i)
            if (const BoothEntry* e = g_objHero.GetMyTradeEntry(i);
                e && e->pPhantling && e->pPhantling->GetID() == id)
                p = e->pPhantling.get();
        for (int i = 0; p == nullptr && i < g_objHero.GetOtherTradeAmount(); ++i)
            if (const BoothEntry* e = g_objHero.GetOtherTradeEntry(i);
                e && e->pPhantling && e->pPhantling->GetID() == id)
                p = e->pPhantling.get();
        return p;
    }
    bool GetPhantlingFace(int idPhantling, std::string& file, std::string& section) override {
        const auto id = static_cast<std::uint32_t>(idPhantling);
        const CPhantling* p = CellPhantling(id);
        const std::uint32_t idFace = p != nullptr ? p->GetFace() : ::GetPhantlingFace(id);
        IRoleData* pRole = RoleDataQuery();
        const CRoleRecord* pFace = idFace != 0 && pRole != nullptr
                                       ? pRole->NeedPair(ROLETABLE_PORTRAIT, idFace, kFacePicture,
                                                         "portrait", "Phantling face tip")
                                       : nullptr;
        if (pFace == nullptr)
            return false;
        file = pFace->Text(0, 64);
        section = pFace->Text(64, 64);
        return true;
    }
    bool GetCellName(int nContentKind, int nId, std::string& name) override {
        switch (nContentKind) {
        case GRIDCONTENT_MAGIC: {
            const CRoleRecord* pSkill = g_objHero.GetMagicSet().Find(nId);
            // Type 0: a skill the battle does not cast, named by no tip.
            const std::uint32_t idType = pSkill != nullptr ? pSkill->U32(MAGICTYPE_TYPE) : 0;
            const CRoleRecord* pType =
                idType != 0 ? RoleDataQuery()->NeedRecord(ROLETABLE_SKILL_TYPE, idType, "magictip",
                                                          "skill cell name")
                            : nullptr;
            if (pType == nullptr)
                return false;
            name = pType->Text(SkillTypeLayout::NAME, SkillTypeLayout::NAME_SIZE);
            return !name.empty();
        }
        case GRIDCONTENT_PHANTLING: {
            // As for the face: a Phantling of the hero or the trade table,
            // else a kind of the species hold.
            const auto id = static_cast<std::uint32_t>(nId);
            if (const CPhantling* p = CellPhantling(id)) {
                name = p->GetName();
                return true;
            }
            std::uint32_t dwIcon = 0;
            return traincurve::FindKindRecord(id, dwIcon, name) && !name.empty();
        }
        default:
            return false;
        }
    }
    // A right-click in the gathering backpack: the cell's entry goes back
    // to the hero's bag from the Phantling the window shows.
    void PutInGatheringBag(int nSlotData) override {
        if (g_pGameInterface == nullptr)
            return;
        const std::uint32_t idPhantling = g_pGameInterface->m_CDlgGatherBag.GetCurrent();
        g_objHero.GetPhantlingBag().TakeOutToBag(static_cast<std::uint32_t>(nSlotData), idPhantling,
                                                 g_objHero.GetID());
    }
    // Another player's item as the item cache holds it (the auction's and
    // the item links' pictures); nothing until the server has answered.
    bool GetOtherItem(std::uint32_t id, SImageItem& out) override {
        const COtherItem* pCache = g_objHero.GetOtherItem();
        const CItem* pItem = pCache != nullptr ? pCache->GetItem(id) : nullptr;
        if (pItem == nullptr)
            return false;
        out.bIsItem = true;
        out.bHasItem = true;
        out.idType = pItem->GetType();
        out.nGrade = GetItemGrade(*pItem);
        out.dwAddition = pItem->m_dwAddition;
        out.nAmount = pItem->m_nAmount;
        out.nAmountLimit = GetItemTypeMaxStack(pItem->GetType());
        return true;
    }
    // A talent cell's entry (talent id x 100 + level): the talent record's
    // name, description and kind.
    bool GetTalentInfo(int idTalent, std::string& name, std::string& desc, int& nKind,
                       std::string& extra) override {
        IRoleData* pEx = RoleDataExQuery();
        const CRoleRecord* pTalent =
            idTalent > 0 && pEx != nullptr
                ? pEx->NeedRecord(ROLETABLE_PHANTLING_TALENT,
                                  static_cast<std::uint32_t>(idTalent) / 100, "talent",
                                  "talent tip")
                : nullptr;
        if (pTalent == nullptr)
            return false;
        name = pTalent->Text(PhantlingTalentLayout::NAME, PhantlingTalentLayout::NAME_SIZE);
        desc = pTalent->Text(PhantlingTalentLayout::DESCRIPTION,
                             PhantlingTalentLayout::DESCRIPTION_SIZE);
        nKind = pTalent->I32(PhantlingTalentLayout::KIND);
        extra.clear();
        return true;
    }
    // 0 the hero's own booth, 1 the booth the hero looks at, 2 the browsed
    // one.
    bool GetBoothEntry(int nBooth, int nIndex, SImageItem& out) override {
        const BoothEntry* pEntry = nullptr;
        if (nBooth == 0)
            pEntry = g_objHero.GetBooth().GetEntry(nIndex);
        else if (nBooth == 1 || nBooth == 2)
            pEntry = g_objHero.GetBoothView(nBooth - 1).GetEntry(nIndex);
        if (pEntry == nullptr)
            return false;
        out.bIsItem = pEntry->kind == BOOTHENTRY_ITEM;
        out.bHasItem = pEntry->pItem != nullptr;
        if (const CItem* pItem = pEntry->pItem.get()) {
            out.idType = pItem->GetType();
            out.nGrade = GetItemGrade(*pItem);
            out.dwAddition = pItem->m_dwAddition;
            out.nAmount = pItem->m_nAmount;
            out.nAmountLimit = GetItemTypeMaxStack(pItem->GetType());
        }
        return true;
    }
};

CGameGridLink g_objGridLink;

const CItem* CGameGridLink::CellItem(int nGridKind, int nSlot, int nCellIndex) {
    switch (nGridKind) {
    case GRIDKIND_HERO_BAG:
    case GRIDKIND_ITEM_BAR:
    case GRIDKIND_GIVE:
    case GRIDKIND_PHANTLING_BAG:
        return g_objHero.GetItemByIndex(nSlot);
    case GRIDKIND_BAG2:
        return g_objHero.GetItem2ByIndex(nSlot);
    case GRIDKIND_TRADE_OTHER:
    case GRIDKIND_TRADE_OWN: {
        const BoothEntry* pEntry = nGridKind == GRIDKIND_TRADE_OWN
                                       ? g_objHero.GetMyTradeEntry(nCellIndex)
                                       : g_objHero.GetOtherTradeEntry(nCellIndex);
        return pEntry != nullptr && pEntry->kind == BOOTHENTRY_ITEM ? pEntry->pItem.get() : nullptr;
    }
    case GRIDKIND_DEPOT:
        return g_objHero.GetDepotItemByIndex(0, nSlot);
    case GRIDKIND_DEPOT2:
        return g_objHero.GetDepotItemByIndex(1, nSlot);
    default:
        return nullptr;
    }
}

} // namespace

void InstallGameHosts() {
    InstallMsgBoxHost(&g_objMsgBoxHost);
    InstallStatusIconHost(&g_objStatusIconHost);
    InstallTipHost(&g_objTipHost);
    InstallGridLink(&g_objGridLink);
    InstallPhantlingTipHost(&g_objPhantlingTipHost);
}

void RemoveGameHosts() {
    InstallMsgBoxHost(nullptr);
    InstallStatusIconHost(nullptr);
    InstallTipHost(nullptr);
    InstallGridLink(nullptr);
    InstallPhantlingTipHost(nullptr);
    g_objPhantlingTipHost.Release();
}
