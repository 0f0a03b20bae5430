/*
 * Defines construction and destruction for a small holder of guide state.
 */
#include "feature/Newbie.h"

CNewbie::CNewbie() = default;

CNewbie::~CNewbie() = default;
