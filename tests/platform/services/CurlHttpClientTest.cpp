// The HTTP client against a server on this machine: what counts as an
// answer, the body cap, redirects, and a server that never answers.
#include <gtest/gtest.h>

#include <chrono>

#include "LoopbackHttpServer.h"
#include "platform/services/CurlHttpClient.h"

using namespace cf;
using namespace cf::test;

namespace {

struct Answer {
    const char* path;
    bool ok;
    const char* body;
};
void PrintTo(const Answer& a, std::ostream* os) { *os << a.path; }

const Answer kAnswers[] = {
    {"/yes", true, "yes"},         {"/no", true, "no"},           {"/yes-newline", true, "yes\n"},
    {"/empty", true, ""},          {"/500", false, ""},           {"/404", false, ""},
    {"/big", false, ""},           {"/big-announced", false, ""}, {"/redirect-ftp", false, ""},
    {"/redirect-file", false, ""}, {"/redirect-no", true, "no"},  {"/hops3", true, "no"},
    {"/hops4", false, ""},
};

// Delivers at each frame boundary until the download is done.
HttpResult fetch(CurlHttpClient& client, const std::string& url) {
    auto d = client.get(url);
    while (!d->isDone()) client.deliver();
    return d->result();
}

class HttpAnswer : public testing::TestWithParam<Answer> {};

}  // namespace

TEST_P(HttpAnswer, OnlyACompleteBodyWithATwoHundredStatusCounts) {
    LoopbackHttpServer server;
    CurlHttpClient client(/*deterministic=*/true);
    const HttpResult r = fetch(client, server.url(GetParam().path));
    EXPECT_EQ(r.ok, GetParam().ok) << r.error;
    EXPECT_EQ(r.body, GetParam().body);
    EXPECT_EQ(r.error.empty(), r.ok);
}

INSTANTIATE_TEST_SUITE_P(Paths, HttpAnswer, testing::ValuesIn(kAnswers), [](const auto& i) {
    std::string n;
    for (char c : std::string(i.param.path)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
});

TEST(HttpClient, ABodyAtTheCapIsWhole) {
    LoopbackHttpServer server;
    CurlHttpClient client(true);
    const HttpResult r = fetch(client, server.url("/at-cap"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body.size(), 4096u);
}

TEST(HttpClient, DeterministicDeliveryEndsAtTheFirstBoundary) {
    LoopbackHttpServer server;
    CurlHttpClient client(true);
    auto d = client.get(server.url("/no"));
    EXPECT_FALSE(d->isDone());  // never in the middle of the frame that started it
    client.deliver();
    EXPECT_TRUE(d->isDone());
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClient, ANotAnsweringServerHoldsNothingUpAndQuittingDoesNotWait) {
    LoopbackHttpServer server;
    // Limits far longer than the test, so only abandoning can end it quickly.
    auto client = std::make_unique<CurlHttpClient>(false, CurlHttpClient::Limits{60000, 60000, 4096, 3});
    auto d = client->get(server.url("/hold"));
    for (int i = 0; i < 50; ++i) {
        client->deliver();  // a frame boundary: it returns while the server holds on
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(d->isDone());
    const auto before = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count(), 1.0);
    EXPECT_FALSE(d->isDone());  // an abandoned download never ends for the game
}
