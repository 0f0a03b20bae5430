// The firework text turns server text into dots read from two font files of
// the installation. Any text with any font file contents must build its dots
// without reading outside the files and play to its end.
//
// Input: byte 0 gives the text length (mod 64), then the text, then the bytes
// that both font files hold.
#include "FuzzInput.h"
#include "world/Firework.h"
#include "world/FireworkText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The font files are written to a folder of this process, removed at exit.
struct ScratchFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("brisel-fuzz-firework-" + std::to_string(::getpid()));
    std::filesystem::path old = std::filesystem::current_path();
    ScratchFolder() {
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::current_path(old, ec);
        std::filesystem::remove_all(dir, ec);
    }
};

void EnterScratchFolder() {
    static ScratchFolder folder;
}

void WriteFont(const char* pszName, const std::uint8_t* data, std::size_t size) {
    if (std::FILE* f = std::fopen(pszName, "wb")) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    if (size < 1)
        return 0;
    EnterScratchFolder();
    std::size_t nLen = data[0] % 64;
    if (nLen > size - 1)
        nLen = size - 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), nLen);
    const std::uint8_t* font = data + 1 + nLen;
    const std::size_t fontSize = size - 1 - nLen;
    WriteFont(FIREWORK_FONT_HANZI, font, fontSize);
    WriteFont(FIREWORK_FONT_SYMBOL, font, fontSize);

    CFireworkText fwText;
    if (fwText.Start(0, 0, text.c_str(), 0)) {
        if (fwText.GetStatus() == CFireworkText::STATUS_RUNNING &&
            fwText.GetSparkAmount() != fwText.GetPointAmount())
            __builtin_trap();
        // Sparks fly at most 10 frames, sparkle 7 and fall 17.
        for (int i = 0; i < 40 && fwText.GetStatus() == CFireworkText::STATUS_RUNNING; ++i)
            fwText.Process();
        if (fwText.GetStatus() != CFireworkText::STATUS_FINISHED)
            __builtin_trap();
    }
    CFireworkManager mgr;
    mgr.AddFirework(0, 0, text.c_str(), 0);
    for (int i = 0; i < 8; ++i)
        mgr.Show();
    return 0;
}
