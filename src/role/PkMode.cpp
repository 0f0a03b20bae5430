/*
 * Defines the one PK mode value the program shares, starting at 0.
 */
#include "role/PkMode.h"

int g_nPkMode = 0;
