// The hero's talk: every line the hero says, from the chat input, the friend
// and message windows and the other talk buttons.
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/SendMsgInformation.h"
#include "foundation/BaseFunc.h"
#include "foundation/VornCommon.h"
#include "network/msg/MsgTalk.h"
#include "role/Hero.h"
#include "role/RoleBattleView.h"
#include "text/CodePage.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t TEXTID_TALK_RECEIVER = 100026;  // the receiver of talk to nobody
constexpr std::uint32_t TEXTID_REGION_CHANNEL = 100025; // no such talk in this region
constexpr std::uint32_t TEXTID_NEWS_PREFIX = 200450;

constexpr std::uint16_t CHANNEL_PUBLIC = 2000;
constexpr std::uint16_t CHANNEL_PRIVATE = 2001;
constexpr std::uint16_t CHANNEL_LOCAL_ONLY = 2002;
constexpr std::uint16_t CHANNEL_REGION_ALLOWED = 2003;
constexpr std::uint16_t CHANNEL_REGION_PUBLIC = 2013;
constexpr std::uint16_t CHANNEL_NO_BLANKS = 2014;
constexpr std::uint16_t CHANNEL_LEAVE_WORD = 2110;

constexpr std::size_t TALK_TEXT_SIZE = 1024;
constexpr std::size_t RECEIVER_SIZE = 256;

// "中文" in the game's code page.
constexpr const char* LANGUAGE_CHINESE = "\xd6\xd0\xce\xc4";

// The bytes that open and close a link in a talk line.
constexpr const char* LINK_OPEN = "\x01\x02\x03";
constexpr const char* LINK_CLOSE = "\x03\x02\x01";

bool IsLinkDelimiterByte(unsigned char c) {
    return c >= 0x01 && c <= 0x03;
}

// Copies what the player typed (at most 1023 bytes) without the bytes that
// delimit links: only the client puts a link in front of a line, so typed
// text cannot pass for one.
void CopyTypedText(char (&szOut)[TALK_TEXT_SIZE], const char* pszText) {
    std::size_t n = 0;
    const char* p = pszText;
    for (; *p && n < TALK_TEXT_SIZE - 1; ++p)
        if (!IsLinkDelimiterByte(static_cast<unsigned char>(*p)))
            szOut[n++] = *p;
    // A line cut at the buffer ends before a double-byte character that did
    // not fit whole, rather than with half of it.
    if (*p) {
        std::size_t whole = 0;
        while (whole < n) {
            const std::size_t step = IsDBCSLeadByte(szOut[whole]) ? 2 : 1;
            if (whole + step > n)
                break;
            whole += step;
        }
        n = whole;
    }
    szOut[n] = '\0';
}

// Square brackets become '?' (the second byte of a two-byte character is
// left alone, it is part of that character).
void MaskBrackets(char* psz) {
    for (char* p = psz; *p; ++p) {
        if (IsDBCSLeadByte(*p) && p[1]) {
            ++p;
            continue;
        }
        if (*p == '[' || *p == ']')
            *p = '?';
    }
}

bool SendTalk(const char* pszSpeaker, const char* pszReceiver, const char* pszWords,
              const char* pszEmotion, DWORD dwColor, std::uint16_t usChannel, DWORD dwStyle,
              std::uint32_t dwData, std::uint32_t dwLookCode) {
    CMsgTalk msg;
    if (!msg.Create(pszSpeaker, pszReceiver, pszWords, pszEmotion, dwColor, usChannel,
                    static_cast<std::uint16_t>(dwStyle), dwData, dwLookCode)) {
        LogMsg("talk on channel %u not sent: a name, the emotion or the words are too long",
               static_cast<unsigned>(usChannel));
        return false;
    }
    return msg.Send();
}

} // namespace

void CHero::TalkTo(const CRole* pRole, const char* pszText, const char* pszEmotion, DWORD dwColor,
                   DWORD dwChannel, DWORD dwStyle, bool bNews) {
    if (!pszText)
        return;
    if (!pRole) {
        Talk(GameDataSetQuery()->GetStr(TEXTID_TALK_RECEIVER), pszText, pszEmotion, dwColor,
             dwChannel, dwStyle, bNews);
        return;
    }
    char szReceiver[RECEIVER_SIZE] = {};
    VornStrCopy(szReceiver, pRole->GetName(), sizeof szReceiver);
    Talk(szReceiver, pszText, pszEmotion, dwColor, dwChannel, dwStyle, bNews);
}

void CHero::Talk(const char* pszReceiver, const char* pszText, const char* pszEmotion,
                 DWORD dwColor, DWORD dwChannel, DWORD dwStyle, bool bNews) {
    if (!pszReceiver || !pszText)
        return;
    char szText[TALK_TEXT_SIZE] = {};
    CopyTypedText(szText, pszText);
    if (std::strcmp(GameDataSetQuery()->GetLanguageName(), LANGUAGE_CHINESE) == 0)
        MaskBrackets(szText);

    auto usChannel = static_cast<std::uint16_t>(dwChannel);
    if (TestStatus(ROLESTATUS_SPECIAL_REGION, 0)) {
        if (usChannel == CHANNEL_PUBLIC) {
            usChannel = CHANNEL_REGION_PUBLIC;
        } else if (usChannel != CHANNEL_REGION_ALLOWED) {
            g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXTID_REGION_CHANNEL),
                                    CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0, 0);
            return;
        }
    }

    ProcessGmCommand(szText);

    std::uint32_t dwMark = 0;
    bool bFlaggedNow = false;
    if (usChannel == CHANNEL_PRIVATE || usChannel == CHANNEL_LEAVE_WORD) {
        const bool bBefore = IsTalkGuardOn();
        RecordTalk(szText, pszReceiver);
        if (IsTalkGuardOn()) {
            dwMark = TALK_DATA_REPORTED;
            bFlaggedNow = !bBefore;
        }
    }

    const std::uint32_t dwLookCode = static_cast<std::uint32_t>(
        m_Info.nLook + GetSex() * 1000 + static_cast<int>(m_Info.usHead) * 10000);
    std::string strSend = szText;
    if (usChannel == CHANNEL_LOCAL_ONLY) {
        // Kept in the own chat list only.
    } else if (usChannel == CHANNEL_NO_BLANKS) {
        std::string strCopy = szText;
        for (char& ch : strCopy)
            if (ch == ' ')
                ch = '_';
        SendTalk(GetName(), pszReceiver, strCopy.c_str(), pszEmotion, dwColor, usChannel, dwStyle,
                 0, dwLookCode);
    } else {
        CSendMsgInformation* pLink = m_pSendMsgInformation;
        if (pLink && pLink->m_bArmed && !pLink->m_strName.empty() &&
            std::strstr(szText, pLink->m_strName.c_str()) &&
            (pLink->m_nKind == SENDMSG_KIND_ITEM || pLink->m_nKind == SENDMSG_KIND_PHANTLING)) {
            char szLink[TALK_TEXT_SIZE] = {};
            std::snprintf(szLink, sizeof szLink, "Type=%d ID=%u Name=%s Color=%u",
                          pLink->m_nKind == SENDMSG_KIND_ITEM ? 1 : 2,
                          static_cast<unsigned>(pLink->m_id), pLink->m_strName.c_str(),
                          static_cast<unsigned>(pLink->m_dwColor));
            strSend = std::string(LINK_OPEN) + szLink + LINK_CLOSE + szText;
        }
        if (pLink)
            pLink->m_bArmed = 0;
        if (!IsTalkGuardOn() || bFlaggedNow)
            SendTalk(GetName(), pszReceiver, strSend.c_str(), pszEmotion, dwColor, usChannel,
                     dwStyle, dwMark, dwLookCode);
    }

    g_objChatMsgList.AddTalk(GetName(), pszReceiver, pszEmotion ? pszEmotion : "", strSend.c_str(),
                             dwColor, static_cast<int>(dwStyle), usChannel, GetClockHhmm());

    if (usChannel == CHANNEL_PRIVATE || usChannel == CHANNEL_LOCAL_ONLY)
        return;

    if (bNews) {
        if (std::strncmp(szText, "@news=", 6) != 0 || !std::strstr(szText, "@url="))
            return;
        std::string strNews = GameDataSetQuery()->GetStr(TEXTID_NEWS_PREFIX);
        strNews += ' ';
        strNews += szText + 6;
        const std::size_t nCut = strNews.find(" @url=");
        if (nCut == std::string::npos)
            return;
        strNews.resize(nCut);
        SayHello(strNews.c_str(), 1);
    } else if (usChannel != CHANNEL_LEAVE_WORD) {
        SayHello(szText, 1);
    }
    // In battle the hero's fighter says it too.
    if (usChannel == CHANNEL_LEAVE_WORD)
        return;
    IRoleBattleView& battle = RoleBattleView();
    if (battle.IsActive())
        battle.FighterTalk(GetID(), szText);
}
