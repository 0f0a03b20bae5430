#pragma once
// The poses a role plays in place (action codes 1 to 8): while the hero
// plays one, it changes no weapon and no belt.
inline bool IsPoseAction(int nAction) {
    return nAction >= 1 && nAction <= 8;
}
