#pragma once
// The two motions of a fall that roles on the map (a plain cast) and fighters
// on the battle field (a death) both play: the start by kind, then the motion
// it settles into.

// The starting motion of a fall of this kind (2, 3 and 4; any other is 1).
constexpr int FallStartMotion(int nKind) {
    switch (nKind) {
    case 2:
        return 336;
    case 3:
        return 332;
    case 4:
        return 334;
    default:
        return 330;
    }
}

// The motion that follows a starting motion (330, 331, 333, 335 and anything
// else settle into 331).
constexpr int FallLoopMotion(int nStart) {
    switch (nStart) {
    case 332:
        return 333;
    case 334:
        return 335;
    case 336:
        return 337;
    default:
        return 331;
    }
}

static_assert(FallLoopMotion(FallStartMotion(3)) == 333);
static_assert(FallLoopMotion(FallStartMotion(9)) == 331);
