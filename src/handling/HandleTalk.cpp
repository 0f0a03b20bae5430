// Talk lines from the server: the login and registration answers, notices,
// cards, booth cries, links, info lines and leave-words travel on channels of
// their own; other lines go to the chat list, the speaker's bubble and, on
// the public channel, the advert check.
#include "battle/Battle.h"
#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "feature/LeaveWordList.h"
#include "feature/ScreenNotice.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgAction.h"
#include "role/Bulletin.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "text/CodePage.h"
#include "world/GamePlayerSet.h"
#include "world/TextQueue.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::uint16_t TALK_CHANNEL_OLD_WORLD = 2000;
constexpr std::uint16_t TALK_CHANNEL_PUBLIC = 2001;
constexpr std::uint16_t TALK_CHANNEL_PUBLIC2 = 2003;
constexpr std::uint16_t TALK_CHANNEL_WORLD = 2007;
constexpr std::uint16_t TALK_CHANNEL_SCREEN_NOTICE = 2011;
constexpr std::uint16_t TALK_CHANNEL_ROLE_BUBBLE = 2019;
constexpr std::uint16_t TALK_CHANNEL_CARD = 2020;
constexpr std::uint16_t TALK_CHANNEL_SILENT = 2102;
constexpr std::uint16_t TALK_CHANNEL_BOOTH_CRY = 2104;
constexpr std::uint16_t TALK_CHANNEL_LINK = 2105;
constexpr std::uint16_t TALK_CHANNEL_INFO_RESET = 2108;
constexpr std::uint16_t TALK_CHANNEL_INFO = 2109;
constexpr std::uint16_t TALK_CHANNEL_LEAVE_WORD = 2110;
constexpr std::uint16_t TALK_CHANNEL_BILLBOARD = 2111;
constexpr std::uint16_t TALK_CHANNEL_PUBLISH = 2112;
constexpr std::uint16_t TALK_CHANNEL_BULLETIN_FIRST = 2201;
constexpr std::uint16_t TALK_CHANNEL_BULLETIN_LAST = 2205;
constexpr std::uint16_t TALK_CHANNEL_PIGEON = 2500;

// The main dialog's web-link gate takes the link's text by its key.
constexpr int ACTION_LEAVE_WORD_READ = 141;

constexpr std::size_t TALK_NAME_BUFFER = 32;
constexpr std::size_t TALK_TEXT_BUFFER = 256;
// Lines this long or longer are not checked for adverts.
constexpr std::size_t ADVERT_MIN_EXEMPT = 50;
constexpr std::size_t ADVERT_COPY_MAX = 511;
constexpr char ADVERT_MARKER[] = "\x03\x02\x01";
// What the chat extension shows in place of a news link.
constexpr std::uint32_t TEXT_NEWS_LINE = 200951;

struct STalkLine {
    char szSender[TALK_NAME_BUFFER];
    char szReceiver[TALK_NAME_BUFFER];
    char szEmotion[TALK_TEXT_BUFFER];
    char szWords[TALK_TEXT_BUFFER];
    const char* pszShown; // the words after the advert marker, or all of them
};

bool IsNewsLink(const char* pszShown) {
    return std::strncmp(pszShown, "@news=", 6) == 0 && std::strstr(pszShown, "@url=");
}

// The advert check lets a line pass that names a news link anywhere in it.
bool HoldsNewsLink(const char* pszShown) {
    return std::strstr(pszShown, "@news=") && std::strstr(pszShown, "@url=");
}

// The letters the advert check looks for, half- or full-width, as their
// half-width small form; 0 for any other character. Walks one character (one
// or two bytes) and says how many bytes it took.
char AdvertLetter(const unsigned char* p, std::size_t nLeft, std::size_t& nTaken) {
    if (nLeft >= 2 && IsDBCSLeadByte(p[0])) {
        nTaken = 2;
        // Full-width letters: 0xA3 then 0xC1-0xDA (capitals), 0xE1-0xFA.
        if (p[0] == 0xA3 && p[1] >= 0xC1 && p[1] <= 0xDA)
            return static_cast<char>('a' + (p[1] - 0xC1));
        if (p[0] == 0xA3 && p[1] >= 0xE1 && p[1] <= 0xFA)
            return static_cast<char>('a' + (p[1] - 0xE1));
        return 0;
    }
    nTaken = 1;
    return static_cast<char>(std::tolower(p[0]));
}

// Whether the words name a web address ending: "com", "net" or "cn", each
// letter half- or full-width, matched on whole characters.
bool HoldsAdvert(const char* pszWords) {
    std::string copy(pszWords, std::min(std::strlen(pszWords), ADVERT_COPY_MAX));
    std::string letters;
    const auto* p = reinterpret_cast<const unsigned char*>(copy.data());
    std::size_t nLeft = copy.size();
    while (nLeft > 0) {
        std::size_t nTaken = 1;
        const char c = AdvertLetter(p, nLeft, nTaken);
        letters.push_back(c ? c : ' ');
        p += nTaken;
        nLeft -= nTaken;
    }
    return letters.find("com") != std::string::npos || letters.find("net") != std::string::npos ||
           letters.find("cn") != std::string::npos;
}

void CheckAdvert(const CMsgTalk& msg, const STalkLine& line) {
    if (!line.szSender[0] || !line.szReceiver[0] || !line.szWords[0])
        return;
    if (HoldsNewsLink(line.pszShown) || std::strlen(line.pszShown) >= ADVERT_MIN_EXEMPT)
        return;
    if (!HoldsAdvert(line.szWords))
        return;
    const SMsgTalkHead head = msg.Head();
    CMsgTalk report;
    if (report.Create(line.szSender, line.szReceiver, line.szWords, line.szEmotion, head.dwColor,
                      head.usChannel, head.usStyle, TALK_DATA_REPORTED, head.dwLookCode))
        report.Send();
}

void ChatLine(const CMsgTalk& msg, const STalkLine& line, std::uint16_t channel) {
    if (!g_objChatMsgList.IsChannelShown(channel))
        return;
    const SMsgTalkHead head = msg.Head();
    g_objChatMsgList.AddTalk(line.szSender, line.szReceiver, line.szEmotion, line.szWords,
                             head.dwColor, head.usStyle, channel, static_cast<int>(head.dwTime));
    if (CPlayer* pSpeaker = g_objPlayerSet.GetPlayerByName(line.szSender)) {
        pSpeaker->ShowTalkBubble(line.pszShown);
        CBattle* pBattle = QueryDefaultBattle();
        if (pBattle && pBattle->IsActive())
            pBattle->FighterTalk(pSpeaker->GetID(), line.pszShown);
    }
    if (channel == TALK_CHANNEL_PUBLIC || channel == TALK_CHANNEL_PUBLIC2) {
        // The chat extension shows a news link as the news notice.
        const char* pszShown = line.pszShown;
        std::string strNews;
        if (IsNewsLink(pszShown)) {
            if (const char* pszNews = GameDataSetQuery()->GetStr(TEXT_NEWS_LINE))
                strNews = pszNews;
            pszShown = strNews.c_str();
        }
        if (IChatMgr* pChat = ChaterInfoMgrQuery())
            pChat->AddChatLine(line.szSender, line.szReceiver, pszShown, msg.Head().dwLookCode,
                               channel == TALK_CHANNEL_PUBLIC ? 0 : 1);
        PostCmdToMainWnd(UICMD_CHAT_PANEL_SYNC, 0);
    }
    if (channel == TALK_CHANNEL_PUBLIC)
        CheckAdvert(msg, line);
}

void BoothCry(const STalkLine& line) {
    if (CPlayer* pPlayer = g_objPlayerSet.GetPlayerByName(line.szSender)) {
        pPlayer->SetBoothCry(line.szWords);
    } else if (line.szSender[0] && std::strcmp(line.szSender, g_objHero.GetName()) == 0) {
        g_objHero.SetBoothCry(line.szWords);
    }
}

void LeaveWord(const CMsgTalk& msg, const STalkLine& line) {
    const SMsgTalkHead head = msg.Head();
    g_objChatMsgList.AddTalk(line.szSender, line.szReceiver, line.szEmotion, line.szWords,
                             head.dwColor, head.usStyle, TALK_CHANNEL_LEAVE_WORD,
                             static_cast<int>(head.dwTime));
    CMsgAction ask;
    if (ask.Create(g_objHero.GetID(), 0, 0, 0, ACTION_LEAVE_WORD_READ, 0))
        ask.Send();
    CLeaveWordList& list = g_objHero.GetLeaveWordList();
    list.AddWord(line.szSender, line.szReceiver, line.szEmotion, line.szWords, head.dwTime,
                 head.dwLookCode);
    if (g_objHero.GetFriendList().GetFriendByName(line.szSender))
        PostCmdToMainWnd(UICMD_LEAVE_WORD_VIEW, 0);
    else
        PostCmdToMainWnd(UICMD_LEAVE_WORD_ENTRY, list.GetAmount() - 1);
}

} // namespace

void HandleTalk(const CMsgTalk& msg) {
    STalkLine line{};
    msg.GetString(TALK_STRING_SENDER, line.szSender, sizeof line.szSender);
    msg.GetString(TALK_STRING_RECEIVER, line.szReceiver, sizeof line.szReceiver);
    msg.GetString(TALK_STRING_EMOTION, line.szEmotion, sizeof line.szEmotion);
    msg.GetString(TALK_STRING_WORDS, line.szWords, sizeof line.szWords);
    const char* pszMarker = std::strstr(line.szWords, ADVERT_MARKER);
    line.pszShown = pszMarker ? pszMarker + std::strlen(ADVERT_MARKER) : line.szWords;
    std::uint16_t channel = msg.GetChannel();
    if (channel == TALK_CHANNEL_OLD_WORLD)
        channel = TALK_CHANNEL_WORLD;

    switch (channel) {
    case TALK_CHANNEL_SCREEN_NOTICE:
        g_objHero.GetScreenNotice().SetText(line.szWords);
        break;
    case TALK_CHANNEL_ROLE_BUBBLE:
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetData(), 1))
            pRole->ShowTalkBubble(line.szWords);
        break;
    case TALK_CHANNEL_CARD:
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->AddCard(std::atoi(line.szWords));
        break;
    case TALK_CHANNEL_REGISTER:
        g_objRegisterTextQueue.AddText(line.szWords);
        break;
    case TALK_CHANNEL_LOGIN:
        g_objLoginTextQueue.AddText(line.szWords);
        break;
    case TALK_CHANNEL_SILENT:
        break;
    case TALK_CHANNEL_BOOTH_CRY:
        BoothCry(line);
        break;
    case TALK_CHANNEL_LINK:
        // The gate opens only http and https links to allowed hosts; the
        // command carries the key of an owned copy, never a pointer.
        if (line.szWords[0] == '\0' || !PostMainDlgCmdText(UICMD_OPEN_WEB_LINK, line.szWords))
            LogMsg("talk link of %u bytes not passed on",
                   static_cast<unsigned>(std::strlen(line.szWords)));
        break;
    case TALK_CHANNEL_PUBLISH:
        g_objHero.SetChannel2112Text(line.szWords);
        PostCmdToMainWnd(UICMD_PUBLISH_ASK, 0);
        break;
    case TALK_CHANNEL_PIGEON:
        g_objHero.AddPublishNotice(line.szSender, line.szWords);
        PostCmdToMainWnd(UICMD_PIGEON_NOTICE, 0);
        break;
    case TALK_CHANNEL_INFO_RESET:
        g_objHero.ClearScreenInfo();
        [[fallthrough]];
    case TALK_CHANNEL_INFO:
        g_objHero.AddScreenInfo(line.szWords);
        PostCmdToMainWnd(UICMD_SCREEN_INFO, 0);
        break;
    case TALK_CHANNEL_LEAVE_WORD:
        LeaveWord(msg, line);
        break;
    case TALK_CHANNEL_BILLBOARD:
        g_objHero.SetSynBillboard(line.szWords);
        break;
    default:
        if (channel >= TALK_CHANNEL_BULLETIN_FIRST && channel <= TALK_CHANNEL_BULLETIN_LAST) {
            g_objHero.GetBulletin().SetNote(line.szWords);
            break;
        }
        ChatLine(msg, line, channel);
        break;
    }
}
