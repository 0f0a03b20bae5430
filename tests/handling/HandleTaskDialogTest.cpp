// NPC conversation records from the server (types 2032, 3001) on the test
// peer: the lines queued for the conversation box and the quest reward.
#include "RecordDeliverySupport.h"

#include "feature/TaskDialogList.h"
#include "feature/TaskTrack.h"
#include "network/msg/MsgLuaTask.h"
#include "network/msg/MsgTaskDialog.h"

#include <initializer_list>
#include <string>

namespace {

using namespace roletest;

class HandleTaskDialog : public RecordDeliveryTest {
protected:
    ~HandleTaskDialog() override { g_objHero.SetTaskDialogMode(0); }

    static peer::Bytes Dialog(bool bScript, int nAction, std::uint16_t usLineId,
                              std::initializer_list<std::string> lines, std::uint32_t dwReward1 = 0,
                              std::uint32_t dwReward2 = 0) {
        peer::Bytes p((bScript ? LUATASK_LIST_OFFSET : TASKDIALOG_LIST_OFFSET) - 4, 0);
        peer::Put<std::uint16_t>(p, 0, 5); // value A
        peer::Put<std::uint16_t>(p, 2, 6); // value B
        peer::Put<std::uint8_t>(p, 4, static_cast<std::uint8_t>(nAction));
        peer::Put<std::uint16_t>(p, 8, usLineId);
        // The option id differs from the line id, so that each is read
        // where it stands.
        peer::Put<std::uint8_t>(p, 10, static_cast<std::uint8_t>(usLineId % 200 + 40));
        if (bScript) {
            peer::Put<std::uint32_t>(p, 16, dwReward1);
            peer::Put<std::uint32_t>(p, 20, dwReward2);
        }
        peer::AppendList(p, lines);
        return p;
    }
    static std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (int i = 0; i < g_objHero.GetTaskDialogOptionAmount(); ++i) {
            const STaskDialogLine* pLine = g_objHero.GetTaskDialogOption(i);
            out.push_back(std::to_string(pLine->nKind) + ":" + pLine->szText);
        }
        return out;
    }
};

TEST_F(HandleTaskDialog, LinesAreQueuedByKindAndTheEndShowsTheBox) {
    g_objHero.SetTaskDialogMode(0);
    // The end line of an earlier dialog starts the list anew.
    Deliver(_MSG_TASKDIALOG, Dialog(false, 100, 1, {"old"}));
    EXPECT_TRUE(
        Deliver(_MSG_TASKDIALOG, Dialog(false, 1, 2, {"Hello~there", ", ", "friend", "x", "y"}))
            .empty());
    Deliver(_MSG_TASKDIALOG, Dialog(false, 1, 3, {"a", "b"}));
    Deliver(_MSG_TASKDIALOG, Dialog(false, 5, 4, {"Yes~please"}));
    Deliver(_MSG_TASKDIALOG, Dialog(false, 6, 4, {"script only"}));
    auto cmds = Deliver(_MSG_TASKDIALOG, Dialog(false, 100, 7, {"Bye"}));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1017, 0}}));
    const std::vector<std::string> want = {"0:Hello there, friend", "0:ab", "1:Yes please",
                                           "4:Bye"};
    EXPECT_EQ(Queued(), want);
    const STaskDialogLine* pFirst = g_objHero.GetTaskDialogOption(0);
    EXPECT_EQ(pFirst->usLineId, 2);
    EXPECT_EQ(pFirst->ucValue, 42);
    EXPECT_EQ(pFirst->nValueA, 5);
    EXPECT_EQ(pFirst->nValueB, 6);
    EXPECT_EQ(g_objHero.GetTaskDialogMode(), 0);

    // A script dialog ends with its line id and the script mode.
    Deliver(_MSG_LUATASK, Dialog(true, 6, 11, {"choose"}));
    cmds = Deliver(_MSG_LUATASK, Dialog(true, 100, 12, {"end"}));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1017, 12}}));
    EXPECT_EQ(g_objHero.GetTaskDialogMode(), 1);
}

TEST_F(HandleTaskDialog, TheRewardTakesItsLinesAndLeavesNoneQueued) {
    Deliver(_MSG_LUATASK, Dialog(true, 100, 1, {"old"}));
    Deliver(_MSG_LUATASK, Dialog(true, 1, 2, {"Take~this"}));
    Deliver(_MSG_LUATASK, Dialog(true, 6, 21, {"pick"}));
    Deliver(_MSG_LUATASK, Dialog(true, 6, 22, {"pick too"}));
    auto cmds = Deliver(_MSG_LUATASK, Dialog(true, 103, 30, {"accept"}, 500, 7));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1373, 0}}));
    EXPECT_EQ(g_objHero.GetTaskDialogOptionAmount(), 0);
    const CTaskTrack& track = g_objHero.GetTaskTrack();
    EXPECT_STREQ(track.GetRewardText(), "Take this");
    // The answers are the option ids of the first button and close lines.
    EXPECT_EQ(track.GetRewardConfirm(), 61);
    EXPECT_EQ(track.GetRewardClose(), 70);
    EXPECT_EQ(track.GetRewardValue(0), 500u);
    EXPECT_EQ(track.GetRewardValue(1), 7u);
    // The task dialog has no reward action.
    EXPECT_TRUE(Deliver(_MSG_TASKDIALOG, Dialog(false, 103, 31, {"x"})).empty());
    EXPECT_EQ(g_objHero.GetTaskDialogOptionAmount(), 0);
}

} // namespace
