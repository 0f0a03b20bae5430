// The game master's slash command that links a second client. The chat
// input's parser read the line and checked the game-master tag; this touches
// nothing but this client.
#include "foundation/BaseFunc.h"
#include "shell/ClientLink.h"
#include "shell/MainDlg.h"

void COrlentDlg::LinkClient(bool bLink) {
    if (!bLink) {
        ClientLink().Unlink();
        return;
    }
    // The switch window stands at the game screen's corner.
    OpenClientLink();
    if (!ClientLink().Link())
        LogMsg("client link: no other client of this program to link to");
}
