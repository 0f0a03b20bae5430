#pragma once

#include "gamemap/IGamemap.h"

namespace testsupport {

// A map made by CreateNewGamemap, given back at the end of the test.
struct MapHolder {
    IGamemap* map = CreateNewGamemap();
    MapHolder() = default;
    MapHolder(const MapHolder&) = delete;
    MapHolder& operator=(const MapHolder&) = delete;
    ~MapHolder() { map->Release(); }
    IGamemap* operator->() const { return map; }
};

} // namespace testsupport
