/*
 * Builds a table of the UI command ids from UiCommandIds.def and answers questions about names and
 * rows from it. The header includes the same list to define the constants, so both follow one
 * source. A compile-time check proves the order that the binary search needs, and the name
 * look-ups share that search.
 */
#include "foundation/uicmd/UiCommandIds.h"

#include <algorithm>
#include <iterator>

namespace {

struct SUiCommandEntry {
    std::uint32_t nCmd;
    const char* pszName;
    const char* pszTrace; // null: no row
};

constexpr SUiCommandEntry kUiCommands[] = {
#define UI_COMMAND(id, name) {id, #name, #name},
#define UI_COMMAND_SHARED(id, name, trace) {id, #name, #trace},
#define UI_COMMAND_NO_ROW(id, name) {id, #name, nullptr},
#include "foundation/uicmd/UiCommandIds.def"
#undef UI_COMMAND
#undef UI_COMMAND_SHARED
#undef UI_COMMAND_NO_ROW
};

// The look-ups below search the list by halves, and the dispatcher relies on
// a family id never finding a row.
constexpr bool IsRisingWithoutFamilyRows() {
    for (std::size_t i = 0; i < std::size(kUiCommands); ++i) {
        if (IsFamilyCommand(kUiCommands[i].nCmd) && kUiCommands[i].pszTrace != nullptr)
            return false;
        // Comparing with >= rejects a repeated id as well as a falling one: 5, 5 fails just as 6,
        // 5 does.
        if (i > 0 && kUiCommands[i - 1].nCmd >= kUiCommands[i].nCmd)
            return false;
    }
    return true;
}
static_assert(IsRisingWithoutFamilyRows(),
              "UiCommandIds.def: ids rise, once each, and no family id has a row");

const SUiCommandEntry* FindUiCommand(std::uint32_t nCmd) {
    const auto* end = std::end(kUiCommands);
    const auto* it =
        std::lower_bound(std::begin(kUiCommands), end, nCmd,
                         [](const SUiCommandEntry& e, std::uint32_t id) { return e.nCmd < id; });
    // lower_bound gives the first entry not below nCmd, which may be a larger id or the end, so
    // both are ruled out here. With ids 10 and 20, a search for 15 lands on 20 and yields null.
    return it != end && it->nCmd == nCmd ? it : nullptr;
}

constexpr std::size_t CountRows() {
    std::size_t n = 0;
    for (const SUiCommandEntry& e : kUiCommands)
        if (e.pszTrace != nullptr)
            ++n;
    return n;
}

} // namespace

const char* UiCommandTraceName(std::uint32_t nCmd) {
    const SUiCommandEntry* e = FindUiCommand(nCmd);
    // Null has two sources here: an id that isn't listed and a listed id without a row.
    // UiCommandName tells them apart.
    return e != nullptr ? e->pszTrace : nullptr;
}

std::size_t UiCommandRowCount() {
    return CountRows();
}

const char* UiCommandName(std::uint32_t nCmd) {
    const SUiCommandEntry* e = FindUiCommand(nCmd);
    return e != nullptr ? e->pszName : nullptr;
}

std::size_t UiCommandCount() {
    return std::size(kUiCommands);
}
