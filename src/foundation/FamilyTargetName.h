#pragma once
// The family name the player typed in the name prompt, carried from the
// prompt to the family windows through the command dispatcher. The family's
// reset empties it. User-interface thread only.
#include "foundation/VornString.h"

extern CVornString g_strFamilyTargetName;
