#pragma once
// The chat lines (talk records) a client sent, as the test peer read them.
#include "network/msg/MsgTalk.h"
#include "network/msg/MsgTypes.h"
#include "peer/GamePeer.h"

#include <string>
#include <vector>

namespace testshell {

struct SSentTalk {
    int nChannel = 0;
    std::string strReceiver;
    std::string strWords;
    bool operator==(const SSentTalk&) const = default;
};

// The talk records among the sent records; others, and talk records that do
// not read, are passed over.
inline std::vector<SSentTalk> TalksOf(const std::vector<peer::Record>& sent) {
    std::vector<SSentTalk> out;
    for (const peer::Record& r : sent) {
        if (r.type != _MSG_TALK)
            continue;
        CMsgTalk msg;
        if (!msg.Create(reinterpret_cast<const char*>(r.bytes.data()),
                        static_cast<unsigned>(r.bytes.size())))
            continue;
        char szReceiver[64] = {};
        char szWords[300] = {};
        msg.GetString(TALK_STRING_RECEIVER, szReceiver, sizeof szReceiver);
        msg.GetString(TALK_STRING_WORDS, szWords, sizeof szWords);
        out.push_back(SSentTalk{msg.GetChannel(), szReceiver, szWords});
    }
    return out;
}

} // namespace testshell
