/*
 * Defines the program-wide integer g_nPkMode, which starts out as 0.
 */
#include "battle/PkMode.h"

int g_nPkMode = 0;
