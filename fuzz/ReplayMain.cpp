// Replays inputs through the fuzz entry point, so the committed corpus runs as
// a plain test under the sanitizer build. Each argument is an input file or a
// folder of them (searched through). The inputs run in a temporary folder of
// this process, removed at the end: what the code under test writes there
// (the debug log, settings) never lands in the build or source tree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

void Replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s input-file-or-folder...\n", argv[0]);
        return 2;
    }
    // The inputs are found before the working folder moves.
    std::vector<fs::path> inputs;
    for (int k = 1; k < argc; ++k) {
        std::error_code ec;
        const fs::path arg = fs::absolute(argv[k], ec);
        if (fs::is_regular_file(arg, ec)) {
            inputs.push_back(arg);
        } else if (fs::is_directory(arg, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg, ec))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else {
            std::fprintf(stderr, "%s: no such input file or folder\n", argv[k]);
            return 2;
        }
    }

    std::string pattern = (fs::temp_directory_path() / "brisel-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path folder = pattern;
    const fs::path old = fs::current_path();
    fs::current_path(folder);

    for (const fs::path& input : inputs)
        Replay(input);
    std::printf("replayed %zu inputs\n", inputs.size());

    std::error_code ec;
    fs::current_path(old, ec);
    fs::remove_all(folder, ec);
    return inputs.empty() ? 1 : 0;
}
