#include "FuzzInput.h"

#include "backend/RecordingBackend.h"
#include "model3d/ISimple3DObj.h"
#include "roleview/IRoleView.h"
#include "sound/Sound.h"
#include "trace/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzzsupport {

void ClearStandInJournals() {
    plat::backend::Recorder().ResetDrawing();
    plat::backend::Recorder().ResetWindowTraffic();
    plat::roleview::ClearJournal();
    plat::model3d::ClearJournal();
    plat::sound::Reset();
}

namespace {

std::string g_dir;
std::string g_file;

void RemoveTempInputFile() {
    ::unlink(g_file.c_str());
    ::rmdir(g_dir.c_str());
}

} // namespace

const char* TempInputFile(const char* pszName) {
    // Only the first call's name counts; later calls return the same path whatever name they pass.
    if (g_file.empty()) {
        char pattern[] = "/tmp/brisel-fuzz-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        g_dir = pattern;
        g_file = g_dir + "/" + pszName;
        // Registered once both strings exist, so the handler runs before their destructors.
        std::atexit(RemoveTempInputFile);
        plat::trace::SetSink([](const char*) {});
    }
    return g_file.c_str();
}

const char* WriteTempInputFile(const char* pszName, const std::uint8_t* data, std::size_t size) {
    const char* path = TempInputFile(pszName);
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return nullptr;
    // An empty input skips fwrite, as its data pointer may be null, and still leaves an empty
    // file.
    const bool bWritten = size == 0 || std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    return bWritten ? path : nullptr;
}

} // namespace fuzzsupport
