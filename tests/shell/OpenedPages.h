#pragma once
// The pages the game asks the browser to open, kept here instead of opened,
// with the link gate's keys read from the tests' link key lines.
#include "browser/Browser.h"
#include "roledata/RoleData.h"
#include "support/TestRoleData.h"
#include "ui/base/WebLinkHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testshell {

inline std::vector<std::string>& OpenedPages() {
    static std::vector<std::string> pages;
    return pages;
}

inline void RecordOpenedPages() {
    OpenedPages().clear();
    plat::browser::SetLaunchEnabled(false);
    plat::browser::SetOpenObserver(
        [](const char* pszFile) { OpenedPages().emplace_back(pszFile); });
    RoleDataQuery()->ClearTable(ROLETABLE_LINK_KEY);
    EXPECT_EQ(testsupport::LoadTestRoleData("links.txt"), 3);
}

// The browser opens pages again and the gate has no key.
inline void StopRecordingOpenedPages() {
    plat::browser::SetOpenObserver(nullptr);
    plat::browser::SetLaunchEnabled(true);
    RoleDataQuery()->ClearTable(ROLETABLE_LINK_KEY);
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
