#pragma once
// The parts a role's 32-bit look carries: the body in its last three digits,
// the sex in the thousands, the face in the three digits above them.
#include <cstdint>

constexpr int FaceOfLook(std::uint32_t dwLook) {
    return static_cast<int>(dwLook / 10000 % 1000);
}
constexpr int SexOfLook(std::uint32_t dwLook) {
    return static_cast<int>(dwLook / 1000 % 10);
}
