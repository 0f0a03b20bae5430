// The login records: the key seed, the account server's two answers, the
// hero's own data and the server tick.
#include "battle/Battle.h"
#include "chatext/ChatExt.h"
#include "crt/CrtRand.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Guide.h"
#include "feature/Nobility.h"
#include "feature/RoleLook.h"
#include "feature/RoleSex.h"
#include "feature/TaskTrack.h"
#include "foundation/BaseFunc.h"
#include "foundation/EncryptData.h"
#include "foundation/ErrorReport.h"
#include "foundation/GameStateLink.h"
#include "foundation/SafeFormat.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "netinfo/NetInfo.h"
#include "network/Network.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgBooth.h"
#include "network/msg/MsgCoach.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/login/LoginLinks.h"
#include "world/LoginSession.h"
#include "world/TextQueue.h"

#include <cstring>

using namespace handlershared;

namespace {

constexpr std::uint32_t TEXT_CONNECT_FAILED = 100100;
constexpr std::uint32_t TEXT_REFUSAL_FORMAT = 100099;
constexpr std::uint32_t TEXT_REFUSAL_UNKNOWN = 10439;
constexpr std::uint32_t TEXT_TICK_LATE = 100115;
constexpr DWORD TICK_LATE_MS = 13000;
// Used by HandleConnect, whose answer supplies an address only; HandleLoginAnswer takes the port
// from its message.
constexpr int CONNECT_GAME_PORT = 5816;
constexpr int LOGIN_MSG_VERSION = 172;
constexpr int HERO_VIEW_KIND = 1;

// The account server's refusal codes and the texts they queue.
struct SRefusalText {
    std::uint32_t code;
    std::uint32_t text;
};
// A code without an entry here makes HandleLoginAnswer show the text sent with the answer.
constexpr SRefusalText kRefusalTexts[] = {
    {1, 100401},  {6, 100407},  {7, 100408},   {10, 100400}, {11, 100402},
    {12, 100403}, {20, 100406}, {21, 100405},  {22, 100404}, {23, 100420},
    {30, 100421}, {31, 100422}, {999, 100409},
};

// Phrases of the account server's refusal text (GBK bytes), tested in this
// order; the first found picks the text.
struct SRefusalPhrase {
    const char* phrase;
    std::uint32_t text;
};
constexpr SRefusalPhrase kRefusalPhrases[] = {
    {"\xB7\xFE\xCE\xF1\xC6\xF7\xCE\xB4\xC6\xF4\xB6\xAF", 10417},         // 服务器未启动
    {"\xD5\xCA\xBA\xC5\xC3\xFB\xBB\xF2\xBF\xDA\xC1\xEE\xB4\xED", 10418}, // 帐号名或口令错
    {"\xC7\xEB\xC9\xD4\xBA\xF3\xD6\xD8\xD0\xC2\xB5\xC7\xC2\xBC", 10419}, // 请稍后重新登录
    {"\xB8\xC3\xD5\xCA\xBA\xC5\xB1\xBB\xB7\xE2\xBA\xC5", 10438},         // 该帐号被封号
    {"\xB8\xC3\xD5\xCA\xBA\xC5\xCB\xF8\xB6\xA8\xD6\xD0", 10440},         // 该帐号锁定中
    {"\xB7\xFE\xCE\xF1\xC6\xF7\xC8\xCB\xCA\xFD\xD2\xD1\xC2\xFA", 10480}, // 服务器人数已满
    {"\xB7\xFE\xCE\xF1\xC6\xF7\xC3\xA6\xC7\xEB\xC9\xD4\xBA\xF2", 10480}, // 服务器忙请稍候
};

const char* Text(std::uint32_t id) {
    return GameDataSetQuery()->GetStr(id);
}

// Whether the GBK text holds the phrase starting on a character boundary.
bool ContainsPhrase(const char* text, const char* phrase) {
    const std::size_t n = std::strlen(phrase);
    for (std::size_t i = 0; text[i] != '\0';) {
        // strncmp stops at the text's end, so a phrase longer than what remains cannot read past
        // it.
        if (std::strncmp(text + i, phrase, n) == 0)
            return true;
        // Two-byte characters are stepped over whole, so two of them are tested at offsets 0 and
        // 2, never at 1, where the second byte of one and the first of the next could look like a
        // match. A lead byte right before the end counts as one byte, or the step would jump over
        // the terminator.
        i += IsDbcsLeadAt(text, static_cast<int>(i)) && text[i + 1] != '\0' ? 2 : 1;
    }
    return false;
}

void BackToLogin(const char* pszText) {
    RequestGameState(GAMESTATE_BACK_TO_LOGIN);
    // Earlier texts are dropped, so the login screen has this one alone to show.
    g_objLoginTextQueue.Clear();
    g_objLoginTextQueue.AddText(pszText);
}

// Closes the account server's connection and opens the game server's; false
// (with the login screen told) when it cannot be opened.
bool ReconnectToGameServer(const char* pszAddress, int nPort) {
    // The old connection is gone before the new one is tried, and a failure leaves none. Whatever
    // the account server should still receive has to be sent before this call.
    g_objNetwork.Destroy();
    if (g_objNetwork.Open(pszAddress, nPort))
        return true;
    LogMsg("Login: the game server %s:%d could not be reached.", pszAddress, nPort);
    BackToLogin(Text(TEXT_CONNECT_FAILED));
    return false;
}

// The send direction is re-keyed once the connect request has left.
void RekeySend(std::uint32_t idAccount, std::uint32_t dwCheck) {
    // Must follow the sending of the connect request, which still leaves under the former key. The
    // new key comes from the same account id and check value that the request carried, so both
    // calls need the same arguments. Without a socket nothing happens.
    if (CStreamSocket* socket = g_objNetwork.GetSocket())
        RekeyStreamScrambler(socket->GetSendScrambler(), ConnectRekeyValue(idAccount, dwCheck));
}

} // namespace

// The key depends on the seed alone: the generator is restarted with it and gives one byte per
// draw, its low eight bits, so 0x1234 becomes 0x34. A further CrtRand call inside the loop would
// change the key. The generator is shared, so its state stays changed for later users such as
// HandleTick.
void MakeLoginKey(std::uint32_t dwSeed, unsigned char key[LOGIN_KEY_SIZE]) {
    CrtSrand(dwSeed);
    for (int i = 0; i < LOGIN_KEY_SIZE; ++i)
        key[i] = static_cast<unsigned char>(CrtRand() & 0xFF);
}

void HandleLoginSeed(const CMsgLoginSeed& msg) {
    unsigned char key[LOGIN_KEY_SIZE];
    MakeLoginKey(msg.GetSeed(), key);
    SetLoginKey(key);
    // explicit_bzero is used because the compiler may drop a plain memset on an array that is not
    // read again.
    explicit_bzero(key, sizeof key);
    // The seed is marked and the window told only once the key is in place.
    MarkLoginSeed();
    PostCmdToMainWnd(UICMD_LOGIN_SEED_READY, 0);
}

// The fields change meaning with the account id. With id 0 the data is a refusal code and the text
// a reason to show; otherwise the text is the game server's address and the data the check value
// that goes into the connect request and the new send key.
void HandleLoginAnswer(const CMsgLoginAnswer& msg) {
    char szText[LOGINANSWER_TEXT_MAX + 1];
    msg.GetText(szText, sizeof szText);
    const std::uint32_t idAccount = msg.GetAccountId();
    if (idAccount == 0) {
        const std::uint32_t code = msg.GetData();
        // The server's own text is the fallback; a listed code replaces it, code 1 with text
        // 100401 for instance.
        const char* pszShown = szText;
        for (const SRefusalText& r : kRefusalTexts)
            if (r.code == code)
                pszShown = Text(r.text);
        BackToLogin(pszShown);
        return;
    }

    SetLoginAccountId(idAccount);
    char szResWord[32];
    ReadResWord(szResWord, sizeof szResWord);
    // This goes out on the account server's connection, so it has to be sent before that
    // connection is closed below.
    CMsgConnect toAccount;
    if (toAccount.Create(idAccount, 0, szResWord))
        toAccount.Send();
    const std::uint32_t port = msg.GetPort();
    // The port is checked as an unsigned 32-bit value before the cast to int; 65535 is the highest
    // port TCP knows.
    if (port == 0 || port > 65535) {
        // The account server's link closes as for any answer; no game server
        // can be reached on such a port.
        LogMsg("Login: the account answer names no usable game server port (%u).", port);
        g_objNetwork.Destroy();
        BackToLogin(Text(TEXT_CONNECT_FAILED));
        return;
    }
    // On failure the login screen has already been told, so nothing more is done here.
    if (!ReconnectToGameServer(szText, static_cast<int>(port)))
        return;
    SetErrorReportMsgVer(LOGIN_MSG_VERSION);
    CMsgConnect connect;
    connect.Create(idAccount, msg.GetData(), CONNECT_VERSION_C);
    connect.Send();
    // The order is fixed: connect request first, new key second. The state change comes last, when
    // the game server's connection is open.
    RekeySend(idAccount, msg.GetData());
    RequestGameState(GAMESTATE_ACCOUNT_ANSWER);
}

// Follows the same path as HandleLoginAnswer, with three differences: a refusal is recognised by
// phrases in its text, the game server's port is fixed, and the connect request also carries the
// language, the adapter address and the resource number.
void HandleConnect(const CMsgConnect& msg) {
    char szText[CONNECT_ANSWER_TEXT_MAX + 1];
    msg.GetText(szText, sizeof szText);
    const std::uint32_t idAccount = msg.GetAccountId();
    if (idAccount == 0) {
        char szLine[CTextQueue::TEXT_SIZE];
        const char* pszChosen = nullptr;
        for (const SRefusalPhrase& p : kRefusalPhrases) {
            if (ContainsPhrase(szText, p.phrase)) {
                pszChosen = Text(p.text);
                break;
            }
        }
        // Without a known phrase two texts are queued: the one for an unknown refusal, then the
        // format's line with nothing filled in.
        if (pszChosen == nullptr) {
            g_objLoginTextQueue.AddText(Text(TEXT_REFUSAL_UNKNOWN));
            pszChosen = "";
        }
        // When formatting fails, the chosen text is shown without its frame.
        if (SafeFormat(szLine, Text(TEXT_REFUSAL_FORMAT), pszChosen) < 0)
            VornStrCopy(szLine, pszChosen, sizeof szLine);
        g_objLoginTextQueue.AddText(szLine);
        RequestGameState(GAMESTATE_BACK_TO_LOGIN);
        return;
    }

    SetLoginAccountId(idAccount);
    // Read once and sent twice, so the account server and the game server are given the same
    // number.
    const int nResNumber = ReadResNumber();
    CMsgConnect toAccount;
    if (toAccount.Create(idAccount, static_cast<std::uint32_t>(nResNumber), "res.dat"))
        toAccount.Send();
    if (!ReconnectToGameServer(szText, CONNECT_GAME_PORT))
        return;
    // Exactly two bytes without a terminator, so this is not a C string. A longer name is cut,
    // English to En; a one-letter name leaves the second byte 0, and a missing name leaves both 0.
    char szLanguage[2] = {};
    const char* pszLanguage = GameDataSetQuery()->GetLanguageName();
    if (pszLanguage)
        std::memcpy(szLanguage, pszLanguage, strnlen(pszLanguage, sizeof szLanguage));
    const plat::netinfo::HardwareAddress adapter = plat::netinfo::FirstAdapterAddress();
    CMsgConnect connect;
    connect.Create(idAccount, msg.GetCheck(), CONNECT_VERSION_B, szLanguage, adapter.data(),
                   static_cast<std::uint32_t>(nResNumber));
    connect.Send();
    RekeySend(idAccount, msg.GetCheck());
    RequestGameState(GAMESTATE_ACCOUNT_ANSWER);
}

namespace {

constexpr int COACH_QUERY_MIN_LEVEL = 70;
constexpr int COACH_QUERY_LEVEL = 7;
constexpr int COACH_QUERY_A = 8;
constexpr int COACH_QUERY_B = 3;
constexpr int AUCTION_QUERY = 3;
constexpr int BOOTH_QUERY = 15;

// The requests the client sends as soon as it knows the hero, in this order.
void SendStartUpQueries(OBJID idHero, std::uint32_t nLevel) {
    g_objHero.GetTaskTrack().Query();
    CMsgAuctionOpt auction;
    if (auction.Create(AUCTION_QUERY, 0, 0, 0))
        auction.Send();
    CMsgBooth booth;
    if (booth.Create(BOOTH_QUERY, 0, 0, 0, 0, 0, 0, 1, 0))
        booth.Send();
    // The actions go out as 7, 8 and 3. A hero below level 70 skips the first and still sends the
    // other two.
    for (int nAction : {COACH_QUERY_LEVEL, COACH_QUERY_A, COACH_QUERY_B}) {
        if (nAction == COACH_QUERY_LEVEL && nLevel < COACH_QUERY_MIN_LEVEL)
            continue;
        CMsgCoach coach;
        if (coach.Create(nAction, idHero, 0))
            coach.Send();
    }
    g_objHero.GetNobility().Query(idHero, true);
    g_objHero.RequestName6();
}

} // namespace

// Takes the hero's record apart field by field, each read at its own offset with the width given
// to Get. Name and id are set first, the values and the look follow, then the map is entered and
// the start-up queries are sent, and the windows are told towards the end.
void HandleUserInfo(const CMsgUserInfo& msg) {
    using namespace UserInfo;
    char szName[USERINFO_NAME_SIZE];
    msg.GetName(szName, sizeof szName);
    const OBJID idHero = msg.GetId();
    g_objHero.SetName(szName);
    g_objHero.SetID(idHero);
    // The leave words of this character on this server.
    CChatLog& chatLog = g_objChatMsgList.GetLog();
    // The character is set before the two calls below, which load what belongs to it.
    chatLog.SetCharacter(CurrentServerName(), szName);
    chatLog.ScanDayFiles();
    chatLog.LoadLeaveWords();
    g_objNetwork.BuildStampTable();
    QueryDefaultBattle()->SetHeroId(idHero);

    // The values in the record's order.
    g_objHero.SetCodeValue(8, msg.Get<std::uint16_t>(VALUE8));
    g_objHero.SetCodeValue(9, msg.Get<std::uint16_t>(VALUE9));
    g_objHero.SetMaxLife(msg.Get<std::uint16_t>(MAX_LIFE));
    g_objHero.SetMaxMana(msg.Get<std::uint16_t>(MAX_MANA));
    g_objHero.SetLife(msg.Get<std::uint16_t>(LIFE));
    g_objHero.SetMana(msg.Get<std::uint16_t>(MANA));
    // Codes 118 to 125, then 36 to 42, 43, 44, 46 and 47.
    const auto attr118 = [&msg](int i) { return msg.Get<std::uint16_t>(ATTR118 + 2 * i); };
    g_objHero.SetAttr118(attr118(0));
    g_objHero.SetAttr119(attr118(1));
    g_objHero.SetAttr120(attr118(2));
    g_objHero.SetAttr121(attr118(3));
    g_objHero.SetAttr122(attr118(4));
    g_objHero.SetAttr123(attr118(5));
    g_objHero.SetAttr124(attr118(6));
    g_objHero.SetAttr125(attr118(7));
    // The setter counts from 1 while the codes start at 36: the first round sets type 1 from code
    // 36, the last type 7 from code 42.
    for (int i = 0; i < 7; ++i)
        g_objHero.SetAttrib2ByType(1 + i, msg.Get<std::uint16_t>(ATTR36 + 2 * i));
    g_objHero.SetAttr43(msg.Get<std::uint16_t>(ATTR43));
    g_objHero.SetAttr44(msg.Get<std::uint16_t>(ATTR44));
    g_objHero.SetAttr46(msg.Get<std::uint16_t>(ATTR46));
    g_objHero.SetAttr47(msg.Get<std::uint16_t>(ATTR47));
    g_objHero.SetExp(static_cast<std::int64_t>(msg.Get<std::uint64_t>(EXP)));
    g_objHero.SetTitle(msg.Get<std::uint8_t>(TITLE));
    // The field's offset doubles as the key under which the value is stored, here and in the other
    // SetOwnDataValue calls.
    g_objHero.SetOwnDataValue(static_cast<int>(VALUE64), msg.Get<std::uint64_t>(VALUE64));
    g_objHero.SetMoney(msg.Get<std::uint64_t>(MONEY));
    const std::uint64_t u64Depot = msg.Get<std::uint64_t>(DEPOT_MONEY);
    // The setter takes the low half first: 4294967301 is passed as 5 and 1.
    g_objHero.SetDepotMoney(static_cast<std::uint32_t>(u64Depot),
                            static_cast<std::uint32_t>(u64Depot >> 32));
    g_objHero.SetEmoney(msg.Get<std::uint64_t>(EMONEY));

    // The look packs several numbers in decimal places. For 982011003 the remainder by 1000 gives
    // 3 for Create and the division by 10000000 gives the transformation 98; face and sex come
    // from their own helpers.
    const std::uint32_t look = msg.Get<std::uint32_t>(LOOK);
    const int nFace = FaceOfLook(look);
    const int nSex = SexOfLook(look);
    g_objHero.Create(static_cast<int>(look % 1000), HERO_VIEW_KIND);
    g_objHero.SetFace(nFace);
    g_objHero.SetSex(nSex);
    g_objHero.SetTransform(static_cast<int>(look / 10000000));
    const std::uint16_t hair = msg.Get<std::uint16_t>(HAIR);
    // The hair field is packed alike: 3421 means hair 421 and head look 3.
    g_objHero.SetHair(hair % 1000);
    g_objHero.SetHeadLook(hair / 1000);
    g_objHero.PlayEnterEffect();
    // One byte in the record, so at most 255. The local copy also decides below which coach
    // queries are sent.
    const std::uint32_t nLevel = msg.Get<std::uint8_t>(LEVEL);
    g_objHero.SetLevel(nLevel);
    g_objHero.SetProfession(msg.Get<std::uint8_t>(PROFESSION));
    // The usable weapon kinds follow the profession.
    g_objHero.InitWeaponSkills();
    g_objHero.SetKoCount(0);
    if (CKoCounter* pCounter = g_objHero.GetKoCounter())
        pCounter->SetCount(0);
    g_objHero.SetCodeValue(62, msg.Get<std::uint16_t>(VALUE62));
    g_objHero.SetCodeValue(63, msg.Get<std::uint16_t>(VALUE63));
    g_objHero.SetActiveWeaponPos(msg.Get<std::uint8_t>(VALUE71));
    g_objHero.SetOwnDataValue(static_cast<int>(VALUE130), msg.Get<std::uint16_t>(VALUE130));
    g_objHero.SetCodeValue(72, msg.Get<std::uint32_t>(VALUE72));
    // The VIP grade, which the function tab bar's refresh below reads.
    g_nGuideLevel =
        static_cast<int>(std::min<std::uint32_t>(msg.Get<std::uint32_t>(MENU_VALUE), INT32_MAX));

    CMsgAction enter;
    if (!enter.Create(idHero, 0, 0, 0, actionEnterMap, 0))
        LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR,
               "msg.Create(g_objHero.GetID(), 0, 0, 0, actionEnterMap)", __LINE__, __FILE__);
    // The request to enter the map leaves ahead of the start-up queries.
    enter.Send();

    SendStartUpQueries(idHero, nLevel);

    // The full value is kept here, without the upper bound applied to g_nGuideLevel, and before
    // the menu is told to refresh.
    g_objHero.SetOwnDataValue(static_cast<int>(MENU_VALUE), msg.Get<std::uint32_t>(MENU_VALUE));
    PostCmdToMainWnd(UICMD_FUNC_MENU_REFRESH, 0);
    UpdateOwnTeamRecord();
    if (IChatMgr* pChat = ChaterInfoMgrQuery()) {
        pChat->SetHeroName(szName);
        // The chat gets the look without its transformation: body 3 and face 201 give 3 + 2010000
        // = 2010003.
        pChat->SetHeroLook(look % 1000 + static_cast<std::uint32_t>(nFace) * 10000);
    }
    PostCmdToMainWnd(UICMD_HERO_DATA_1128, 0);
    PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
    PostCmdToMainWnd(UICMD_STATUS_HEAD_CHANGED, 0);
    PostCmdToMainWnd(UICMD_HERO_DATA_1301, 0);
    if (nSex == SEX_MALE)
        PostCmdToMainWnd(UICMD_HERO_MALE, 0);
    PostCmdToMainWnd(UICMD_MAIN_BUTTONS_GM, 0);
    PostCmdToMainWnd(UICMD_SKILL_BAR_STATE, 0);
    g_objHero.SetOwnDataValue(static_cast<int>(VALUE136), msg.Get<std::uint16_t>(VALUE136));
    g_objHero.SetOwnDataValue(static_cast<int>(VALUE138), msg.Get<std::uint16_t>(VALUE138));
}

namespace {
DWORD g_dwLastTick = 0;
// Kept apart from the time because 0 is a valid reading of timeGetTime and could not mark a
// missing tick.
bool g_bTickSeen = false;
} // namespace

// Makes the next tick count as a first one, so a pause before it is not reported as late.
void ResetServerTick() {
    g_dwLastTick = 0;
    g_bTickSeen = false;
}

void HandleTick(const CMsgTick& msg) {
    // One reading serves the answer's check, the gap and the stored time, so the three agree.
    const DWORD now = timeGetTime();
    std::uint32_t filler[4];
    // Each filler value is put together from two draws, one for the upper and one for the lower 16
    // bits.
    for (std::uint32_t& f : filler)
        f = static_cast<std::uint32_t>(CrtRand() & 0xFFFF) << 16 |
            static_cast<std::uint32_t>(CrtRand() & 0xFFFF);
    CMsgTick answer;
    if (answer.CreateAnswer(msg, TickTimeCheck(now, g_objHero.GetID()), filler,
                            TickNameCheck(g_objHero.GetName())))
        answer.Send();
    // The first tick has nothing to be measured against. The unsigned difference stays right when
    // the millisecond clock wraps: from 0xFFFFFF00 to 0x100 is 512 ms. A gap of exactly 13000 ms
    // is not yet late.
    if (g_bTickSeen && now - g_dwLastTick > TICK_LATE_MS)
        g_objChatMsgList.AddMsg(Text(TEXT_TICK_LATE), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
    g_dwLastTick = now;
    g_bTickSeen = true;
}
