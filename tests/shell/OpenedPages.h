#pragma once
// The pages the game asks the browser to open, kept here instead of opened,
// with the link gate's key set to the host it lets through.
#include "browser/Browser.h"
#include "roledata/RoleData.h"
#include "ui/base/WebLinkHelper.h"

#include <string>
#include <utility>
#include <vector>

namespace testshell {

inline std::vector<std::string>& OpenedPages() {
    static std::vector<std::string> pages;
    return pages;
}

inline void RecordOpenedPages(const char* pszLinkKey) {
    OpenedPages().clear();
    plat::browser::SetLaunchEnabled(false);
    plat::browser::SetOpenObserver(
        [](const char* pszFile) { OpenedPages().emplace_back(pszFile); });
    CRoleRecord key;
    key.PutText(0, pszLinkKey, LINK_KEY_SIZE);
    RoleDataQuery()->SetRecord(ROLETABLE_LINK_KEY, 0, key);
}

// The browser opens pages again and the gate has no key.
inline void StopRecordingOpenedPages() {
    plat::browser::SetOpenObserver(nullptr);
    plat::browser::SetLaunchEnabled(true);
    RoleDataQuery()->SetRecord(ROLETABLE_LINK_KEY, 0, CRoleRecord{});
}

// The pages opened since the last look, once the browser's workers are done.
inline std::vector<std::string> TakeOpenedPages() {
    plat::browser::WaitWorkers();
    return std::exchange(OpenedPages(), {});
}

// What TakeOpenedPages gives when pszPage alone opened (null: none).
inline std::vector<std::string> PagesOf(const char* pszPage) {
    return pszPage != nullptr ? std::vector<std::string>{pszPage} : std::vector<std::string>{};
}

} // namespace testshell
