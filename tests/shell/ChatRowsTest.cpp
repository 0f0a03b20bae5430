// The command rows of the chat: links clicked in chat lines and the chat extension's notices.
#include "CommandRowFixtures.h"

#include "support/TestRoleData.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

TEST_F(ObservedPhantlingRows, TheNoticeStopsOnlyItsOwnChatIconBlinking) {
    VentickSink().AddNotify("Ysolde", 3, 0);
    VentickSink().AddNotify("Other", 4, 0);
    g_objHero.SetPublishText("ysolde");
    m_pDlg->DispatchCommand(1298, 0);
    EXPECT_EQ(VentickSink().FindNotify("Ysolde", 0)->nFrameFlag, 0);
    EXPECT_EQ(VentickSink().FindNotify("Other", 0)->nFrameFlag, 1);
}

TEST_F(WindowCommands, ALinkOpensOnceAndOnlyThroughTheGate) {
    ASSERT_EQ(testsupport::LoadTestRoleData("links.txt"), 3); // example.com among them
    const int before = plat::browser::OpenCount();
    const int key = LinkKey("https://www.example.com/news");
    ASSERT_GE(key, 0);
    dlg->DispatchCommand(1087, key);
    EXPECT_EQ(plat::browser::OpenCount() - before, 1);
    // The key was taken: a second command with it opens nothing.
    dlg->DispatchCommand(1087, key);
    EXPECT_EQ(plat::browser::OpenCount() - before, 1);
    // A host outside the allowed keys, and a made-up key.
    dlg->DispatchCommand(1087, LinkKey("https://evil.net/?example.com"));
    dlg->DispatchCommand(1087, 424242);
    EXPECT_EQ(plat::browser::OpenCount() - before, 1);
}

} // namespace
