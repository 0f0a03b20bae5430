/*
 * Builds an outgoing talk line: the string lengths are checked first, then the fixed head is
 * filled, and the four strings go in through the callback given to PutListRecord.
 */
#include "network/msg/MsgTalk.h"

#include "foundation/BaseFunc.h"

#include <cstring>

namespace {

bool TalkFits(const char* psz, std::size_t nMax) {
    // The scan ends after nMax + 1 bytes, so a missing terminator cannot carry it further: with
    // nMax 31, 31 characters pass and 32 fail.
    return psz && strnlen(psz, nMax + 1) <= nMax;
}

} // namespace

bool CMsgTalk::Create(const char* pszSpeaker, const char* pszReceiver, const char* pszWords,
                      const char* pszEmotion, std::uint32_t dwColor, std::uint16_t usChannel,
                      std::uint16_t usStyle, std::uint32_t dwData, std::uint32_t dwLookCode) {
    Init();
    if (!TalkFits(pszSpeaker, TALK_NAME_MAX) || !TalkFits(pszReceiver, TALK_NAME_MAX) ||
        !TalkFits(pszWords, TALK_WORDS_MAX) ||
        (pszEmotion && !TalkFits(pszEmotion, TALK_EMOTION_MAX)))
        return false;

    auto msg = NewRecord<SMsgTalkHead>(_MSG_TALK);
    msg.dwColor = dwColor;
    msg.usChannel = usChannel;
    msg.usStyle = usStyle;
    msg.dwTime = static_cast<std::uint32_t>(GetClockHhmm());
    msg.dwLookCode = dwLookCode;
    msg.dwData = dwData;
    return PutListRecord(msg, TALK_LIST_OFFSET, TALK_LIST_OFFSET + TALK_FIXED_EXTRA,
                         [&](CNetStringList& list) {
                             // The order fixes each string's index for GetString, so it must match
                             // the TALK_STRING_ constants.
                             return list.Append(pszSpeaker) && list.Append(pszReceiver) &&
                                    list.Append(pszEmotion) && list.Append(pszWords);
                         });
}
