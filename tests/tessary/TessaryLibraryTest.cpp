// The shared library as the game binds it: one export, one battle map.
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"
#include "tessary/ITessary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using CreateFn = ITessary* (*)();

// Loads the built shared library at run time for each test and reaches it only through the
// CreateNewTessary entry, looked up by name. The tests check that the entry hands out one shared
// map until it is released, and that the library exports no other symbol.
class TessaryLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        m_handle = dlopen(TESSARY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
        m_create = reinterpret_cast<CreateFn>(dlsym(m_handle, "CreateNewTessary"));
        ASSERT_NE(m_create, nullptr);
    }
    // Also runs when SetUp stopped at a failed dlopen, so the handle may be null.
    void TearDown() override {
        if (m_handle)
            dlclose(m_handle);
    }
    void* m_handle = nullptr;
    CreateFn m_create = nullptr;
};

TEST_F(TessaryLibrary, OneMapUntilReleasedThenAFreshOne) {
    ITessary* first = m_create();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_create(), first);

    // A changed map is still the one every caller gets.
    first->SetDocId(7);
    first->SetColor(0x11223344);
    EXPECT_EQ(m_create()->GetDocId(), 7);

    first->Release();
    // The new map may get the old address, so it is told apart by its state: document id and
    // colour are back at their defaults. The first pointer is dead after Release.
    ITessary* second = m_create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetDocId(), 0);
    EXPECT_EQ(second->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(second->GetMapType(), 0);
    EXPECT_TRUE(second->IsShowAll());
    EXPECT_EQ(m_create(), second);
    second->Release();
}

TEST_F(TessaryLibrary, ExportsNothingButTheEntry) {
    // A quick lookup of a few internal names, the C++ ones in mangled form; the full symbol list
    // is compared below.
    for (const char* name : {"LogMsg", "_ZN10C3DTessary14CreateInstanceEv", "timeGetTime",
                             "_ZN10C3DTessary11s_pInstanceE", "VornStrCopy"})
        EXPECT_EQ(dlsym(m_handle, name), nullptr) << name;

    testsupport::TempCwd cwd;
    testsupport::SpawnedProgram nm("nm", {"-D", "--defined-only", TESSARY_LIBRARY_PATH});
    ASSERT_EQ(nm.Wait(), 0) << nm.Err();
    std::vector<std::string> names;
    std::istringstream lines(nm.Out());
    for (std::string text; std::getline(lines, text);) {
        while (!text.empty() && text.back() == '\r')
            text.pop_back();
        // An nm line ends with the symbol name after the address and type, so the text after the
        // last space is the name.
        const auto space = text.rfind(' ');
        names.push_back(space == std::string::npos ? text : text.substr(space + 1));
    }
    // The whole list is compared, so one extra export fails the test whatever its name.
    EXPECT_EQ(names, std::vector<std::string>{"CreateNewTessary"});
}

} // namespace
