/*
 * Runs the registry calls against a store file in a temporary folder, so results can be checked
 * both through the calls and in the file's text. The store path is shared by the whole process:
 * the fixture sets it before each test and resets it afterwards, which also covers a test that
 * moves it midway. A key is created or opened first, then read and written through its handle,
 * then closed.
 */
#include "registry/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using testsupport::TempCwd;

namespace {

class Registry : public ::testing::Test {
protected:
    void SetUp() override { plat::registry::SetStoreFile(cwd.Path() / "cfg" / "registry.ini"); }
    // An empty path selects the default store again, so the temporary folder does not stay in use
    // after the test.
    void TearDown() override { plat::registry::SetStoreFile({}); }

    static std::string Query(HKEY key, const char* name, std::uint32_t* type = nullptr) {
        char buf[256] = {};
        std::uint32_t size = sizeof buf;
        if (RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<unsigned char*>(buf),
                             &size) != ERROR_SUCCESS)
            return "<none>";
        return std::string(buf, size);
    }
    // Passes the bytes without a closing zero, even for REG_SZ: "default" is stored as 7 bytes.
    static LSTATUS Set(HKEY key, const char* name, const std::string& data,
                       std::uint32_t type = REG_BINARY) {
        return RegSetValueExA(key, name, 0, type,
                              reinterpret_cast<const unsigned char*>(data.data()),
                              static_cast<std::uint32_t>(data.size()));
    }
    TempCwd cwd;
};

TEST_F(Registry, KeysAreCreatedAndValuesPersistInTheFile) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Brisel", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    // The doubled and the trailing backslash add no empty key: the same key opens below as
    // software\brisel\client.
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "Software\\Brisel\\\\Client\\", &key),
              ERROR_SUCCESS);
    // Names that could break the file's lines, and binary data, come back whole.
    const std::string odd = "a=b[c]\n;%@";
    // The explicit length is needed because the first byte is zero; without it the string would be
    // empty.
    const std::string binary("\0\x01\xff\n=", 5);
    EXPECT_EQ(Set(key, odd.c_str(), binary), ERROR_SUCCESS);
    // A null name means the key's default value, which the empty name reads back below.
    EXPECT_EQ(Set(key, nullptr, "default", REG_SZ), ERROR_SUCCESS);
    EXPECT_EQ(Set(key, "Count", std::string("\x05\0\0\0", 4), REG_DWORD), ERROR_SUCCESS);
    EXPECT_EQ(Set(key, "count", std::string("\x06\0\0\0", 4), REG_DWORD), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    // A parent of a created key exists too; names compare without case.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\brisel\\client", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(Query(key, odd.c_str()), binary);
    EXPECT_EQ(Query(key, ""), "default");
    std::uint32_t type = 0;
    EXPECT_EQ(Query(key, "COUNT", &type), std::string("\x06\0\0\0", 4)); // replaced, not added
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(Query(key, "missing"), "<none>");

    char small[2];
    std::uint32_t size = sizeof small;
    // Two bytes cannot hold the 7 of "default", so the call fails but still reports the size
    // needed.
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr,
                               reinterpret_cast<unsigned char*>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    // Opened for reading only: no writes.
    EXPECT_EQ(Set(key, "x", "y"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    EXPECT_EQ(Set(reinterpret_cast<HKEY>(std::uintptr_t{12345}), "x", "y"), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, FileLinesItDoesNotKnowSurviveAWrite) {
    // A value line holds the type, a colon and the bytes in hex: 1:414200 is type 1 with 41 42 00,
    // read back as "AB" and a zero.
    cwd.Write("cfg/registry.ini", "; kept comment\n[HKEY_LOCAL_MACHINE\\Software\\X]\n"
                                  "garbage line\nName=1:414200\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\X", 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "Name"), std::string("AB\0", 3));
    EXPECT_EQ(Set(key, "New", "v"), ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string text = cwd.Read("cfg/registry.ini");
    EXPECT_NE(text.find("; kept comment\n"), std::string::npos);
    EXPECT_NE(text.find("garbage line\n"), std::string::npos);
    EXPECT_NE(text.find("Name=1:414200\n"), std::string::npos);
}

TEST_F(Registry, UnwritableStoreFailsTheWrite) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Brisel", &key), ERROR_SUCCESS);
    // A plain file stands where the store's folder would be, so no file can be made beneath it.
    // The key opened before the move keeps a valid handle, and its write reports the storage
    // error.
    cwd.Write("blocked", "x");
    plat::registry::SetStoreFile(cwd.Path() / "blocked" / "registry.ini");
    EXPECT_EQ(Set(key, "v", "1"), ERROR_WRITE_FAULT);
    HKEY other = nullptr;
    EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "Software\\Y", &other), ERROR_WRITE_FAULT);
    RegCloseKey(key);
}

TEST_F(Registry, DefaultStoreFollowsTheConfigurationFolder) {
    plat::registry::SetStoreFile({});
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards the old pointer
    // serves only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", cwd.Path().c_str(), 1);
    EXPECT_EQ(plat::registry::StoreFile(), cwd.Path() / "brisel" / "registry.ini");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // A relative XDG_CONFIG_HOME counts as unset, so the path falls back to .config under HOME;
    // without a HOME there is nothing to compare.
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(plat::registry::StoreFile(),
                  std::filesystem::path(home) / ".config" / "brisel" / "registry.ini");
    }
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
