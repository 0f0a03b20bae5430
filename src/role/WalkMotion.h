#pragma once
// The walking pair that roles on the map and fighters on the battle field
// both step through: each motion end flips the command between phases 2 and
// 3 and picks the next walking motion. On foot the pair is 120, 121; mounted
// it runs 120 to 123, the mount's third and fourth motions following the
// second and third.

struct WalkStep {
    int nMotion;
    int nPhase; // the phase that follows
};

// The next walking motion from phase 2 or 3 (any other phase counts as 3),
// after the motion played last.
constexpr WalkStep NextWalkStep(int nPhase, int nLastMotion, bool bMounted) {
    if (nPhase == 2)
        return WalkStep{bMounted && nLastMotion == 121 ? 122 : 120, 3};
    return WalkStep{bMounted && nLastMotion == 122 ? 123 : 121, 2};
}

static_assert(NextWalkStep(2, 100, false).nMotion == 120);
static_assert(NextWalkStep(3, 120, true).nMotion == 121);
static_assert(NextWalkStep(2, 121, true).nMotion == 122);
static_assert(NextWalkStep(3, 122, true).nMotion == 123);
static_assert(NextWalkStep(2, 123, true).nMotion == 120);
