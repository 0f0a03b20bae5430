#pragma once
// Role-data lines of kinds the program ships none of, kept for the tests in
// tests/data/roledata, and their load through the program's own reader.
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path TestRoleData(const char* name) {
    return DataDir() / "roledata" / name;
}

// Loads the test data file `name`; the number of its lines taken (the caller
// checks it against the rows it expects).
inline int LoadTestRoleData(const char* name) {
    return LoadRoleDataFile(TestRoleData(name).string());
}

} // namespace testsupport
