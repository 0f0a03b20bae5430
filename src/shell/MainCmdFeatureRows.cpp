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
#include "role/Hero.h"
#include "role/Player.h"
#include "shell/MainDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/VentickSink.h"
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
    {1282, {404, 0}},   // practice question
    {1286, {413, 0}},   // exam questions
    {1290, {393, 0}},   // legion diplomacy list
    {1299, {398, 0}},   // legion contribution list
    {1306, {406, 0}},   // stall settlement
    {1308, {408, 0}},   // legion contribution ranking
    {1309, {407, 0}},   // legion totem list
    {1315, {412, 0}},   // merit ranking list
    {1317, {420, 421}}, // relation list and its list view
    {1318, {421, 0}},   // the list view alone
    {1337, {440, 439}}, // brewing slots and the list selection
    {1338, {439, 0}},   // the list selection
    {1339, {441, 0}},   // missing materials
    {1340, {160, 446}}, // friends and the friend words view
    {1341, {442, 0}},   // friend detail
    {1351, {289, 0}},   // hero attributes
    {1355, {455, 0}},   // function menu
    {1356, {460, 0}},   // flower ranking
    {1359, {467, 0}},   // Phantling power
    {1369, {507, 0}},   // nobility small window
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
    SetCommand(1281, [this](int nFlag) {
        g_objHero.SetExamRunning(nFlag != 0 ? 1 : 0);
        g_objHero.SendExamCode2();
        m_dlgGameInterface.m_CDlgExamB.Open(PRACTICE_MODE);
    });
    SetCommand(1283, [this](int nValue) {
        if (nValue == PRACTICE_RIGHT_ANSWER)
            m_dlgGameInterface.m_CDlgExamB.UpdateClock();
        else
            m_dlgGameInterface.m_CDlgExamB.UpdatePenaltyClock(nValue);
    });
    SetCommand(1284, [this](int) {
        m_dlgGameInterface.m_CDlgExamB.CloseIfOpen();
        if (g_objHero.IsExamRunning())
            AskInBox(MSGBOX_PRACTICE_END, 0);
    });
    // ---- The exam (the question list). ----
    SetCommand(1285, [this](int) {
        g_objHero.ClearQuestions();
        g_objHero.SendExamCode7();
        m_dlgGameInterface.m_CDlgExamA.Open(EXAM_MODE);
    });
    SetCommand(
        1287, [this](int nRight) { m_dlgGameInterface.m_CDlgExamA.ShowAnswerResult(nRight != 0); });
    SetCommand(1288, [this](int) {
        m_dlgGameInterface.m_CDlgExamA.CloseIfOpen();
        AskInBox(MSGBOX_EXAM_END, 0);
    });

    // ---- Legion. ----
    SetCommand(1291, [this](int) { m_dlgGameInterface.m_CDlgCorpsDiplomacy.RefreshSelected(); });
    SetCommand(1292, [this](int) {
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
    SetCommand(1334, [](int) {
        if (g_objHero.GetSyndicateRank() != SYNRANK_LEADER)
            VentickSink().AddNotify("", 0, NOTIFY_KIND_SYN_ORDERS);
    });
    SetCommand(1335, [this](int) {
        if (g_objHero.GetSyndicateRank() == SYNRANK_LEADER)
            return;
        CDlgCorpsAffiche& affiche = m_dlgGameInterface.m_CDlgCorpsAffiche;
        if (affiche.IsWindowVisible())
            affiche.ShowDialog(0);
        affiche.ShowDialog(5);
        VentickSink().RemoveNotify("", NOTIFY_KIND_SYN_ORDERS);
    });

    // ---- Windows opened for the current NPC. ----
    SetCommand(1303, [this](int) {
        CDlgItemModify& modify = m_dlgGameInterface.m_CDlgItemModify;
        modify.SetNpc(m_idCurrentNpc);
        modify.ShowDialog(5);
    });
    SetCommand(1304, [this](int) {
        m_dlgGameInterface.m_CDlgGradeGrid.Open(GRADE_GRID_MODE_1304, m_idCurrentNpc);
    });
    SetCommand(1305, [this](int) {
        m_dlgGameInterface.m_CDlgGradeGrid.Open(GRADE_GRID_MODE_1305, m_idCurrentNpc);
    });
    SetCommand(1307, [this](int) { m_dlgGameInterface.m_CDlgBoothSettle.LoadRecords(); });

    // ---- Phantlings. ----
    SetCommand(1310, [this](int idPhantling) {
        m_dlgGameInterface.m_CDlgPhantlingHost.SetEditLineupSlot(
            static_cast<std::uint32_t>(idPhantling));
    });
    SetCommand(1313, [this](int idPhantling) {
        m_dlgGameInterface.m_CDlgPetAnima.Open(static_cast<std::uint32_t>(idPhantling), 0);
    });
    SetCommand(1314, [this](int idPhantling) {
        m_dlgGameInterface.m_CDlgPetAnima.Open(static_cast<std::uint32_t>(idPhantling), 1);
    });
    SetCommand(1361, [this](int) {
        m_dlgGameInterface.m_CDlgCageSmall.Refresh();
        m_dlgGameInterface.m_CDlgCageLarge.Refresh();
        m_dlgGameInterface.m_CDlgStatusHead.Refresh();
        m_dlgGameInterface.m_CDlgPhantlingLineup.Refresh();
        if (GameWindowShown(CDlgPhantlingHost::IDD))
            m_dlgGameInterface.m_CDlgPhantlingHost.Refresh();
    });
    // The catch goes into the cage; one that may be transformed at once
    // asks whether to.
    SetCommand(1509, [this](int) {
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
    SetCommand(1319, [this](int) {
        const std::string name = FeatureRoleName(g_objHero.GetTeacherData().GetRequester());
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(TEXT_STUDENT_APPLY), name.c_str());
        SMsgBoxParam param;
        param.nKind = MSGBOX_STUDENT_APPLY;
        param.pszText = szText;
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(1320, [this](int) {
        const std::string name = FeatureRoleName(g_objHero.GetTeacherData().GetRequester());
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(TEXT_STUDENT_INVITE), name.c_str());
        SMsgBoxParam param;
        param.nKind = MSGBOX_STUDENT_INVITE;
        param.pszText = szText;
        m_dlgMsgBox.ShowMsgBox(param);
    });

    // ---- HP and MP reserves. ----
    SetCommand(1328, [this](int) {
        m_dlgGameInterface.m_CDlgHpMpState.ShowState(false, g_objHero.GetLevel());
    });
    SetCommand(1330, [this](int) {
        m_dlgGameInterface.m_CDlgHpMpState.ShowState(true, g_objHero.GetLevel());
    });
    SetCommand(1331, [this](int nAmount) {
        m_dlgGameInterface.m_CDlgHpMpState.UpdateStateIcons();
        m_dlgGameInterface.m_CDlgBlessSupply.OnLifeRefilled(static_cast<std::uint32_t>(nAmount));
    });
    SetCommand(1332, [this](int nAmount) {
        m_dlgGameInterface.m_CDlgHpMpState.UpdateStateIcons();
        m_dlgGameInterface.m_CDlgBlessSupply.OnManaRefilled(static_cast<std::uint32_t>(nAmount));
    });
    SetCommand(1333, [this](int) {
        m_dlgGameInterface.m_CDlgHpMpState.UpdateStateIcons();
        m_dlgGameInterface.m_CDlgBlessSupply.Refresh();
    });

    // ---- Friends and left words. ----
    SetCommand(1342, [this](int) { m_dlgGameInterface.m_CDlgFriend.ShowPendingRequest(); });
    SetCommand(1345, [this](int nValue) {
        const CLeaveWordList& words = g_objHero.GetLeaveWordList();
        const char* pszName = words.GetCurrentName();
        const char* pszText = words.GetCurrentText();
        if (*pszName != '\0' && g_objHero.GetFriendList().GetFriendByName(pszName) != nullptr)
            m_dlgGameInterface.m_CDlgFriendLeaveWord.Ask(pszName, pszText, 0, FRIEND_WORD_MODE);
        else
            m_dlgGameInterface.m_CDlgLeaveWord.Ask(pszName, pszText, nValue);
    });
    SetCommand(1346, [this](int) {
        m_dlgGameInterface.m_CDlgFriendWordView.Refresh();
        VentickSink().AddNotify("", 0, NOTIFY_KIND_FRIEND_WORDS);
    });
    SetCommand(1347, [](int nIndex) {
        const SLeaveWord* pWord = g_objHero.GetLeaveWordList().Get(nIndex);
        if (pWord == nullptr)
            return;
        VentickSink().AddNotify(pWord->szText[LEAVE_WORD_SENDER], pWord->dwValue[LEAVE_WORD_FACE],
                                NOTIFY_KIND_LEFT_WORD);
    });
    SetCommand(1348, [this](int) { m_dlgGameInterface.m_CDlgFriendLeaveWord.ShowDialog(0); });

    // ---- Bags and warehouses. ----
    SetCommand(1349, [this](int) {
        CDlgDepot2& depot = m_dlgGameInterface.m_CDlgDepot2;
        if (depot.IsWindowVisible())
            return;
        depot.ShowDialog(5);
        depot.OpenForNpc(m_idCurrentNpc);
    });
    SetCommand(1350, [this](int) {
        if (GameWindowShown(CDlgMagicBag::IDD))
            m_dlgGameInterface.m_CDlgMagicBag.Refresh();
        m_dlgGameInterface.m_CDlgDepot2.Refresh();
    });

    // ---- Skills and chat. ----
    SetCommand(1352,
               [this](int nData) { m_dlgGameInterface.m_CDlgSkillTree.OnLearnResult(nData); });
    SetCommand(1353,
               [this](int nData) { m_dlgGameInterface.m_CDlgSkillTree.OnLearnResult2(nData); });
    SetCommand(1354, [](int) { MsgBoxHost()->PlayEffectSound(SOUND_CHAT_LINE); });
    // The chat extension's newest message gets its icon.
    SetCommand(1297, [](int) {
        IChatMgr* pMgr = ChaterInfoMgrQuery();
        std::string name;
        int nKind = 0;
        if (pMgr == nullptr || !pMgr->GetNewestChatter(name, nKind))
            return;
        VentickSink().AddNotify(name.c_str(), pMgr->GetChatterFace(name, nKind), nKind);
    });
    SetCommand(1358, [this](int) { m_chatPanelSwitch.Refresh(); });
    SetCommand(1367, [this](int) { m_dlgGameInterface.m_CDlgChatInput.FocusEdit(); });
    // The five-element message's notice: the windows read the values when
    // they next open.
    SetCommand(1360, [](int) {});

    // ---- Nobility. ----
    SetCommand(1368, [this](int) {
        m_dlgGameInterface.m_CDlgNobleDonate.Refresh();
        m_dlgGameInterface.m_CDlgMeritRank.RefreshHeroInfo();
    });
    SetCommand(1370, [this](int) {
        m_dlgGameInterface.m_CDlgTrade.RefreshOtherNobility();
        m_dlgGameInterface.m_CDlgFriendInfo.Refresh();
        m_dlgGameInterface.m_CDlgCorpsMemberCard.Refresh();
        m_dlgGameInterface.m_CDlgNobilityRank.Refresh();
    });

    // ---- Tasks. ----
    SetCommand(1372, [this](int idTask) {
        CDlgTaskPanel& panel = m_dlgGameInterface.m_CDlgTaskPanel;
        panel.SelectTask(static_cast<std::uint32_t>(idTask));
        if (!panel.IsWindowVisible())
            panel.ShowDialog(5);
        panel.ShowTaskEntry(static_cast<std::uint32_t>(idTask));
    });
    SetCommand(1373, [this](int) {
        CDlgTaskReward& reward = m_dlgGameInterface.m_CDlgTaskReward;
        reward.Prepare();
        if (!reward.IsWindowVisible())
            reward.ShowDialog(5);
    });
}
