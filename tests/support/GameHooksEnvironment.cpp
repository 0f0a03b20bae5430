// Installs the shell's game hooks (the game state owner and the network
// host) before the first test of the program and takes them out after the
// last: the game layers' tests run the network and the hero's moves as the
// program does.
#include "shell/GameHooks.h"

#include <gtest/gtest.h>

namespace {

class GameHooksEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallGameHooks(); }
    void TearDown() override { RemoveGameHooks(); }
};

[[maybe_unused]] ::testing::Environment* const g_pGameHooks =
    ::testing::AddGlobalTestEnvironment(new GameHooksEnvironment);

} // namespace
