// The NPC conversation records: the task dialog (type 2032) and the script
// dialog (type 3001) queue their lines for the conversation box; the script
// dialog's reward action hands its lines to the quest tracking instead.
#include "feature/TaskDialogList.h"
#include "feature/TaskTrack.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgLuaTask.h"
#include "role/Hero.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A joined text line takes this many strings, each up to 255 bytes.
constexpr int JOINED_STRINGS = 3;
constexpr std::size_t PART_SIZE = 256;
constexpr std::size_t LINE_TEXT_SIZE = sizeof(STaskDialogLine::szText);

enum : int {
    LINE_TEXT = TASKLINE_TEXT,
    LINE_OPTION = 1,
    LINE_INPUT = 2,
    LINE_KIND3 = 3,
    LINE_END = TASKLINE_CLOSE,
    LINE_CHOICE = TASKLINE_CONFIRM,
};
enum : int {
    TASKACT_TEXT = 1,
    TASKACT_OPTION = 2,
    TASKACT_INPUT = 3,
    TASKACT_KIND3 = 4,
    TASKACT_OPTION2 = 5,
    TASKACT_CHOICE = 6,
    TASKACT_END = 100,
    TASKACT_REWARD = 103,
};

// Every "~" shows as a blank.
void Blanks(char* psz) {
    std::replace(psz, psz + std::strlen(psz), '~', ' ');
}

std::unique_ptr<STaskDialogLine> MakeLine(const CMsgTaskDialogBase& msg, int nKind) {
    auto pLine = std::make_unique<STaskDialogLine>();
    pLine->nKind = nKind;
    pLine->usLineId = msg.GetLineId();
    pLine->ucValue = msg.GetLineValue();
    pLine->nValueA = msg.GetValueA();
    pLine->nValueB = msg.GetValueB();
    if (nKind == LINE_TEXT) {
        std::string text;
        char szPart[PART_SIZE];
        for (int i = 0; i < JOINED_STRINGS && i < msg.GetStringCount(); ++i) {
            msg.GetString(i, szPart, sizeof szPart);
            text += szPart;
        }
        text.resize(std::min(text.size(), LINE_TEXT_SIZE - 1));
        std::memcpy(pLine->szText, text.c_str(), text.size() + 1);
    } else {
        msg.GetString(0, pLine->szText, LINE_TEXT_SIZE);
    }
    Blanks(pLine->szText);
    return pLine;
}

int KindOf(int nAction, bool bScript) {
    switch (nAction) {
    case TASKACT_TEXT:
        return LINE_TEXT;
    case TASKACT_OPTION:
    case TASKACT_OPTION2:
        return LINE_OPTION;
    case TASKACT_INPUT:
        return LINE_INPUT;
    case TASKACT_KIND3:
        return LINE_KIND3;
    case TASKACT_END:
        return LINE_END;
    case TASKACT_CHOICE:
        return bScript ? LINE_CHOICE : -1;
    case TASKACT_REWARD:
        return bScript ? LINE_END : -1;
    default:
        return -1;
    }
}

// The reward dialog takes its text and choices from the queued lines; the
// lines are then dropped.
void TakeReward(const CMsgTaskDialogBase& msg) {
    g_objHero.GetTaskTrack().SetRewardDialog(msg.GetReward(0), msg.GetReward(1));
    g_objHero.ClearTaskDialogOptions();
    PostCmdToMainWnd(UICMD_TASK_REWARD, 0);
}

void HandleDialog(const CMsgTaskDialogBase& msg, bool bScript) {
    const int nAction = msg.GetAction();
    const int nKind = KindOf(nAction, bScript);
    if (nKind < 0)
        return;
    g_objHero.AddTaskDialogOption(MakeLine(msg, nKind));
    if (nAction == TASKACT_END) {
        g_objHero.SetTaskDialogMode(bScript ? 1 : 0);
        PostCmdToMainWnd(UICMD_NPC_TALK_SHOW, bScript ? msg.GetLineId() : 0);
    } else if (nAction == TASKACT_REWARD) {
        g_objHero.SetTaskDialogMode(1);
        TakeReward(msg);
    }
}

} // namespace

void HandleTaskDialog(const CMsgTaskDialog& msg) {
    HandleDialog(msg, false);
}

void HandleLuaTask(const CMsgLuaTask& msg) {
    HandleDialog(msg, true);
}
