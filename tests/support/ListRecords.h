#pragma once
// The server's records that end in a list of short texts, as the test peer
// sends them: each payload (the four-byte header left out) is the record's
// fixed part, then the list (a count, then each text with its length before
// it). The handling tests and the window tests send the same records through
// these. Header only: the programs that use it link the peer.
#include "network/msg/MsgBrew.h"
#include "network/msg/MsgFamily.h"
#include "network/msg/MsgNobility.h"
#include "network/msg/MsgRanking.h"
#include "network/msg/MsgSyndicate.h"
#include "network/msg/MsgTeacher.h"
#include "network/msg/MsgTrainingGround.h"
#include "peer/GamePeer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// One value of a record's fixed part: where it stands in the payload, and
// the width it is written with.
template <class T> struct Field {
    std::size_t offset;
    T value;
};
template <class T> Field<T> At(std::size_t offset, T value) {
    return {offset, value};
}

// A payload whose list starts at `nListOffset` of the record: the fixed part
// all zeros but for the fields given, then the list.
template <class... T>
peer::Bytes ListPayload(std::size_t nListOffset, const std::vector<std::string>& lines,
                        Field<T>... fields) {
    peer::Bytes p(nListOffset - 4, 0);
    (peer::Put<T>(p, fields.offset, fields.value), ...);
    peer::AppendList(p, lines);
    return p;
}

// A brewing record: its action, id and two counts.
inline peer::Bytes BrewPayload(int nAction, std::uint32_t id, std::uint16_t usA, std::uint16_t usB,
                               const std::vector<std::string>& lines) {
    return ListPayload(BREW_LIST_OFFSET, lines, At<std::uint16_t>(0, nAction), At(4, id),
                       At(8, usA), At(10, usB));
}

// A ranking record: its action byte, the ranking and the two page values (a
// page's number and the page count).
inline peer::Bytes RankingPayload(int nAction, std::uint32_t idRanking,
                                  const std::vector<std::string>& lines = {},
                                  std::uint8_t ucPage = 0, std::uint8_t ucPage2 = 0) {
    return ListPayload(RANKING_LIST_OFFSET, lines, At<std::uint8_t>(0, nAction), At(4, idRanking),
                       At(12, ucPage), At(13, ucPage2));
}

// A nobility record: its action, the 32 bits at 8 (a role id, a page's
// values or the threshold's two rank bytes) and the amount at 16.
inline peer::Bytes NobilityPayload(int nAction, std::uint32_t dwAt8, std::uint64_t u64Amount,
                                   const std::vector<std::string>& lines = {}) {
    return ListPayload(NOBILITY_LIST_OFFSET, lines, At<std::uint16_t>(0, nAction), At(4, dwAt8),
                       At(12, u64Amount));
}

// A teacher record: its action, a role id and a value.
inline peer::Bytes TeacherPayload(int nAction, std::uint32_t idRole, std::uint32_t dwValue,
                                  const std::vector<std::string>& lines = {}) {
    return ListPayload(TEACHER_LIST_OFFSET, lines, At<std::uint16_t>(0, nAction), At(4, idRole),
                       At(8, dwValue));
}

// A legion record: its action, id and two small values.
inline peer::Bytes SyndicatePayload(int nAction, std::uint32_t id,
                                    const std::vector<std::string>& lines = {},
                                    std::uint16_t usValue = 0, std::uint16_t usValue2 = 0) {
    return ListPayload(SYNDICATE_LIST_OFFSET, lines, At<std::uint16_t>(0, nAction), At(4, id),
                       At(12, usValue), At(14, usValue2));
}

// A training ground record: its action, the ground, the second value, the
// answer to entering and the players the ground counts.
inline peer::Bytes TrainingGroundPayload(int nAction, std::uint32_t idGround,
                                         std::uint32_t dwSecond, std::int32_t nResult,
                                         std::uint8_t ucTotal,
                                         const std::vector<std::string>& lines = {}) {
    return ListPayload(TRAININGGROUND_LIST_OFFSET, lines, At<std::uint16_t>(0, nAction),
                       At(12, idGround), At(16, dwSecond), At(24, nResult), At(28, ucTotal));
}

// A family record's fixed part: its action and id, nothing after.
inline peer::Bytes FamilyHead(int nAction, std::uint32_t id) {
    peer::Bytes p(FAMILY_LIST_OFFSET - 4, 0);
    peer::Put<std::uint16_t>(p, 0, static_cast<std::uint16_t>(nAction));
    peer::Put<std::uint32_t>(p, 4, id);
    return p;
}

// A family record with its texts.
inline peer::Bytes FamilyPayload(int nAction, std::uint32_t id,
                                 const std::vector<std::string>& lines = {}) {
    peer::Bytes p = FamilyHead(nAction, id);
    peer::AppendList(p, lines);
    return p;
}

// A family list answer (members or families): the count it claims, then the
// entries as they stand in the record.
template <class Entry>
peer::Bytes FamilyEntries(int nAction, std::uint16_t usClaimed, const std::vector<Entry>& entries) {
    peer::Bytes p = FamilyHead(nAction, 0);
    p.resize(FAMILY_ENTRY_OFFSET - 4, 0);
    peer::Put<std::uint16_t>(p, FAMILY_LIST_OFFSET - 4, usClaimed);
    for (const Entry& e : entries) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(&e);
        p.insert(p.end(), b, b + sizeof e);
    }
    return p;
}

} // namespace testsupport
