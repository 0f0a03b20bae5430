// The HTTP library is loaded on first use: when it cannot be loaded, or lacks
// a function, the fault is traced once and every post and download fails as
// a failed exchange does, with nothing sent and nothing written; once the
// usual library is back, posts go out again.
#include "http/CurlLibrary.h"
#include "download/Download.h"
#include "http/HttpPost.h"
#include "support/ReportServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Puts the usual library back whatever the test's outcome.
struct UsualLibraryAfter {
    ~UsualLibraryAfter() { plat::http::SetCurlLibraryForTest(nullptr); }
};

struct BrokenLibrary {
    const char* file;
    const char* trace;
};

class CurlLibraryTest : public ::testing::TestWithParam<BrokenLibrary> {};

TEST_P(CurlLibraryTest, RequestsFailWithOneTraceLineAndNothingSent) {
    testsupport::TempCwd cwd;
    testsupport::TraceCapture trace;
    testsupport::ReportServer server;
    UsualLibraryAfter restore;
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    const std::string url = "http://" + host + "/update/patch.bin";
    plat::download::Options options;
    options.allowedHost = "127.0.0.1";

    plat::http::SetCurlLibraryForTest(GetParam().file);
    plat::http::Init();
    EXPECT_EQ(plat::http::Curl(), nullptr);
    EXPECT_FALSE(plat::http::PostForm("http://" + host + "/dump", "msg=a"));
    EXPECT_FALSE(plat::http::PostForm("http://" + host + "/dump", "msg=b"));
    std::string name = "untouched";
    EXPECT_EQ(plat::download::CheckSource(url, options, &name), plat::download::Result::Failed);
    EXPECT_EQ(name, "untouched");
    std::string saved;
    EXPECT_EQ(plat::download::Fetch(url, "Download", options, &saved),
              plat::download::Result::Failed);
    EXPECT_TRUE(saved.empty());
    EXPECT_FALSE(std::filesystem::exists(cwd.Path() / "Download"));
    EXPECT_EQ(testsupport::CountOf(trace.Text(), GetParam().trace), 1u) << trace.Text();
    EXPECT_TRUE(server.Requests().empty());

    plat::http::SetCurlLibraryForTest(nullptr);
    ASSERT_NE(plat::http::Curl(), nullptr);
    EXPECT_TRUE(plat::http::PostForm("http://" + host + "/dump", "msg=c"));
    const auto requests = server.WaitFor(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "msg=c");
}

INSTANTIATE_TEST_SUITE_P(
    Broken, CurlLibraryTest,
    ::testing::Values(BrokenLibrary{"libbrisel-no-such-http.so.4",
                                    "http: cannot load libbrisel-no-such-http.so.4"},
                      // A library that loads but is not the HTTP library.
                      BrokenLibrary{"libm.so.6", "http: libm.so.6 has no curl_global_init"}),
    [](const auto& info) { return info.index == 0 ? "Missing" : "WithoutItsFunctions"; });

} // namespace
