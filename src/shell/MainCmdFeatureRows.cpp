// The rest of the feature rows of the command table: the practice and the
// exam, the legion's diplomacy, contributions and applicant question, the
// NPC windows opened for the current NPC, the teacher questions, the HP/MP
// reserves, brewing, friends and left words, the windows the nobility and
// the Phantlings redraw, the task panel and the capture cage's catch.
//
// Most rows only redraw one window after a message changed the hero's data;
// a window hidden at the time is redrawn anyway unless the row says "when
// shown", so it shows the new data when it opens.
#include "chatext/ChatExt.h"
#include "feature/CaptureCage.h"
#include "feature/FriendList.h"
#include "feature/LeaveWordList.h"
#include "feature/SynData.h"
#include "feature/TeacherData.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "shell/MainDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgGameInterface.h"
#include "world/GamePlayerSet.h"

#include <cstdint>
#include <string>

namespace {

// Windows refreshed by their row, whether shown or not.
struct SFeatureRefreshRow {
    std::uint32_t nCmd;
    unsigned nDialogId[2]; // 0: none
};
constexpr SFeatureRefreshRow kFeatureRefreshRows[] = {
    {UICMD_EXAM_B_REFRESH, {404, 0}},       // practice question
    {UICMD_EXAM_A_REFRESH, {413, 0}},       // exam questions
    {UICMD_SYN_DIPLOMACY_LIST, {393, 0}},   // legion diplomacy list
    {UICMD_SYN_CONTRIBUTE_LIST, {398, 0}},  // legion contribution list
    {UICMD_BOOTH_SETTLE_REFRESH, {406, 0}}, // stall settlement
    {UICMD_SYN_CONTRIBUTE_RANK, {408, 0}},  // legion contribution ranking
    {UICMD_SYN_TOTEM_LIST, {407, 0}},       // legion totem list
    {UICMD_MERIT_RANK_LIST, {412, 0}},      // merit ranking list
    {UICMD_RELATION_LIST, {420, 421}},      // relation list and its list view
    {UICMD_RELATION_LIST_VIEW, {421, 0}},   // the list view alone
    {UICMD_BREW_REFRESH, {440, 439}},       // brewing slots and the list selection
    {UICMD_BREW_LIST, {439, 0}},            // the list selection
    {UICMD_BREW_MISSING, {441, 0}},         // missing materials
    {UICMD_FRIENDS_REFRESH, {160, 446}},    // friends and the friend words view
    {UICMD_FRIEND_INFO, {442, 0}},          // friend detail
    {UICMD_HERO_ATTR_REFRESH, {289, 0}},    // hero attributes
    {UICMD_FUNC_MENU_REFRESH, {455, 0}},    // function menu
    {UICMD_FLOWER_RANK_REFRESH, {460, 0}},  // flower ranking
    {UICMD_PHANTLING_POWER, {467, 0}},      // Phantling power
    {UICMD_NOBLE_MINI, {507, 0}},           // nobility small window
};

// The confirmation kinds the exams end with.
constexpr int MSGBOX_PRACTICE_END = 94;
constexpr int MSGBOX_EXAM_END = 95;
constexpr int PRACTICE_MODE = 1;
constexpr int EXAM_MODE = 0;
// The practice's answer argument that moves the clock on.
constexpr int PRACTICE_RIGHT_ANSWER = 10;

// The legion applicant's question: the applicant's two names.
constexpr int MSGBOX_SYN_APPLY = 101;
constexpr std::uint32_t TEXT_SYN_APPLY = 200427;
// The teacher questions name the player who asked.
constexpr int MSGBOX_STUDENT_APPLY = 116;
constexpr int MSGBOX_STUDENT_INVITE = 119;
constexpr std::uint32_t TEXT_STUDENT_APPLY = 200749;
constexpr std::uint32_t TEXT_STUDENT_INVITE = 200750;

// The grade grid's mode for each of its two rows.
constexpr int GRADE_GRID_MODE_1304 = 1;
constexpr int GRADE_GRID_MODE_1305 = 0;

// The left word's sender and face.
constexpr int LEAVE_WORD_SENDER = 0;
constexpr int LEAVE_WORD_FACE = 1;

// A left word for a friend goes through the friend window in mode 2.
constexpr int FRIEND_WORD_MODE = 2;

// The chat line's sound.
constexpr int SOUND_CHAT_LINE = 40003;

// A catch whose value2 has this bit may be transformed at once.
constexpr std::uint32_t CAGE_CATCH_TRANSFORM = 2;

// The name of the role in view with that id; empty when it is not in view.
std::string FeatureRoleName(std::uint32_t id) {
    if (id == 0)
        return {};
    CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 0);
    return pRole ? std::string(pRole->GetName()) : std::string();
}

} // namespace

void COrlentDlg::SetFeatureRowCommands() {
    for (const SFeatureRefreshRow& row : kFeatureRefreshRows)
        SetCommand(row.nCmd, [this, row](int) {
            for (unsigned nId : row.nDialogId)
                if (nId != 0)
                    if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nId))
                        pDlg->Refresh();
        });

    // ---- The practice (the single-question exam). ----
    SetCommand(UICMD_EXAM_B_START, [this](int nFlag) {
        g_objHero.SetExamRunning(nFlag != 0 ? 1 : 0);
        g_objHero.SendExamCode2();
        m_dlgGameInterface.m_CDlgExamB.Open(PRACTICE_MODE);
    });
    SetCommand(UICMD_EXAM_B_CLOCK, [this](int nValue) {
        if (nValue == PRACTICE_RIGHT_ANSWER)
            m_dlgGameInterface.m_CDlgExamB.UpdateClock();
        else
            m_dlgGameInterface.m_CDlgExamB.UpdatePenaltyClock(nValue);
    });
    SetCommand(UICMD_EXAM_B_END, [this](int) {
        m_dlgGameInterface.m_CDlgExamB.CloseIfOpen();
        if (g_objHero.IsExamRunning())
            AskInBox(MSGBOX_PRACTICE_END, 0);
    });
    // ---- The exam (the question list). ----
    SetCommand(UICMD_EXAM_A_START, [this](int) {
        g_objHero.ClearQuestions();
        g_objHero.SendExamCode7();
        m_dlgGameInterface.m_CDlgExamA.Open(EXAM_MODE);
    });
    SetCommand(UICMD_EXAM_A_STATE, [this](int nRight) {
        m_dlgGameInterface.m_CDlgExamA.ShowAnswerResult(nRight != 0);
    });
    SetCommand(UICMD_EXAM_A_END, [this](int) {
        m_dlgGameInterface.m_CDlgExamA.CloseIfOpen();
        AskInBox(MSGBOX_EXAM_END, 0);
    });

    // ---- Legion. ----
    SetCommand(UICMD_SYN_DIPLOMACY_SELECTED,
               [this](int) { m_dlgGameInterface.m_CDlgCorpsDiplomacy.RefreshSelected(); });
    SetCommand(UICMD_SYN_APPLY_ASK, [this](int) {
        const CSynData& syn = g_objHero.GetSynData();
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(TEXT_SYN_APPLY), syn.GetInviteName(),
                   syn.GetInviteName2());
        SMsgBoxParam param;
        param.nKind = MSGBOX_SYN_APPLY;
        param.pszText = szText;
        m_dlgMsgBox.ShowMsgBox(param);
    });

    // The legion's orders: an icon for every member but the leader, who
    // gave them; opening it shows the announcement again.
    SetCommand(UICMD_SYN_RANK_SINK, [](int) {
        if (g_objHero.GetSyndicateRank() != SYNRANK_LEADER)
            VentickSink().AddNotify("", 0, NOTIFY_KIND_SYN_ORDERS);
    });
    SetCommand(UICMD_SYN_AFFICHE_OPEN, [this](int) {
        if (g_objHero.GetSyndicateRank() == SYNRANK_LEADER)
            return;
        CDlgCorpsAffiche& affiche = m_dlgGameInterface.m_CDlgCorpsAffiche;
        if (affiche.IsWindowVisible())
            affiche.ShowDialog(0);
        affiche.ShowDialog(5);
        VentickSink().RemoveNotify("", NOTIFY_KIND_SYN_ORDERS);
    });

    // ---- Windows opened for the current NPC. ----
    SetCommand(UICMD_ITEM_MODIFY_OPEN, [this](int) {
        CDlgItemModify& modify = m_dlgGameInterface.m_CDlgItemModify;
        modify.SetNpc(m_idCurrentNpc);
        modify.ShowDialog(5);
    });
    SetCommand(UICMD_GRADE_GRID_OPEN_1, [this](int) {
        m_dlgGameInterface.m_CDlgGradeGrid.Open(GRADE_GRID_MODE_1304, m_idCurrentNpc);
    });
    SetCommand(UICMD_GRADE_GRID_OPEN_0, [this](int) {
        m_dlgGameInterface.m_CDlgGradeGrid.Open(GRADE_GRID_MODE_1305, m_idCurrentNpc);
    });
    SetCommand(UICMD_BOOTH_SETTLE_LOAD,
               [this](int) { m_dlgGameInterface.m_CDlgBoothSettle.LoadRecords(); });

    // ---- Phantlings. ----
    SetCommand(UICMD_LINEUP_EDIT_SLOT, [this](int idPhantling) {
        m_dlgGameInterface.m_CDlgPhantlingHost.SetEditLineupSlot(
            static_cast<std::uint32_t>(idPhantling));
    });
    SetCommand(UICMD_PET_ANIMA_OPEN_0, [this](int idPhantling) {
        m_dlgGameInterface.m_CDlgPetAnima.Open(static_cast<std::uint32_t>(idPhantling), 0);
    });
    SetCommand(UICMD_PET_ANIMA_OPEN_1, [this](int idPhantling) {
        m_dlgGameInterface.m_CDlgPetAnima.Open(static_cast<std::uint32_t>(idPhantling), 1);
    });
    SetCommand(UICMD_CAGE_CHANGED, [this](int) {
        m_dlgGameInterface.m_CDlgCageSmall.Refresh();
        m_dlgGameInterface.m_CDlgCageLarge.Refresh();
        m_dlgGameInterface.m_CDlgStatusHead.Refresh();
        m_dlgGameInterface.m_CDlgPhantlingLineup.Refresh();
        if (GameWindowShown(CDlgPhantlingHost::IDD))
            m_dlgGameInterface.m_CDlgPhantlingHost.Refresh();
    });
    // The catch goes into the cage; one that may be transformed at once
    // asks whether to.
    SetCommand(UICMD_CAGE_COMMIT, [this](int) {
        SCageEntry entry;
        if (!g_objHero.GetCaptureCage().CommitPending(&entry))
            return;
        m_dlgGameInterface.m_CDlgCageSmall.Refresh();
        m_dlgGameInterface.m_CDlgCageLarge.Refresh();
        if ((entry.dwValue2 & CAGE_CATCH_TRANSFORM) != 0) {
            m_dlgGameInterface.m_CDlgPetTransformAsk.SetPhantling(entry.id);
            m_dlgGameInterface.m_CDlgPetTransformAsk.ShowDialog(5);
        }
    });

    // ---- Teacher and student questions. ----
    SetCommand(UICMD_TEACHER_ASK, [this](int) {
        const std::string name = FeatureRoleName(g_objHero.GetTeacherData().GetRequester());
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(TEXT_STUDENT_APPLY), name.c_str());
        SMsgBoxParam param;
        param.nKind = MSGBOX_STUDENT_APPLY;
        param.pszText = szText;
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_STUDENT_ASK, [this](int) {
        const std::string name = FeatureRoleName(g_objHero.GetTeacherData().GetRequester());
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(TEXT_STUDENT_INVITE), name.c_str());
        SMsgBoxParam param;
        param.nKind = MSGBOX_STUDENT_INVITE;
        param.pszText = szText;
        m_dlgMsgBox.ShowMsgBox(param);
    });

    // ---- HP and MP reserves. ----
    SetCommand(UICMD_HPMP_STATE_OFF, [this](int) {
        m_dlgGameInterface.m_CDlgHpMpState.ShowState(false, g_objHero.GetLevel());
    });
    SetCommand(UICMD_HPMP_STATE_ON, [this](int) {
        m_dlgGameInterface.m_CDlgHpMpState.ShowState(true, g_objHero.GetLevel());
    });
    SetCommand(UICMD_RESERVE_REFILL_HP, [this](int nAmount) {
        m_dlgGameInterface.m_CDlgHpMpState.UpdateStateIcons();
        m_dlgGameInterface.m_CDlgBlessSupply.OnLifeRefilled(static_cast<std::uint32_t>(nAmount));
    });
    SetCommand(UICMD_RESERVE_REFILL_MP, [this](int nAmount) {
        m_dlgGameInterface.m_CDlgHpMpState.UpdateStateIcons();
        m_dlgGameInterface.m_CDlgBlessSupply.OnManaRefilled(static_cast<std::uint32_t>(nAmount));
    });
    SetCommand(UICMD_RESERVE_TEXT, [this](int) {
        m_dlgGameInterface.m_CDlgHpMpState.UpdateStateIcons();
        m_dlgGameInterface.m_CDlgBlessSupply.Refresh();
    });

    // ---- Friends and left words. ----
    SetCommand(UICMD_FRIEND_REQUEST,
               [this](int) { m_dlgGameInterface.m_CDlgFriend.ShowPendingRequest(); });
    SetCommand(UICMD_LEAVE_WORD, [this](int nValue) {
        const CLeaveWordList& words = g_objHero.GetLeaveWordList();
        const char* pszName = words.GetCurrentName();
        const char* pszText = words.GetCurrentText();
        if (*pszName != '\0' && g_objHero.GetFriendList().GetFriendByName(pszName) != nullptr)
            m_dlgGameInterface.m_CDlgFriendLeaveWord.Ask(pszName, pszText, 0, FRIEND_WORD_MODE);
        else
            m_dlgGameInterface.m_CDlgLeaveWord.Ask(pszName, pszText, nValue);
    });
    SetCommand(UICMD_LEAVE_WORD_VIEW, [this](int) {
        m_dlgGameInterface.m_CDlgFriendWordView.Refresh();
        VentickSink().AddNotify("", 0, NOTIFY_KIND_FRIEND_WORDS);
    });
    SetCommand(UICMD_LEAVE_WORD_ENTRY, [](int nIndex) {
        const SLeaveWord* pWord = g_objHero.GetLeaveWordList().Get(nIndex);
        if (pWord == nullptr)
            return;
        VentickSink().AddNotify(pWord->szText[LEAVE_WORD_SENDER], pWord->dwValue[LEAVE_WORD_FACE],
                                NOTIFY_KIND_LEFT_WORD);
    });
    SetCommand(UICMD_FRIEND_LEAVE_WORD_HIDE,
               [this](int) { m_dlgGameInterface.m_CDlgFriendLeaveWord.ShowDialog(0); });

    // ---- Bags and warehouses. ----
    SetCommand(UICMD_DEPOT2_OPEN, [this](int) {
        CDlgDepot2& depot = m_dlgGameInterface.m_CDlgDepot2;
        if (depot.IsWindowVisible())
            return;
        depot.ShowDialog(5);
        depot.OpenForNpc(m_idCurrentNpc);
    });
    SetCommand(UICMD_DEPOT_CHANGED, [this](int) {
        if (GameWindowShown(CDlgMagicBag::IDD))
            m_dlgGameInterface.m_CDlgMagicBag.Refresh();
        m_dlgGameInterface.m_CDlgDepot2.Refresh();
    });

    // ---- Skills and chat. ----
    SetCommand(UICMD_SKILL_LEARN_RESULT_A,
               [this](int nData) { m_dlgGameInterface.m_CDlgSkillTree.OnLearnResult(nData); });
    SetCommand(UICMD_SKILL_LEARN_RESULT_B,
               [this](int nData) { m_dlgGameInterface.m_CDlgSkillTree.OnLearnResult2(nData); });
    SetCommand(UICMD_CHAT_SOUND, [](int) { MsgBoxHost()->PlayEffectSound(SOUND_CHAT_LINE); });
    // The chat extension's newest message gets its icon.
    SetCommand(UICMD_CHAT_PANEL_SYNC, [](int) {
        IChatMgr* pMgr = ChaterInfoMgrQuery();
        std::string name;
        int nKind = 0;
        if (pMgr == nullptr || !pMgr->GetNewestChatter(name, nKind))
            return;
        VentickSink().AddNotify(name.c_str(), pMgr->GetChatterFace(name, nKind), nKind);
    });
    SetCommand(UICMD_CHAT_REFRESH, [this](int) { m_chatPanelSwitch.Refresh(); });
    SetCommand(UICMD_CHAT_INPUT_FOCUS,
               [this](int) { m_dlgGameInterface.m_CDlgChatInput.FocusEdit(); });
    // The five-element message's notice: the windows read the values when
    // they next open.
    SetCommand(UICMD_INTERFACE_NOTIFY_1360, [](int) {});

    // ---- Nobility. ----
    SetCommand(UICMD_NOBILITY_REFRESH, [this](int) {
        m_dlgGameInterface.m_CDlgNobleDonate.Refresh();
        m_dlgGameInterface.m_CDlgMeritRank.RefreshHeroInfo();
    });
    SetCommand(UICMD_NOBILITY_SHOWN, [this](int) {
        m_dlgGameInterface.m_CDlgTrade.RefreshOtherNobility();
        m_dlgGameInterface.m_CDlgFriendInfo.Refresh();
        m_dlgGameInterface.m_CDlgCorpsMemberCard.Refresh();
        m_dlgGameInterface.m_CDlgNobilityRank.Refresh();
    });

    // ---- Tasks. ----
    SetCommand(UICMD_TASK_TRACK_SHOW, [this](int idTask) {
        CDlgTaskPanel& panel = m_dlgGameInterface.m_CDlgTaskPanel;
        panel.SelectTask(static_cast<std::uint32_t>(idTask));
        if (!panel.IsWindowVisible())
            panel.ShowDialog(5);
        panel.ShowTaskEntry(static_cast<std::uint32_t>(idTask));
    });
    SetCommand(UICMD_TASK_REWARD, [this](int) {
        CDlgTaskReward& reward = m_dlgGameInterface.m_CDlgTaskReward;
        reward.Prepare();
        if (!reward.IsWindowVisible())
            reward.ShowDialog(5);
    });
}
