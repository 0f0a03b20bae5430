// Texts for windows: the bulletin board's list (type 1111) and the tip box
// (2079).
#include "foundation/NetStringList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/Bulletin.h"
#include "role/Hero.h"

namespace {

// A list string is at most 255 bytes (its length byte).
constexpr std::size_t BULLETIN_STRING_SIZE = 256;

} // namespace

void HandleBulletin(const CMsgBulletin& msg) {
    if (msg.GetAction() != BULLETIN_ACTION_LIST)
        return;
    // The received strings again as a list of the bulletin's own; each read
    // stayed inside the record.
    unsigned char area[BULLETIN_LIST_CAPACITY];
    CNetStringList list;
    list.Bind(area, sizeof area);
    char szText[BULLETIN_STRING_SIZE];
    const int nCount = msg.GetStringCount();
    for (int i = 0; i < nCount; ++i) {
        msg.GetString(i, szText, sizeof szText);
        if (!list.Append(szText))
            break;
    }
    g_objHero.GetBulletin().SetList(msg.GetPage(), msg.GetParam(), list);
}

void HandleTip(const CMsgTip& msg) {
    if (msg.GetValue() == TIP_SHOW)
        PostCmdToMainWnd(UICMD_TIP_SHOW, 0);
}
