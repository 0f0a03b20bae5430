// The watch a screen keeps over the texts it shows: a name given for a
// picture (an effect, an action, a 3D object) is never a text for a person.
#include "backend/ShownNames.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::backend::ShownNames;

TEST(ShownNames, ANameShownAsTextIsToldOnceAndCountedEachTime) {
    testsupport::TraceCapture trace;
    ShownNames names;
    names.NoteName("Fx_Status_Daze", ShownNames::Kind::Effect);
    names.NoteName("run", ShownNames::Kind::Action);
    names.NoteName("object 1", ShownNames::Kind::Object);
    names.NoteName("", ShownNames::Kind::Effect);

    struct Case {
        const char* text;
        bool name;
    };
    for (const Case& c :
         {Case{"Fx_Status_Daze", true}, Case{" run ", true}, Case{"object 1", true},
          Case{"Fx_Status...", true}, Case{"Fx_...", false}, // too short a stem to be sure
          Case{"Run", false}, Case{"running", false}, Case{"Arden", false}, Case{"", false},
          Case{"   ", false}, Case{"The wind turns", false}})
        EXPECT_EQ(names.CheckText(c.text), c.name) << '"' << c.text << '"';
    EXPECT_TRUE(names.CheckText("Fx_Status_Daze"));
    EXPECT_EQ(names.Count(), 5);
    const std::string& log = trace.Text();
    EXPECT_NE(log.find("screen: an effect's name drawn as text: \"Fx_Status_Daze\""),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("screen: an action's name drawn as text: \"run\""), std::string::npos)
        << log;
    EXPECT_NE(log.find("screen: an object's name drawn as text: \"object 1\""), std::string::npos)
        << log;
    // One line a name, however often it shows (the cut one is the same
    // effect as the whole one).
    std::size_t lines = 0;
    for (std::size_t at = log.find("drawn as text"); at != std::string::npos;
         at = log.find("drawn as text", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << log;

    names.Reset();
    EXPECT_FALSE(names.CheckText("Fx_Status_Daze"));
    EXPECT_EQ(names.Count(), 0);
}

} // namespace
