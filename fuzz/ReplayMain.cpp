// Replays every file of a corpus folder through the fuzz entry point, so the
// committed corpus runs as a plain test under the sanitizer build.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
        return 2;
    }
    // The targets write debug logs into the working folder: a scratch folder
    // of this run keeps them out of the build and source trees.
    const std::filesystem::path corpus = std::filesystem::absolute(argv[1]);
    std::string scratch =
        (std::filesystem::temp_directory_path() / "brisel-replay-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    std::filesystem::current_path(scratch);
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++count;
    }
    std::error_code ec;
    std::filesystem::current_path(corpus.root_path(), ec);
    std::filesystem::remove_all(scratch, ec);
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
