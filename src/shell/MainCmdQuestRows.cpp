// The command rows of NPCs, tasks, exams and training: the NPC talk box,
// the task panel and rewards, both exams with their questions and button,
// skill learning, and the training ground.
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/SynData.h"
#include "feature/TrainingGround.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgPublishBoard.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "shell/SetupIni.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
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
#include <utility>
#include <vector>

using namespace shellshared;

namespace {
// The practice questions: stop it (kind 92) or stop it with the credit
// earned so far (kind 93). The credit is 15 seconds a right answer and 5 an
// answer given.
constexpr int MSGBOX_PRACTICE_STOP = 92;
constexpr int MSGBOX_PRACTICE_CREDIT = 93;
constexpr std::uint32_t TEXT_PRACTICE_STOP_1 = 250357;
constexpr std::uint32_t TEXT_PRACTICE_STOP_2 = 250358;
constexpr std::uint32_t TEXT_PRACTICE_CREDIT_1 = 250359;
constexpr std::uint32_t TEXT_PRACTICE_CREDIT_2 = 250360;
constexpr std::size_t PRACTICE_FIRST_TEXT_MAX = 255;
constexpr int PRACTICE_CREDIT_RIGHT = 15;
constexpr int PRACTICE_CREDIT_ANSWER = 5;

// The confirmation kinds the exams end with.
constexpr int MSGBOX_PRACTICE_END = 94;
constexpr int MSGBOX_EXAM_END = 95;
// The practice's answer argument that moves the clock on.
constexpr int PRACTICE_RIGHT_ANSWER = 10;

struct SFeatureExamRow {
    std::uint32_t nCmd;
    unsigned nDialogId;
};
// The practice and exam windows shown with the exam's opening line.
constexpr SFeatureExamRow kFeatureExamRows[] = {{UICMD_EXAM_B_SHOW, IDD_CDlgExamB},
                                                {UICMD_EXAM_A_SHOW, IDD_CDlgExamA}};
constexpr std::uint32_t TEXT_EXAM_OPENS = 251055;

constexpr std::uint32_t TEXT_TRAIN_MEMBERS = 170071;
constexpr const char* kTrainLevelUpEffect = "magiclevup02";

constexpr int SOCIAL_NPC_TALK_PROMPT = 1;

} // namespace

// Two texts of the data set on two lines in the box.
void COrlentDlg::AskPractice(int nKind, const std::string& first, const std::string& second) {
    const std::string text =
        first.substr(0, std::min(first.size(), PRACTICE_FIRST_TEXT_MAX)) + "\n" + second;
    SMsgBoxParam param;
    param.nKind = nKind;
    param.pszText = text.c_str();
    m_dlgMsgBox.ShowMsgBox(param);
}

void COrlentDlg::AskInBox(int nKind, std::uint32_t idText) {
    const std::string text = idText != 0 ? CHero::DataSetText(idText) : std::string();
    SMsgBoxParam param;
    param.nKind = nKind;
    param.pszText = idText != 0 ? text.c_str() : nullptr;
    m_dlgMsgBox.ShowMsgBox(param);
}

void COrlentDlg::SetQuestCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    // The server shows a quiz window again: one that no longer exists stays
    // away, the line comes all the same.
    for (const SFeatureExamRow& row : kFeatureExamRows)
        SetCommand(row.nCmd, [this, nId = row.nDialogId](int) {
            ShowGameWindow(nId, true);
            if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nId);
                pDlg && pDlg->IsWindowVisible())
                pDlg->Refresh();
            g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_EXAM_OPENS), CHAT_CHANNEL_SYSTEM,
                                    CHAT_COLOUR_RED);
        });
    SetCommand(UICMD_EXAM_ANSWER, [](int) { g_objHero.SendExamCode4(); });
    SetCommand(UICMD_EXAM_ASK_TIME, [this](int) {
        const int nCredit = PRACTICE_CREDIT_RIGHT * g_objHero.GetExamTicks15() +
                            PRACTICE_CREDIT_ANSWER * g_objHero.GetExamTicks5();
        char szMinutes[256];
        SafeFormat(szMinutes, CHero::DataSetText(TEXT_PRACTICE_CREDIT_2), nCredit / 60);
        AskPractice(MSGBOX_PRACTICE_CREDIT, CHero::DataSetText(TEXT_PRACTICE_CREDIT_1), szMinutes);
    });
    SetCommand(UICMD_SHOW_EXAM_B, [this](int) { ShowGameWindow(IDD_CDlgExamB, true); });
    SetCommand(UICMD_EXAM_ASK, [this](int) {
        AskPractice(MSGBOX_PRACTICE_STOP, CHero::DataSetText(TEXT_PRACTICE_STOP_1),
                    CHero::DataSetText(TEXT_PRACTICE_STOP_2));
    });
    for (int nCmd : {UICMD_EXAM_BUTTON_A, UICMD_EXAM_BUTTON_B})
        SetCommand(static_cast<std::uint32_t>(nCmd), [this, nCmd](int) {
            m_nExamButtonCmd = nCmd;
            m_dlgMainButtons.ShowButton(MAINBTN_EXAM, true);
        });
    // The NPC talk box and the text prompt share their place: neither
    // opens over the other. A talk ends the press-and-hold walk.
    SetCommand(UICMD_NPC_TALK_SHOW, [this](int nWhich) {
        m_bWalkHoldReady = false;
        if (IsTalkWindowShown())
            return;
        if (nWhich == SOCIAL_NPC_TALK_PROMPT) {
            ShowGameWindow(IDD_CDlgTextPrompt, true);
        } else {
            m_dlgNpcTalk.ShowDialog(5);
            ShellTrace("show %u CDlgNpcTalk", CDlgNpcTalk::IDD);
        }
    });
    SetCommand(UICMD_TASK_PANEL_REFRESH, [&ui](int) { RefreshWindows(ui, {IDD_CDlgTaskPanel}); });
    SetCommand(UICMD_EXAM_B_START, [this](int nFlag) {
        g_objHero.SetExamRunning(nFlag != 0 ? 1 : 0);
        g_objHero.SendExamCode2();
        m_dlgGameInterface.m_CDlgExamB.Open();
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
    SetCommand(UICMD_EXAM_A_START, [this](int) {
        g_objHero.ClearQuestions();
        g_objHero.SendExamCode7();
        m_dlgGameInterface.m_CDlgExamA.Open();
    });
    SetCommand(UICMD_EXAM_A_REFRESH, [this](int) {
        m_dlgGameInterface.m_CDlgExamA.JumpToNewQuestion();
        m_dlgGameInterface.m_CDlgExamA.Refresh();
    });
    SetCommand(UICMD_EXAM_A_STATE, [this](int nRight) {
        if (nRight != 0)
            m_dlgGameInterface.m_CDlgExamA.ShowRightAnimation();
        else
            m_dlgGameInterface.m_CDlgExamA.ShowWrongAnimation();
    });
    SetCommand(UICMD_EXAM_A_END, [this](int) {
        m_dlgGameInterface.m_CDlgExamA.CloseIfOpen();
        AskInBox(MSGBOX_EXAM_END, 0);
    });
    // A learning (1352) or raise (1353) the server accepted.
    auto learnDone = [this](int idSkill, bool bRaise) {
        CDlgSkillTree& tree = m_dlgGameInterface.m_CDlgSkillTree;
        const std::string strLine = tree.OnLearnDone(static_cast<std::uint32_t>(idSkill), bRaise);
        if (strLine.empty() || !IsShellTraceOn())
            return;
        ShellTrace("skill tree %u says %s", CDlgSkillTree::IDD,
                   plat::text::ToUtf8(strLine).c_str());
        for (int i = 0; i < CDlgSkillTree::SLOTS; ++i)
            if (tree.GetSlot(i).TestBgEffect("magictree_learn"))
                ShellTrace("skill tree %u slot %d plays magictree_learn", CDlgSkillTree::IDD, i);
    };
    SetCommand(UICMD_SKILL_LEARN_RESULT_A, [learnDone](int idSkill) { learnDone(idSkill, false); });
    SetCommand(UICMD_SKILL_LEARN_RESULT_B, [learnDone](int idSkill) { learnDone(idSkill, true); });
    SetCommand(UICMD_TASK_TRACK_SHOW, [this](int idTask) {
        CDlgTaskPanel& panel = m_dlgGameInterface.m_CDlgTaskPanel;
        const bool bWasShown = panel.IsWindowVisible();
        panel.OnStepNotice(static_cast<std::uint32_t>(idTask));
        if (!bWasShown && panel.IsWindowVisible()) {
            // Like every window that opens, the panel comes over the talk box
            // that was there before it; closing it gives the talk back.
            ShellTrace("show %u CDlgTaskPanel for task %d", CDlgTaskPanel::IDD, idTask);
        }
    });
    SetCommand(UICMD_TASK_REWARD, [this](int) {
        CDlgTaskReward& reward = m_dlgGameInterface.m_CDlgTaskReward;
        reward.Prepare();
        if (!reward.IsWindowVisible())
            reward.ShowDialog(5);
    });
    SetCommand(UICMD_TRAIN_START, [&ui](int nValue) {
        ui.m_CDlgTrainProgress.Start(static_cast<std::uint32_t>(nValue));
    });
    SetCommand(UICMD_TRAIN_SETTLE, [&ui](int) {
        ui.m_CDlgTrainSettle.Open();
        ui.m_CDlgTrainProgress.StopTimer();
    });
    SetCommand(UICMD_TRAIN_LEVEL_UP, [&ui](int nRole) {
        const OBJID idRole = static_cast<OBJID>(nRole);
        if (idRole == g_objHero.GetID())
            ui.m_CDlgTrainProgress.Refresh();
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(idRole, 1))
            pRole->AddEffect(kTrainLevelUpEffect);
    });
    // The equipment view shows the training ground's stored target for the
    // role; the Phantling host drops its edited line-up.
    // The main dialog now observes that player: a refusal for it closes
    // the view.
    SetCommand(UICMD_TRAIN_OBSERVE, [this, &ui](int nRole) {
        const CTrainingGround& ground = g_objHero.GetTrainingGround();
        if (nRole == 0 || ground.GetRole() == nullptr)
            return;
        g_objHero.GetDummy(0).CopyPlayerLook(ground.GetRole());
        m_idEquipViewPlayer = static_cast<std::uint32_t>(nRole);
        ui.m_CDlgEquipView.SetRoleId(static_cast<std::uint32_t>(nRole));
        ui.m_CDlgEquipView.ShowPlayer(ground.GetRole());
        ui.m_CDlgPhantlingHost.ClearEditLineup();
    });
    SetCommand(UICMD_TRAIN_MEMBERS_QUERY, [&ui](int) {
        RedHint(TEXT_TRAIN_MEMBERS, CHAT_CHANNEL_SYSTEM);
        ui.m_CDlgTrainMembers.QueryMembers(0);
    });
}
