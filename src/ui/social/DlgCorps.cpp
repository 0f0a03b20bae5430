#include "ui/social/DlgCorpsMember.h"

#include "feature/ChatMsgList.h"
#include "feature/SynData.h"
#include "role/Hero.h"

#include <cctype>
#include <cstdio>

namespace {

struct SAppointNoticeText {
    unsigned nPosition;
    unsigned idText;
};
// An appointment of the hero by another member, by the position given.
constexpr SAppointNoticeText kAppointNoticeTexts[] = {
    {510, 200123}, {511, 200127}, {610, 200105}, {611, 200118}};
constexpr unsigned TEXT_APPOINT_SELF = 200104;

bool IsAideRank(unsigned nPosition) {
    return nPosition == 510 || nPosition == 511 || nPosition == 610 || nPosition == 611;
}

bool SameNameNoCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

} // namespace

unsigned CDlgCorpsMember::ShowAppointNotice() {
    char szFirst[CSynData::kTextSize] = {};
    char szSecond[CSynData::kTextSize] = {};
    unsigned nPosition = 0;
    if (std::sscanf(g_objHero.GetSynData().GetResultText(), "%255s %255s %u", szFirst, szSecond,
                    &nPosition) != 3)
        return 0;
    unsigned idText = 0;
    if (SameNameNoCase(szFirst, g_objHero.GetName())) {
        if (IsAideRank(nPosition))
            idText = TEXT_APPOINT_SELF;
    } else if (SameNameNoCase(szSecond, g_objHero.GetName())) {
        for (const SAppointNoticeText& row : kAppointNoticeTexts)
            if (row.nPosition == nPosition)
                idText = row.idText;
    }
    if (idText != 0)
        g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
    return idText;
}
