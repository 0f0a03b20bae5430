// The game master's slash commands that work on the main dialog: the fixed
// light colour and the light test modes, the map region editor and the
// second-client link. The hero's parser has already checked the game-master
// tag; these touch nothing but this client.
#include "battle/Battle.h"
#include "battle/BattleClockWarp.h"
#include "foundation/BaseFunc.h"
#include "shell/ClientLink.h"
#include "shell/MainDlg.h"

#include <cstdio>
#include <strings.h>

bool COrlentDlg::OnGmCommand(const char* pszKeyword, const char* pszLine) {
    if (pszKeyword == nullptr || pszLine == nullptr)
        return false;
    char szKw[256] = {};
    if (strcasecmp(pszKeyword, "SetLightColor") == 0) {
        unsigned dwColour = 0;
        if (std::sscanf(pszLine, "%255s %x", szKw, &dwColour) == 2)
            SetLightOverride(true, dwColour);
        else
            SetLightOverride(false, 0);
        return true;
    }
    if (strcasecmp(pszKeyword, "Alternating") == 0) {
        CycleLightMode();
        return true;
    }
    if (strcasecmp(pszKeyword, "ChangeViewRegion") == 0) {
        ToggleRegionEditor();
        return true;
    }
    if (strcasecmp(pszKeyword, "FighterCellShow") == 0) {
        int nOn = 0;
        CBattle* pBattle = PeekDefaultBattle();
        if (pBattle != nullptr && pBattle->IsActive() &&
            std::sscanf(pszLine, "%255s %d", szKw, &nOn) == 2)
            SetFighterCellShown(nOn != 0 ? TRUE : FALSE);
        return true;
    }
    if (strcasecmp(pszKeyword, "pip") == 0) {
        int nOn = 0;
        if (std::sscanf(pszLine, "%255s %d", szKw, &nOn) != 2)
            return false;
        if (nOn == 0) {
            ClientLink().Unlink();
        } else {
            // The switch window stands at the game screen's corner.
            OpenClientLink();
            if (!ClientLink().Link())
                LogMsg("client link: no other client of this program to link to");
        }
        return true;
    }
    return false;
}
