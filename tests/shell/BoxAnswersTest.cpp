// The shared confirmation box's answers: for the kinds that hand their answer
// to the main dialog, OK or Cancel reaches that one row of the command table,
// with the value the box was shown with where the row needs it.
#include "InGameDlgFixture.h"

#include "shell/GameHooks.h"
#include "shell/MainCommands.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "ui/base/DlgMessageBox.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A value other than 0, so that a row given the shown value can be told from a row given the
// default 0.
constexpr int kShownValue = 4321;

// One expected route: pressing OK or Cancel on a box of nKind posts nCmd. A kind may appear twice,
// once per button, as kind 2 does with 29 for OK and 30 for Cancel.
struct Answer {
    int nKind;
    bool bOk;
    std::uint32_t nCmd;
    bool bCarriesValue; // the row gets the value the box was shown with
};

// OK answers, then Cancel answers.
const Answer kAnswers[] = {
    {2, true, 29, false},     {13, true, 45, true},     {14, true, 55, true},
    {15, true, 59, true},     {16, true, 60, true},     {23, true, 63, false},
    {24, true, 64, true},     {29, true, 68, false},    {36, true, 56, true},
    {39, true, 72, false},    {40, true, 73, true},     {56, true, 101, true},
    {57, true, 103, true},    {59, true, 108, false},   {61, true, 109, false},
    {62, true, 110, false},   {63, true, 115, false},   {64, true, 113, false},
    {65, true, 116, false},   {66, true, 111, false},   {67, true, 114, false},
    {68, true, 121, false},   {69, true, 122, false},   {72, true, 151, false},
    {74, true, 152, false},   {75, true, 149, false},   {78, true, 150, false},
    {91, true, 153, false},   {102, true, 158, false},  {105, true, 162, false},
    {106, true, 161, false},  {107, true, 160, false},  {108, true, 159, false},
    {109, true, 163, false},  {113, true, 164, false},  {115, true, 165, false},
    {117, true, 166, false},  {118, true, 167, false},  {120, true, 168, false},
    {134, true, 171, false},  {220, true, 1781, false}, {221, true, 1781, false},
    {240, true, 1781, false}, {241, true, 1781, false}, {2002, true, 176, false},
    {2006, true, 176, false}, {2007, true, 174, false}, {2009, true, 4036, true},
    {1, false, 28, false},    {2, false, 30, false},    {3, false, 105, false},
    {4, false, 106, false},   {15, false, 1003, false}, {16, false, 1003, false},
    {66, false, 112, false},  {68, false, 123, false},  {69, false, 124, false},
    {92, false, 137, false},  {93, false, 139, false},
};

// The hooks go in before the dialog is built and come out after it is gone. The tests swap the
// rows' handlers for recorders, so they check the routing of an answer and not what the row does.
class BoxAnswers : public ::testing::Test {
protected:
    BoxAnswers() { InstallGameHooks(); }
    // The dialog is destroyed by hand here, because as a member it would otherwise outlive the
    // call that removes the hooks.
    ~BoxAnswers() override {
        dlg.reset();
        RemoveGameHooks();
    }
    // The dialog is opened here and not in the constructor because a fatal failure in SetUp keeps
    // the test body from running with a dialog that isn't ready.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(testshell::OpenMainDlgPastLogin(dlg)); }

    testsupport::TempCwd cwd;
    std::unique_ptr<COrlentDlg> dlg;
};

TEST_F(BoxAnswers, EachAnswerReachesItsRowOnceWithTheShownValue) {
    std::vector<std::pair<std::uint32_t, int>> reached;
    // Several answers share a command, such as 1781, so its recorder is set more than once. The
    // exact comparison below still wants a single entry per press, so a later SetCommand has to
    // replace the earlier handler.
    for (const Answer& a : kAnswers)
        if (MainCommandName(a.nCmd) != nullptr)
            dlg->SetCommand(a.nCmd,
                            [&reached, nCmd = a.nCmd](int n) { reached.emplace_back(nCmd, n); });

    for (const Answer& a : kAnswers) {
        // Without this, the previous answer's entry would still be in the list and the exact
        // comparison would fail.
        reached.clear();
        SMsgBoxParam param;
        param.nKind = a.nKind;
        param.nParam1 = kShownValue;
        dlg->m_dlgMsgBox.ShowMsgBox(param);
        // If the box didn't take this kind, pressing its button would test some other answer, so
        // the test stops here.
        ASSERT_EQ(dlg->m_dlgMsgBox.GetKind(), a.nKind);
        if (a.bOk)
            dlg->m_dlgMsgBox.OnOK();
        else
            dlg->m_dlgMsgBox.OnCancel();
        // The answer is posted and not called directly, so the queue is pumped until a pass
        // handles no message. Checking earlier could miss the row.
        while (plat::window::PumpMessages() > 0) {
        }
        // 63, 68 and 108 are posted but have no row: they change nothing.
        std::vector<std::pair<std::uint32_t, int>> want;
        // Kind 13 with OK wants {45, 4321}, while kind 2 with OK wants {29, 0}. A command without
        // a row wants an empty list.
        if (MainCommandName(a.nCmd) != nullptr)
            want.emplace_back(a.nCmd, a.bCarriesValue ? kShownValue : 0);
        // Comparing whole lists also catches a row reached twice or a second row reached along
        // with the right one.
        EXPECT_EQ(reached, want) << "kind " << a.nKind << (a.bOk ? " OK" : " Cancel");
        dlg->m_dlgMsgBox.ShowDialog(0);
    }
}

// Presses the button that has no entry in kAnswers for the kind. The recorders cover the rows
// named in that table, so a press that reached one of them would leave its command in the list.
TEST_F(BoxAnswers, KindsThatAnswerInsideTheBoxReachNoRow) {
    std::vector<std::uint32_t> reached;
    for (const Answer& a : kAnswers)
        if (MainCommandName(a.nCmd) != nullptr)
            dlg->SetCommand(a.nCmd, [&reached, nCmd = a.nCmd](int) { reached.push_back(nCmd); });
    // Cancel of an OK-only kind, and OK of a Cancel-only kind.
    for (const auto& [nKind, bOk] :
         {std::pair{13, false}, {24, false}, {2009, false}, {1, true}, {92, true}}) {
        SMsgBoxParam param;
        param.nKind = nKind;
        param.nParam1 = kShownValue;
        dlg->m_dlgMsgBox.ShowMsgBox(param);
        if (bOk)
            dlg->m_dlgMsgBox.OnOK();
        else
            dlg->m_dlgMsgBox.OnCancel();
        while (plat::window::PumpMessages() > 0) {
        }
        dlg->m_dlgMsgBox.ShowDialog(0);
    }
    // The list isn't cleared between the five presses, so one check at the end covers them
    // together.
    EXPECT_TRUE(reached.empty());
}

} // namespace
