#pragma once
// The one battle map, made for a test in a folder of its own on the manual
// clock; it must leave no 3D object or effect set alive when released.
#include "3DTessary.h"

#include "effect3d/IMy3DEffect.h"
#include "model3d/ISimple3DObj.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace tesstest {

class TessaryMapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::model3d::Reset();
        plat::effect3d::Reset();
        m_map = static_cast<C3DTessary*>(C3DTessary::CreateInstance());
        ASSERT_NE(m_map, nullptr);
    }
    void TearDown() override {
        if (m_map)
            m_map->Release();
        EXPECT_EQ(plat::model3d::LiveObjects(), 0);
        EXPECT_EQ(plat::effect3d::LiveSets(), 0);
        plat::model3d::Reset();
        plat::effect3d::Reset();
    }

    // Whether a debug-log line holds the text.
    static bool LogHas(const std::string& text) {
        for (const std::string& line : testsupport::DebugLogLines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock;
    C3DTessary* m_map = nullptr;
};

} // namespace tesstest
