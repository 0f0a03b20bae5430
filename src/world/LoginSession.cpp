/*
 * Holds the login state in file-local variables behind plain setters and getters, and reads a word
 * or a number from a small data file. The three values are independent: clearing the seed flag
 * leaves the answer flag and account id alone. Both readers open the file anew on each call.
 */
#include "world/LoginSession.h"

#include "dataset/DataPath.h"
#include "foundation/BaseFunc.h"
#include "foundation/VornCommon.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* RES_FILE = "res.dat";
constexpr const char* RES_WORD_MISSING = "ERROR";

bool g_bLoginSeed = false;
bool g_bLoginAnswered = false;
std::uint32_t g_idLoginAccount = 0;

} // namespace

void ResetLoginSeed() {
    g_bLoginSeed = false;
}

void MarkLoginSeed() {
    g_bLoginSeed = true;
}

bool HasLoginSeed() {
    return g_bLoginSeed;
}

void SetLoginAnswered(bool bAnswered) {
    g_bLoginAnswered = bAnswered;
}

bool IsLoginAnswered() {
    return g_bLoginAnswered;
}

void SetLoginAccountId(std::uint32_t idAccount) {
    g_idLoginAccount = idAccount;
}

std::uint32_t GetLoginAccountId() {
    return g_idLoginAccount;
}

void ReadResWord(char* out, std::size_t size) {
    if (!out || size == 0)
        return;
    // The fallback goes in first, so every early return below leaves it in place.
    VornStrCopy(out, RES_WORD_MISSING, size);
    const std::string path = plat::data::FindDataFile(RES_FILE);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return;
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(c))
        c = std::fgetc(file);
    std::size_t len = 0;
    // One byte stays free for the terminator: a size of 5 keeps four characters of a longer word.
    while (c != EOF && !std::isspace(c) && len + 1 < size) {
        out[len++] = static_cast<char>(c);
        c = std::fgetc(file);
    }
    // The terminator also cuts off what remains of the longer fallback text.
    std::fclose(file);
    if (len > 0)
        out[len] = '\0';
}

int ReadResNumber() {
    const std::string path = plat::data::FindDataFile(RES_FILE);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    char line[64] = {};
    const bool bRead = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!bRead)
        return 0;
    // Parsing stops at the first non-digit, so "12abc" gives 12.
    return static_cast<int>(std::strtol(line, nullptr, 10));
}
