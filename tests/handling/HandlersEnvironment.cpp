// Every test of the handling runs with the handlers set, as the program runs
// its frames (the game hooks come with brisel_test_gamehooks).
#include "handling/MessageHandlers.h"

#include <gtest/gtest.h>

namespace {

class HandlersEnvironment : public ::testing::Environment {
public:
    void SetUp() override { RegisterMessageHandlers(); }
};

[[maybe_unused]] ::testing::Environment* const g_pHandlers =
    ::testing::AddGlobalTestEnvironment(new HandlersEnvironment);

} // namespace
