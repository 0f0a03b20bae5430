#pragma once
// The sex values the server's role records carry.
constexpr int SEX_MALE = 1;
constexpr int SEX_FEMALE = 2;
