// Feeds arbitrary bytes to the login layer's file readers as a file on disk:
// the server list (its groups, the movie's strings, the lookup, one chosen
// server) and the warning popup's shape picture. Whatever the file holds,
// reads stay inside the file and the counts it announces cost no more than
// its own size.
#include "FuzzInput.h"
#include "ui/login/DlgAccountWarning.h"
#include "ui/login/ServerList.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    const char* path = fuzzsupport::WriteTempInputFile("server.dat", data, size);
    if (!path)
        return 0;

    CServerList list;
    list.Load(path);
    int g = 0, s = 0;
    if (!list.Groups().empty() && !list.Groups()[0].servers.empty())
        list.Find(list.Groups()[0].servers[0].strName.c_str(), g, s);
    if ((g == 0) != (s == 0))
        __builtin_trap(); // a lookup finds both indexes or neither
    BuildRegionVar(path);
    BuildServerVars(path);
    const SChosenServer server = ReadServer(path, 1, 1, SERVER_DEFAULT_PORT);
    if (server.strName.size() >= SERVER_NAME_SIZE || server.strIp.size() >= SERVER_NAME_SIZE)
        __builtin_trap(); // the fields keep their 64-byte bound
    IsServerList(path);

    int w = 0, h = 0;
    std::vector<SRegionRun> runs;
    if (ReadBitmapRegion(path, w, h, runs))
        for (const SRegionRun& r : runs)
            if (r.y < 0 || r.y >= h || r.left < 0 || r.left >= r.right || r.right > w)
                __builtin_trap();
    return 0;
}
