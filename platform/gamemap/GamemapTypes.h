#pragma once
// The small value types that the map interfaces share with the game code.
// POINT and BOOL keep the names the game code is written in.

#ifndef BRISEL_POINT_DEFINED
#define BRISEL_POINT_DEFINED
struct POINT {
    int x;
    int y;
};
inline bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const POINT& a, const POINT& b) {
    return !(a == b);
}
#endif

using BOOL = int;
