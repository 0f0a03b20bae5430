// The hero's grazing roles: each walks behind the one listed before it, the
// first behind the hero.
#include "feature/Grazing.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint32_t kHero = 1000900;

TEST(Grazing, EachListedRoleFollowsTheOneBeforeItAndTheFirstTheHero) {
    CGrazing grazing;
    for (std::uint32_t id : {701u, 702u, 703u, 702u, 0u})
        grazing.AddRole(id);
    ASSERT_EQ(grazing.GetAmount(), 3);
    const struct {
        std::uint32_t idRole;
        std::uint32_t idTarget;
    } cases[] = {{701, kHero}, {702, 701}, {703, 702}, {704, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(grazing.GetFollowTarget(c.idRole, kHero), c.idTarget) << c.idRole;
    EXPECT_EQ(grazing.GetRole(2), 703u);
    EXPECT_EQ(grazing.GetRole(3), 0u);
    EXPECT_EQ(grazing.GetRole(-1), 0u);
    grazing.Reset();
    EXPECT_EQ(grazing.GetAmount(), 0);
    EXPECT_EQ(grazing.GetFollowTarget(701, kHero), 0u);
}

} // namespace
