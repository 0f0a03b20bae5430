/*
 * Defines the single shared bless state, which starts still with end time 0.
 */
#include "feature/HeroBless.h"

SHeroBless g_objHeroBless;
