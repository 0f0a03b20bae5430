/*
 * Holds the one definition behind the header's extern family name text.
 */
#include "foundation/FamilyTargetName.h"

CVornString g_strFamilyTargetName;
