/*
 * Extracts the variable text behind the fixed 20 bytes of a login answer, bounded by the record
 * and the caller's buffer.
 */
#include "network/msg/MsgLoginAnswer.h"

#include <algorithm>

void CMsgLoginAnswer::GetText(char* out, std::size_t size) const {
    if (!out || size == 0)
        return;
    // Callers get an empty string when the record carries no text.
    out[0] = '\0';
    const CNetRecordReader reader = GetReader();
    if (reader.Size() <= sizeof(SMsgLoginAnswer))
        return;
    const std::size_t field = reader.Size() - sizeof(SMsgLoginAnswer);
    // The extra 1 leaves room for the terminator: a size of 1000 is lowered to 256.
    reader.ReadString(sizeof(SMsgLoginAnswer), field, out,
                      std::min(size, LOGINANSWER_TEXT_MAX + 1));
}
