// The role data files lie in the installation's data folder, where anyone
// can edit them: any bytes must load line by line or be refused with a log
// line, never read outside a line, and never count more records taken than
// the file has lines. Each of the three readers of that folder (the role
// data lines, the item tables, the shops) reads the same bytes: each refuses
// the others' lines.
//
// Input: the file's bytes.
#include "FuzzInput.h"
#include "feature/ShopTable.h"
#include "roledata/RoleData.h"
#include "ui/base/ItemTypes.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    const char* path = fuzzsupport::WriteTempInputFile("roledata.txt", data, size);
    if (!path)
        return 0;
    const long long lines = std::count(data, data + size, std::uint8_t('\n')) + 1;
    for (const int taken : {LoadRoleDataFile(path), LoadItemTables(path), LoadShopTable(path)})
        if (taken < 0 || taken > lines)
            __builtin_trap();
    // Each input starts from empty tables, as the program does.
    RoleDataQuery()->Clear();
    RoleDataExQuery()->Clear();
    return 0;
}
