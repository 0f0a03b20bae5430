// The chat input's slash commands: "TeamShow" for every player, the rest
// test and game-master tools. The game-master tag in the hero's name gates
// them here only as a convenience of the interface; whatever a command
// sends, the server judges.
#include "battle/Battle.h"
#include "battle/BattleClockWarp.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Grazing.h"
#include "feature/TeamData.h"
#include "foundation/BaseFunc.h"
#include "foundation/VornCommon.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgAwardStage.h"
#include "network/msg/MsgMapMembers.h"
#include "network/msg/MsgPhantlingAction.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "ui/base/UiBaseShared.h"
#include "ui/chat/DialogLookup.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/chat/GmCommandSink.h"
#include "ui/main/DlgZoomMap.h"
#include "ui/social/DlgMarryConfirm.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <strings.h>

using namespace uibase;

namespace {

// A typed line is at most this long after its "/"; the first word is read
// into 256 bytes whatever the line's source.
constexpr std::size_t SLASH_LINE_MAX = 1023;
constexpr int TEAMSHOW_ACTION = 236;
constexpr int PHANTLING_ACTION_GRAZE_OFF = 15;
constexpr int PHANTLING_ACTION_GRAZE_ON = 16;
// "测试": the test name of the marriage question.
constexpr const char* MARRIAGE_TEST_NAME = "\xb2\xe2\xca\xd4";

// Not owned here. It can be null, so the handlers test it before use.
IGmCommandSink* g_pGmCommandSink = nullptr;

bool IsSlashBattleActive() {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive();
}

// Null outside an active battle, which lets the map commands do nothing there.
ITessary* SlashBattleMap() {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive() ? pBattle->GetBattleMap() : nullptr;
}

// Sends one action message, then writes a line per team member to the system channel from what the
// client knows locally; the list appears whether or not the message could be built.
void TeamShow() {
    // The hero's own team list counts too: the world keeps no team record
    // of the hero before the team's first update reaches it.
    if (!g_objHero.IsInTeam() && g_objHero.GetTeamMemberAmount() == 0)
        return;
    CMsgAction msg;
    if (msg.Create(TEAMSHOW_ACTION))
        msg.Send();
    for (int i = 0; i < g_objHero.GetTeamMemberAmount(); ++i) {
        // Each index yields one line: a missing member record, a member whose player object is
        // found, or one known only by id.
        const CTeamMember* pMember = g_objHero.GetTeamMemberByIndex(i);
        char szLine[256] = {};
        if (pMember == nullptr) {
            // "没有找到第%d个队员"
            std::snprintf(szLine, sizeof szLine,
                          "\xc3\xbb\xd3\xd0\xd5\xd2\xb5\xbd\xb5\xda%d\xb8\xf6\xb6\xd3\xd4\xb1", i);
        } else if (CPlayer* pRole = g_objPlayerSet.GetPlayer(pMember->id, TRUE)) {
            POINT cell{};
            pRole->GetCellPos(&cell);
            std::snprintf(szLine, sizeof szLine, "ID:%-20u%-20sX:%-5dY:%-5d",
                          static_cast<unsigned>(pRole->GetID()), pRole->GetName(),
                          static_cast<int>(cell.x), static_cast<int>(cell.y));
        } else {
            // "没有找到第%d个Player：%u"
            std::snprintf(szLine, sizeof szLine,
                          "\xc3\xbb\xd3\xd0\xd5\xd2\xb5\xbd\xb5\xda%d\xb8\xf6Player\xa3\xba%u", i,
                          static_cast<unsigned>(pMember->id));
        }
        g_objChatMsgList.AddMsg(szLine, CHAT_CHANNEL_SYSTEM);
    }
}

// The handler receives the whole line including the command word, so its formats begin by reading
// past a word.
struct SSlashRow {
    const char* pszWord;
    std::function<void(const char* pszLine)> fn;
};

} // namespace

// Returns the previous sink so that a caller can put it back later; the old one is not deleted,
// and null detaches the sink.
IGmCommandSink* SetGmCommandSink(IGmCommandSink* pSink) {
    IGmCommandSink* pOld = g_pGmCommandSink;
    g_pGmCommandSink = pSink;
    return pOld;
}

IGmCommandSink* GmCommandSink() {
    return g_pGmCommandSink;
}

// Returns true once the word is recognised, even when its argument is missing or no battle is
// running, so "/pip" alone counts as handled but does nothing. False covers text without a slash,
// a blank command, an unknown word, and a test command typed by a hero who is not a game master.
bool CDlgChatInput::ParseSlashCommand(const char* pszText) {
    if (pszText == nullptr || pszText[0] != '/')
        return false;
    char szLine[SLASH_LINE_MAX + 1] = {};
    VornStrCopy(szLine, pszText + 1, sizeof szLine);
    char szWord[256] = {};
    // The %s skips leading blanks, so "/ TeamShow" works too, and the width of 255 leaves room for
    // the terminating zero. A line of blanks yields no word and ends here.
    if (std::sscanf(szLine, "%255s", szWord) != 1)
        return false;
    // Compared before the game-master check so that every player can use it; letter case does not
    // matter.
    if (strcasecmp(szWord, "TeamShow") == 0) {
        TeamShow();
        return true;
    }
    if (!g_objHero.IsGameMaster())
        return false;

    char szKw[256] = {};
    int n = 0;
    unsigned u = 0;
    // Both parsers need the word and the number: "pip 1" makes two conversions and sets n to 1,
    // while "pip" makes one and leaves n unchanged. The handlers share these variables by
    // reference, which holds because the table lives no longer than this call.
    auto Int = [&](const char* s, const char* fmt) { return std::sscanf(s, fmt, szKw, &n) == 2; };
    auto Uint = [&](const char* s) { return std::sscanf(s, "%255s %u", szKw, &u) == 2; };
    // nShow takes the Win32 values, 5 to show and 0 to hide. "OpenWindow 174" looks up dialog 174;
    // a missing number or an id no dialog has changes nothing.
    auto ShowWindowById = [&](const char* s, int nShow) {
        if (!Uint(s))
            return;
        if (CYvDialog* pDlg = dialoglookup::Find(u))
            pDlg->ShowWindow(nShow);
    };

    const SSlashRow rows[] = {
        {"pip",
         [&](const char* s) {
             if (Int(s, "%255s %d") && g_pGmCommandSink != nullptr)
                 g_pGmCommandSink->LinkClient(n != 0);
         }},
        {"ClearInvalidGui", [](const char*) {}},
        {"Load",
         [&](const char* s) {
             // The map is tested first, so outside a battle the argument is not even read.
             if (ITessary* pMap = SlashBattleMap(); pMap != nullptr && Uint(s))
                 pMap->ResetCellHeights(u != 0 ? TRUE : FALSE);
         }},
        {"Shake",
         [&](const char* s) {
             if (ITessary* pMap = SlashBattleMap(); pMap != nullptr && Uint(s))
                 pMap->LoadShake(static_cast<int>(u));
         }},
        {"FighterCellShow",
         [&](const char* s) {
             if (IsSlashBattleActive() && Int(s, "%255s %d"))
                 SetFighterCellShown(n != 0 ? TRUE : FALSE);
         }},
        {"MoveCell",
         [&](const char* s) {
             // The number is optional here: "MoveCell 3" calls StartShake(1, 3), while a bare
             // "MoveCell" passes zeros for both.
             if (ITessary* pMap = SlashBattleMap()) {
                 if (Uint(s))
                     pMap->StartShake(1, static_cast<int>(u));
                 else
                     pMap->StartShake(0, 0);
             }
         }},
        {"dive",
         [&](const char*) {
             // An active battle implies a non-null pointer, so the second lookup is used without
             // its own test.
             if (IsSlashBattleActive())
                 PeekDefaultBattle()->ReloadCamera(1);
         }},
        {"CellEffect",
         [](const char*) {
             if (IsSlashBattleActive())
                 PeekDefaultBattle()->PlayCellEffects();
         }},
        {"SwitchFog", [](const char*) {}},
        {"MarriageUI",
         [](const char*) {
             if (auto* pAsk = dialoglookup::Find<CDlgMarryConfirm>())
                 pAsk->Ask(MARRIAGE_TEST_NAME, 0);
         }},
        {"OpenWindow", [&](const char* s) { ShowWindowById(s, 5); }},
        {"CloseWindow", [&](const char* s) { ShowWindowById(s, 0); }},
        {"EnableFocus", [](const char*) {}},
        {"DisableFocus", [](const char*) {}},
        {"ResetGui",
         [&](const char*) {
             char szDone[300] = {};
             // The typed line is cut to 256 bytes, so with " Complete" and the final zero at most
             // 266 of the 300 bytes are used.
             std::snprintf(szDone, sizeof szDone, "%.256s Complete", szLine);
             g_objChatMsgList.AddMsg(szDone, CHAT_CHANNEL_SYSTEM);
         }},
        {"SaveGui",
         [&](const char* s) {
             int a = 0, b = 0;
             (void)std::sscanf(s, "%255s %d %d", szKw, &a, &b);
         }},
        // The world map's cell display and the controls' backgrounds are
        // switches inside the outside libraries, which this build draws
        // without: the commands are taken and change nothing.
        {"battlecell", [](const char*) {}},
        {"ShowCtrlBG", [](const char*) {}},
        {"AddCard",
         [&](const char* s) {
             // Cleared because the parse result is ignored: without a number, 0 is passed to
             // AddCard.
             u = 0;
             (void)Uint(s);
             if (CCardManager* pCards = g_objHero.GetCardManager())
                 pCards->AddCard(static_cast<int>(u));
         }},
        {"Reload",
         [](const char*) {
             if (g_pGmCommandSink != nullptr)
                 g_pGmCommandSink->ReloadRoleData();
         }},
        {"Alternating",
         [](const char*) {
             if (g_pGmCommandSink != nullptr)
                 g_pGmCommandSink->CycleLightMode();
         }},
        {"ViewMap",
         [](const char*) {
             CYvDialog* pZoom = dialoglookup::Find(CDlgZoomMap::IDD);
             // The command toggles: a visible map is only hidden, and no member request is sent
             // for it.
             if (pZoom != nullptr && pZoom->IsWindowVisible()) {
                 pZoom->ShowWindow(0);
                 return;
             }
             // Requested before the map opens, and even when the dialog is not found, since the
             // cast of a null pointer below just gives null.
             CMsgMapMembers msg;
             if (msg.Create(MAPMEMBERS_ACTION_OPEN, std::uint32_t{0}))
                 msg.Send();
             // Opened as every other way opens it: not without a map.
             if (auto* pZoomMap = dynamic_cast<CDlgZoomMap*>(pZoom))
                 pZoomMap->Open();
         }},
        {"Grazing",
         [](const char*) {
             CMsgPhantlingAction msg;
             const CGrazing* pGrazing = g_objHero.GetGrazing();
             // The action follows the hero's state, not an argument: a null grazing object or an
             // amount of 0 sends 15, a positive amount 16.
             const int nAction = pGrazing != nullptr && pGrazing->GetAmount() > 0
                                     ? PHANTLING_ACTION_GRAZE_ON
                                     : PHANTLING_ACTION_GRAZE_OFF;
             if (msg.Create(g_objHero.GetID(), nAction))
                 msg.Send();
         }},
        {"EnterAwardStage",
         [](const char*) {
             CMsgAwardStage msg;
             if (msg.Create(g_objHero.GetID(), AWARDSTAGE_ENTER))
                 msg.Send();
         }},
        {"LeaveAwardStage",
         [](const char*) {
             CMsgAwardStage msg;
             if (msg.Create(g_objHero.GetID(), AWARDSTAGE_LEAVE))
                 msg.Send();
         }},
        {"SetLightColor",
         [&](const char* s) {
             if (g_pGmCommandSink == nullptr)
                 return;
             unsigned dwColour = 0;
             // Read as hex with the top byte forced to ff: "SetLightColor ff8000" passes
             // 0xffff8000. Without a readable number the sink gets false and 0.
             if (std::sscanf(s, "%255s %x", szKw, &dwColour) == 2)
                 g_pGmCommandSink->SetLightColour(true, dwColour | 0xff000000u);
             else
                 g_pGmCommandSink->SetLightColour(false, 0);
         }},
        {"ChangeViewRegion",
         [](const char*) {
             if (g_pGmCommandSink != nullptr)
                 g_pGmCommandSink->ToggleRegionEditor();
         }},
    };
    // The first row whose word matches, whatever the case, runs and ends the search, so a repeated
    // word further down would not be reached.
    for (const SSlashRow& row : rows) {
        if (strcasecmp(szWord, row.pszWord) != 0)
            continue;
        row.fn(szLine);
        return true;
    }
    return false;
}
