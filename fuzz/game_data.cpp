// The data set's own files (the texts by id, the picture indexes and the chat
// filter's word list) lie in the installation's data folder, where anyone can
// edit them. Any bytes must load or be refused whole, and a refused file must
// leave what the data set held as it was.
//
// Input: byte 0 picks the reader (mod 3: texts, picture index, word list);
// the rest is the file.
#include "FuzzInput.h"
#include "dataset/GameDataSet.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kKeptId = 4000000000u;
const char* const kKept = "kept";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    if (size < 1)
        return 0;
    const char* path = fuzzsupport::WriteTempInputFile("data.txt", data + 1, size - 1);
    if (!path)
        return 0;
    IGameDataSet* set = GameDataSetQuery();
    set->Clear();
    switch (data[0] % 3) {
    case 0:
        set->SetStr(kKeptId, kKept);
        if (!set->LoadStrFile(path) && std::strcmp(set->GetStr(kKeptId), kKept) != 0)
            __builtin_trap();
        break;
    case 1:
        set->LoadAniFile(path);
        break;
    default:
        set->SetForbiddenWords({kKept});
        if (!set->LoadForbiddenWords(path) &&
            set->GetForbiddenWords() != std::vector<std::string>{kKept})
            __builtin_trap();
        break;
    }
    set->Clear();
    return 0;
}
