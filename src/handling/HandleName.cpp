// Short texts keyed by a sub-type and an id (type 1015): legion and spouse
// names, names to watch for, effects on roles, fighters and cells, sounds,
// Phantling names and the leave-word and friend answers.
#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "chatext/ChatExt.h"
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "feature/LeaveWordList.h"
#include "feature/Nobility.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "sound/Sound.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace handlershared;

namespace {

// Spreads one kind of record, an action with an id, a cell, a value and a few texts, over many
// parts of the client. HandleName looks up the role and reads the first text once, then passes
// them to the helper for the action; helpers that need a second text fetch it themselves. What the
// id means depends on the action: a role, a legion, a Phantling or a family. Helpers that change
// stored data do so before they post the command that announces it.
constexpr std::uint32_t TEXT_FRIEND_ANSWER_FRIEND = 201101;
constexpr std::uint32_t TEXT_FRIEND_ANSWER_OTHER = 201102;

// RoleEffect's scan widths of 255 rest on this size, one byte being left for the terminator;
// change them together.
constexpr std::size_t NAME_TEXT_BUFFER = 256;
constexpr std::size_t NAME_SHORT_BUFFER = 32;
// The card's line: at most this many bytes and its terminator.
constexpr std::size_t CARD_LINE_BUFFER = 255;
// Where and when the pieces of a fireworks text show.
constexpr int FIREWORK_LEFT = 140;
constexpr unsigned FIREWORK_WIDTH = 460;
constexpr int FIREWORK_ABOVE = 200;
constexpr unsigned FIREWORK_HEIGHT = 120;
// Added up over the pieces, so a longer text takes longer to show in full.
constexpr int FIREWORK_STEP_DOUBLE = 800;
constexpr int FIREWORK_STEP_SINGLE = 400;
// An array rather than a pointer, because SoundFile takes its length with sizeof: 7 bytes less the
// terminator, so 6 characters.
constexpr char SOUND_FOLDER[] = "sound/";

const char* const kTargetWords[] = {"self",         "couple",         "team",     "target",
                                    "self_exclude", "target_exclude", "selflone", "targetlone"};

bool IsTargetWord(const char* psz) {
    // Whole words are compared and case counts, so "Self" or "self2" is taken as an effect name.
    for (const char* word : kTargetWords)
        if (std::strcmp(psz, word) == 0)
            return true;
    return false;
}

// The effect a record names: after a target word the second text, else the
// first; empty for none.
std::string EffectName(const CMsgName& msg, const char* pszFirst) {
    if (!IsTargetWord(pszFirst))
        return pszFirst;
    char szSecond[NAME_TEXT_BUFFER];
    // A target word without a second text names no effect, and the callers test for the empty
    // result.
    if (msg.GetStringCount() < 2 || !msg.GetString(1, szSecond, sizeof szSecond))
        return {};
    return szSecond;
}

void Legion(const CMsgName& msg, const char* pszName) {
    char szText[NAME_SHORT_BUFFER];
    msg.GetString(1, szText, sizeof szText);
    const OBJID idSyn = msg.GetId();
    g_objPlayerSet.SetSyndicateName(idSyn, pszName, LegionShownName(szText));
    // Id 0 is excluded so that a hero whose legion id is 0 does not match a record with id 0.
    const bool bHeroLegion = idSyn != 0 && idSyn == g_objHero.GetSyndicateId();
    if (bHeroLegion)
        PostCmdToMainWnd(UICMD_LEGION_CHANGED, 0);
    // The name has been stored for all three actions by now; two of them also set the legion's
    // state.
    switch (msg.GetAction()) {
    case NAMEACT_LEGION:
        if (bHeroLegion)
            PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        break;
    case NAMEACT_LEGION_STATE0:
        g_objPlayerSet.SetSyndicateState(idSyn, 0);
        break;
    case NAMEACT_LEGION_STATE1:
        g_objPlayerSet.SetSyndicateState(idSyn, 1);
        break;
    default:
        break;
    }
}

// A fireworks text: the word in pieces of two bytes (one double-byte
// character, or two single-byte ones; a single-byte character before a
// double-byte one or at the end stands alone), each shown as big text at a
// place drawn at random, later than the one before.
void FireworkText(const char* pszWord) {
    const int nLength = static_cast<int>(std::strlen(pszWord));
    int nDelay = 0;
    for (int i = 0; i < nLength;) {
        // A lead byte at the very end has no partner, so it is not treated as a pair and the piece
        // cannot reach past the text.
        const bool bLead = IsDbcsLeadAt(pszWord, i) && i + 1 < nLength;
        // "abc" splits into "ab" and "c". A single "a" before a double-byte character goes alone,
        // since taking two bytes would cut that character in half.
        const int n = bLead || (i + 1 < nLength && !IsDbcsLeadAt(pszWord, i + 1)) ? 2 : 1;
        // Raised before the piece is shown, so even the first one waits. For "abc" the delays are
        // 800 and then 1200.
        nDelay += n == 2 ? FIREWORK_STEP_DOUBLE : FIREWORK_STEP_SINGLE;
        const std::string piece(pszWord + i, static_cast<std::size_t>(n));
        const int x = FIREWORK_LEFT + static_cast<int>(RandomBelow(FIREWORK_WIDTH, false));
        // On a screen 768 high the random part is added to 384 - 200 = 184.
        const int y = g_nScreenHeight / 2 - FIREWORK_ABOVE +
                      static_cast<int>(RandomBelow(FIREWORK_HEIGHT, false));
        g_objWorldScene.ShowBigText(x, y, piece.c_str(), nDelay);
        i += n;
    }
}

// Serves a fighter in a running battle and the role on the map from one record. The battle part
// comes first and does not need the map role, so it works even when pRole is null.
void RoleEffect(const CMsgName& msg, CPlayer* pRole, const char* pszFirst) {
    const std::string effect = EffectName(msg, pszFirst);
    CBattle* pBattle = QueryDefaultBattle();
    if (pBattle && pBattle->IsActive() && !effect.empty()) {
        if (IFighterInfo* pFighter = pBattle->GetFighterInfo(1, msg.GetId()))
            pFighter->AddEffect(effect.c_str(), 0, 1);
    }
    if (!pRole)
        return;
    // Matches "scr" anywhere in the first text, and that whole text is the screen effect's name.
    if (std::strstr(pszFirst, "scr")) {
        pRole->AddScreenEffect(pszFirst);
        return;
    }
    char szWord[NAME_TEXT_BUFFER];
    char szText[NAME_TEXT_BUFFER];
    // Both words are required. "firework" alone falls through and is played as an ordinary effect.
    // Since %s stops at a blank, "firework Hello you" shows only "Hello".
    if (std::strncmp(pszFirst, "firework", 8) == 0 &&
        std::sscanf(pszFirst, "%255s %255s", szWord, szText) == 2) {
        FireworkText(szText);
        return;
    }
    if (!effect.empty())
        pRole->AddEffect(effect.c_str());
}

// The server's sound name as a file inside the sound folder, or empty when
// it would reach outside it (an absolute path, a drive, "..", a control
// character).
std::string SoundFile(const char* pszName) {
    std::string name(pszName);
    // Done first, so that the checks below have a single separator to look for.
    for (char& c : name)
        c = c == '\\' ? '/' : c;
    // The colon test catches drive names such as "c:".
    if (name.empty() || name[0] == '/' || name.find(':') != std::string::npos)
        return {};
    // Read as unsigned, since bytes of double-byte characters could be negative as plain char and
    // would then count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f)
            return {};
    std::size_t start = 0;
    // Checks the name segment by segment. "a/../b" is refused for its middle segment, while
    // "a..b/c" passes because a segment must equal ".." exactly. After the last segment start is
    // the size plus one, which ends the loop.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0)
            return {};
        start = end + 1;
    }
    // Only this lower-case copy is compared, so "Sound/x.wav" is kept as it was sent and "x.wav"
    // becomes "sound/x.wav".
    std::string lower = name.substr(0, sizeof SOUND_FOLDER - 1);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == SOUND_FOLDER ? name : SOUND_FOLDER + name;
}

void Sound(const CMsgName& msg, const char* pszFirst) {
    char szRepeat[NAME_TEXT_BUFFER];
    // Text without a number reads as 0 and so becomes a repeat of -1, while "1" becomes 0. The
    // lower limit is INT_MIN + 1 so that taking one away still fits an int.
    if (msg.GetStringCount() < 2 || !msg.GetString(1, szRepeat, sizeof szRepeat))
        return;
    // The repeat value is the number less one; a number past an int's range
    // is held at its edge before the subtraction.
    const int nRepeat = static_cast<int>(
        handlershared::HeldInRange("name record (1015)", "sound repeat",
                                   std::strtoll(szRepeat, nullptr, 10), INT_MIN + 1LL, INT_MAX) -
        1);
    std::string file = SoundFile(pszFirst);
    if (file.empty()) {
        LogMsg("name record: sound refused (outside the sound folder)");
        return;
    }
    // Cell 0,0 means the sound has no place and is played flat. If just one coordinate is 0, it is
    // still placed on the map.
    if (msg.GetCellX() == 0 && msg.GetCellY() == 0) {
        // Lets the ".WAV" test match whatever case was sent. The change is made in place, so
        // PlaySound receives the upper-case name too.
        for (char& c : file)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Anything but a wave file is music: the music playing stops for it.
        if (file.find(".WAV") == std::string::npos)
            if (ISoundManager* pSound = QuerySoundManagerInstance())
                pSound->StopMusic();
        PlaySound(file.c_str(), nRepeat, 100, 1);
        return;
    }
    // Only a placed sound needs the map, to turn its cell into world coordinates.
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap)
        return;
    int x = 0;
    int y = 0;
    pMap->CellToWorld(msg.GetCellX(), msg.GetCellY(), &x, &y);
    PlaySound3D(file.c_str(), x, y, SOUND_RANGE, nRepeat, 1);
}

void MapEffect(const CMsgName& msg, const char* pszName) {
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap || !pszName[0])
        return;
    POINT world{0, 0};
    // CellToWorld writes through int pointers, while POINT's members are LONG, so the result
    // passes through two ints.
    int x = 0;
    int y = 0;
    pMap->CellToWorld(msg.GetCellX(), msg.GetCellY(), &x, &y);
    world.x = x;
    world.y = y;
    pMap->AddEffect(&world, pszName, 1, -1);
}

void DelRoleEffect(CPlayer* pRole, const char* pszName) {
    if (!pRole) {
        LogMsg(BRISEL_LOG_STAR "IF_SUC(%s)" BRISEL_LOG_STAR " failed in %s, %d", "pPlayer",
               __FILE__, __LINE__);
        return;
    }
    // The same test as in RoleEffect, so an effect is removed from the group it was added to. The
    // two must change together.
    if (std::strstr(pszName, "scr"))
        pRole->DelScreenEffect(pszName);
    else
        pRole->DelEffect(pszName);
}

void PhantlingName(const CMsgName& msg, const char* pszName) {
    // With id 0 the record only triggers a command, and the name is not used.
    if (msg.GetId() == 0) {
        PostCmdToMainWnd(UICMD_SOUND_50007, 0);
        return;
    }
    if (CPhantling* pPhantling = g_objHero.GetPhantling(msg.GetId())) {
        pPhantling->SetName(pszName);
        PostCmdToMainWnd(UICMD_PHANTLING_LIST_CHANGED, 0);
    }
}

void LeaveWordAnswer(const CMsgName& msg, const char* pszName) {
    char szText[NAME_TEXT_BUFFER];
    if (msg.GetStringCount() < 2)
        return;
    msg.GetString(1, szText, sizeof szText);
    // The texts are stored before the command is posted, because the command carries just the id.
    g_objHero.GetLeaveWordList().SetCurrent(pszName, szText);
    PostCmdToMainWnd(UICMD_LEAVE_WORD, static_cast<int>(msg.GetId()));
}

void CompanionName(const CMsgName& msg, CPlayer* pRole, const char* pszName) {
    if (!pRole)
        return;
    CPlayer* pCompanion = nullptr;
    switch (msg.GetAction()) {
    case NAMEACT_COMPANION1:
        pCompanion = pRole->GetCompanion();
        break;
    case NAMEACT_COMPANION2:
        pCompanion = pRole->GetCompanion2();
        break;
    // HandleName calls this for three actions only, so what is left here is the third companion.
    default:
        pCompanion = pRole->GetCompanion3();
        break;
    }
    if (!pCompanion)
        return;
    pCompanion->SetName(pszName);
    pCompanion->SetShownPhantlingId(msg.GetValue());
    // Only the first companion's change is announced.
    if (msg.GetAction() == NAMEACT_COMPANION1)
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
}

// The centre effect: after "screen" or "targetscreen" the second text names
// it (none without one).
void CentreEffect(const CMsgName& msg, const char* pszFirst) {
    if (std::strcmp(pszFirst, "screen") == 0 || std::strcmp(pszFirst, "targetscreen") == 0) {
        // Starts empty, so a missing second text sets an empty effect name instead of leaving the
        // previous one in place.
        char szSecond[NAME_TEXT_BUFFER] = {};
        if (msg.GetStringCount() >= 2)
            msg.GetString(1, szSecond, sizeof szSecond);
        g_objHero.SetFlowerEffect(szSecond);
    } else {
        g_objHero.SetFlowerEffect(pszFirst);
    }
    // The command carries no name, so the effect has to be set on the hero before this.
    SendCmdToMainWnd(UICMD_CENTRE_EFFECT, 0);
}

void FriendAnswer(const char* pszName) {
    // The friend list alone decides which text is shown; the leave-word command is posted for a
    // friend only.
    if (g_objHero.GetFriendList().GetFriendByName(pszName)) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_FRIEND_ANSWER_FRIEND),
                                CHAT_CHANNEL_HINT_SECOND);
        PostCmdToMainWnd(UICMD_FRIEND_LEAVE_WORD_HIDE, 0);
    } else {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_FRIEND_ANSWER_OTHER),
                                CHAT_CHANNEL_HINT_SECOND);
    }
}

// A player's card for the chat extension: the second text carries seven
// fields, "%u %d %d %s %s %s %u". Each word buffer holds the whole line, so
// no word can run past its buffer or be split into the next field.
void PlayerCard(const CMsgName& msg, const char* pszName) {
    char szLine[CARD_LINE_BUFFER];
    if (msg.GetStringCount() < 1 || !msg.GetString(1, szLine, sizeof szLine))
        return;
    SChatPlayerCard card;
    char szText[3][CARD_LINE_BUFFER] = {};
    static_assert(CARD_LINE_BUFFER == 255, "the widths below");
    // Scanning splits at blanks, so a text field can neither be empty nor hold a blank. With fewer
    // than seven fields read the half-filled card is dropped.
    if (std::sscanf(szLine, "%u %d %d %254s %254s %254s %u", &card.dwValue1, &card.nValue2,
                    &card.nValue3, szText[0], szText[1], szText[2], &card.dwValue7) != 7)
        return;
    card.strName = pszName;
    for (int i = 0; i < 3; ++i)
        card.strText[i] = szText[i];
    // This is the hero's own rank, sent along with the other player's card.
    card.nHeroNobility = g_objHero.GetNobility().GetHeroInfo().nRank;
    if (IChatMgr* pChat = ChaterInfoMgrQuery())
        pChat->ShowPlayerCard(card);
}

} // namespace

void HandleName(const CMsgName& msg) {
    // Looked up whatever the action is, though the id may name a legion or a Phantling. Null is
    // therefore normal, and the code that uses pRole has to test it.
    CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetId(), 1);
    char szFirst[NAME_TEXT_BUFFER];
    msg.GetString(0, szFirst, sizeof szFirst);
    switch (msg.GetAction()) {
    case NAMEACT_LEGION:
    case NAMEACT_LEGION_STATE0:
    case NAMEACT_LEGION_STATE1:
        Legion(msg, szFirst);
        break;
    case NAMEACT_MATE:
        if (pRole) {
            pRole->SetMateName(szFirst);
            // Compares addresses: the hero himself can be the role found, and only his change is
            // announced.
            if (pRole == &g_objHero)
                PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        }
        break;
    case NAMEACT_WATCH_NAME1:
        g_objHero.SetWatchName(0, szFirst);
        break;
    case NAMEACT_WATCH_NAME2:
        g_objHero.SetWatchName(1, szFirst);
        break;
    case NAMEACT_MAP_EFFECT:
        MapEffect(msg, szFirst);
        break;
    case NAMEACT_ROLE_EFFECT:
        RoleEffect(msg, pRole, szFirst);
        break;
    case NAMEACT_DEL_ROLE_EFFECT:
        DelRoleEffect(pRole, szFirst);
        break;
    case NAMEACT_SOUND:
        Sound(msg, szFirst);
        break;
    case NAMEACT_PHANTLING:
        PhantlingName(msg, szFirst);
        break;
    case NAMEACT_LEAVE_WORD:
        LeaveWordAnswer(msg, szFirst);
        break;
    case NAMEACT_FRIEND_ANSWER:
        FriendAnswer(szFirst);
        break;
    case NAMEACT_VIEW_MATE:
        // The name goes to the hero's dummy 0 and not to the role on the map, so pRole is not
        // needed.
        g_objHero.GetDummy(0).SetMateName(szFirst);
        PostCmdToMainWnd(UICMD_EQUIP_VIEW_CHANGED, 0);
        break;
    case NAMEACT_COMPANION1:
    case NAMEACT_COMPANION2:
    case NAMEACT_COMPANION3:
        CompanionName(msg, pRole, szFirst);
        break;
    case NAMEACT_CENTRE_EFFECT:
        CentreEffect(msg, szFirst);
        break;
    case NAMEACT_PLAYER_CARD:
        PlayerCard(msg, szFirst);
        break;
    case NAMEACT_FAMILY:
        // Id 0 stores no name, yet the change is still announced.
        if (msg.GetId() != 0)
            g_objHero.SetFamilyName(msg.GetId(), szFirst);
        PostCmdToMainWnd(UICMD_FAMILY_CHANGED, 0);
        break;
    case NAMEACT_PREFIX:
        // The key is the low 16 bits of the id: 65541 (0x10005) is stored under 5.
        g_objHero.SetRoleName(static_cast<std::uint16_t>(msg.GetId() & 0xFFFF), szFirst);
        break;
    default:
        break;
    }
}
