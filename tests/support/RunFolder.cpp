// Compiled into every test program (an interface source of the test support
// library, so no program can leave it out): each program runs in a scratch
// folder of its own, and the debug logs and settings that tests without a
// TempCwd write land neither in the build tree nor in the source tree. The
// folder goes when the program ends.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RunFolder : public ::testing::Environment {
public:
    void SetUp() override { m_folder = std::make_unique<testsupport::TempCwd>(); }
    void TearDown() override { m_folder.reset(); }

private:
    std::unique_ptr<testsupport::TempCwd> m_folder;
};

[[maybe_unused]] ::testing::Environment* const g_runFolder =
    ::testing::AddGlobalTestEnvironment(new RunFolder);

} // namespace
