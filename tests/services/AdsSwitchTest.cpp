// The remote ads switch as the counter asks it once per launch, against a
// server on this machine.
#include <gtest/gtest.h>

#include <chrono>

#include "../platform/services/LoopbackHttpServer.h"
#include "ServiceLaunch.h"
#include "platform/services/CurlHttpClient.h"
#include "services/Counter.h"
#include "services/ServiceSettings.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

// Points the counter's remote ads switch at a loopback HTTP server and checks what `show` becomes
// and what is logged. Each case names a server path, and its address goes into the shared
// ServiceSettings before the first frame, because that frame starts the request. The remaining
// tests cover an empty address, the log line built on its own from an HttpResult, and an answer
// that the server holds back.
struct SwitchCase {
    const char* path;
    bool before, after;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.path; }

// Equal values before and after mean the answer is ignored. "/yes-newline" starts at false, so
// accepting a "yes" with trailing characters would flip it and fail the case.
const SwitchCase kSwitch[] = {
    {"/yes", false, true},  {"/no", true, false},   {"/yes-newline", false, false}, {"/empty", false, false},
    {"/500", false, false}, {"/big", false, false}, {"/redirect-ftp", true, true},  {"/redirect-no", true, false},
};

Counter* addCounter(Engine& e, bool show) {
    GameObject* o = e.createObject("Counter");
    o->tag = "counter";
    auto* c = o->addComponent<Counter>();
    c->show = show;
    return c;
}

class AdsSwitch : public testing::TestWithParam<SwitchCase> {};

}  // namespace

TEST_P(AdsSwitch, OnlyAnExactYesOrNoChangesShow) {
    LoopbackHttpServer server;
    ServiceLaunch launch;
    Engine& e = launch.engine;
    // The deterministic client makes the arrival of the answer countable in frames, which the
    // exact checks after one and two frames rely on.
    e.provide<HttpClient>(std::make_shared<CurlHttpClient>(/*deterministic=*/true));
    e.shared<ServiceSettings>().adsSwitchUrl = server.url(GetParam().path);
    Counter* c = addCounter(e, GetParam().before);
    // Started in the first frame, delivered at its end, read in the next.
    launch.frames(1);
    // For "/no", `show` is still true here and becomes false only in the second frame.
    EXPECT_EQ(c->show, GetParam().before);
    launch.frames(1);
    EXPECT_EQ(c->show, GetParam().after);
    ASSERT_FALSE(e.logLines().empty());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(e.logLines().back().rfind("ads switch: ", 0), 0u) << e.logLines().back();
}

INSTANTIATE_TEST_SUITE_P(Answers, AdsSwitch, testing::ValuesIn(kSwitch), [](const auto& i) {
    std::string n;
    // Test names may hold only letters, digits and underscores, so "/yes-newline" becomes
    // "_yes_newline". The cast matters because isalnum is undefined for negative values.
    for (char c : std::string(i.param.path)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
});

TEST(AdsSwitch, NoAddressInTheBuildAsksNothing) {
    LoopbackHttpServer server;
    ServiceLaunch launch;
    launch.engine.provide<HttpClient>(std::make_shared<CurlHttpClient>(true));
    launch.engine.shared<ServiceSettings>().adsSwitchUrl = "";
    Counter* c = addCounter(launch.engine, true);
    launch.frames(3);
    EXPECT_TRUE(c->show);
    // The request count is what proves that nothing was asked, since an ignored answer would leave
    // `show` true as well.
    EXPECT_EQ(server.requests(), 0);
}

TEST(AdsSwitch, TheLogLineEscapesTheAnswerAndShowsAtMost80Characters) {
    HttpResult r;
    r.ok = true;
    r.body = "\x1b[2J" + std::string(200, 'x');
    const std::string line = Counter::switchLogLine(r);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_NE(line.find("\\x1B[2J"), std::string::npos) << line;
    // The limit counts bytes of the answer before escaping: 4 from the escape sequence plus 76 x's
    // make 80, though they print as 83 characters. The size in brackets is that of the whole body,
    // 4 + 200 = 204.
    EXPECT_EQ(line, "ads switch: \"\\x1B[2J" + std::string(76, 'x') + "\" (204 bytes)");
    EXPECT_EQ(Counter::switchLogLine({false, 500, "", "status 500"}), "ads switch: no answer (status 500)");
}

TEST(AdsSwitch, FramesGoOnWhileTheServerHoldsTheAnswerAndQuittingDoesNotWait) {
    LoopbackHttpServer server;
    auto launch = std::make_unique<ServiceLaunch>();
    launch->engine.provide<HttpClient>(
        std::make_shared<CurlHttpClient>(false, CurlHttpClient::Limits{60000, 60000, 4096, 3}));
    launch->engine.shared<ServiceSettings>().adsSwitchUrl = server.url("/hold");
    Counter* c = addCounter(launch->engine, true);
    launch->frames(60);
    EXPECT_EQ(launch->engine.time().frameCount, 60);
    EXPECT_TRUE(c->show);
    EXPECT_EQ(launch->engine.runningSequences(), 1u);  // checkAds still waits
    const auto before = std::chrono::steady_clock::now();
    // Destroys the engine while the request is still held. `server` is declared earlier and so
    // outlives the launch, and `c` must not be used after this.
    launch.reset();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count(), 1.0);
}
