/*
 * Opens the battle-map library and passes its exported factory to the battle code through
 * SetBattleMapFactory.
 */
#include "shell/BattleMapLibrary.h"

#include "battle/BattleMapSource.h"
#include "foundation/BaseFunc.h"
#include "shell/ProgramPath.h"

#include <dlfcn.h>

bool LoadBattleMapLibrary() {
    static void* s_hLibrary = nullptr;
    // Stays null after a failed open, so the next call tries again; once open, later calls only
    // report whether a factory is installed.
    if (s_hLibrary)
        return GetBattleMapFactory() != nullptr;
    const std::string path = ProgramFile(BATTLE_MAP_LIBRARY_FILE);
    // RTLD_NOW makes unresolved functions fail here, not at their first call.
    s_hLibrary = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!s_hLibrary) {
        const char* pszError = dlerror();
        LogMsg("Battle map library %s not loaded: %s", path.c_str(), pszError ? pszError : "");
        return false;
    }
    auto pFactory = reinterpret_cast<BattleMapFactory>(dlsym(s_hLibrary, "CreateNewTessary"));
    if (!pFactory) {
        LogMsg("Battle map library %s has no CreateNewTessary", path.c_str());
        return false;
    }
    SetBattleMapFactory(pFactory);
    return true;
}
