/*
 * Builds a furnace request from a fixed head and a list of strings kept in the caller's order.
 */
#include "network/msg/MsgFurnace.h"

#include <cstring>

bool CMsgFurnace::Create(int nAction, std::uint32_t dwValue,
                         const std::vector<std::string>& strings) {
    auto rec = NewRecord<SMsgFurnaceHead>(_MSG_FURNACE);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.dwValue = dwValue;
    return PutListRecord(rec, FURNACE_LIST_OFFSET, FURNACE_LIST_OFFSET, [&](CNetStringList& list) {
        // The first string that does not fit ends the loop and reports the failure to
        // PutListRecord.
        for (const std::string& text : strings)
            if (!list.Append(text.c_str()))
                return false;
        return true;
    });
}
