/*
 * Holds the single shared flag for the security-code lock, initially clear.
 */
#include "feature/AccountGuard.h"

bool g_bSecurityCodeSet = false;
