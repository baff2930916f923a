#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/services/HttpClient.h"

namespace cf {

// The HTTP client of the game: one worker thread per download, http and
// https only (redirects too, at most `maxRedirects`), time limits on the
// connection and the whole transfer, and a body cap; a longer body or a
// status outside 2xx is a failed download. Quitting never waits: a download
// still running when the client goes is abandoned and ends by itself.
//
// `deterministic` (headless runs): each download's end is delivered at the
// first frame boundary after it started, waiting for it there if need be,
// so a seeded run repeats whatever the network's speed.
class CurlHttpClient final : public HttpClient {
public:
    struct Limits {
        long connectMs = 5000;
        long totalMs = 10000;
        std::size_t maxBody = 4096;
        long maxRedirects = 3;
    };

    explicit CurlHttpClient(bool deterministic = false);
    CurlHttpClient(bool deterministic, Limits limits);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpDownload> get(const std::string& url) override;
    void deliver() override;
    bool busy() const override { return !transfers_.empty(); }

    // Downloads started and not yet delivered.
    std::size_t inFlight() const { return transfers_.size(); }

    struct Transfer;

private:
    bool deterministic_;
    Limits limits_;
    std::vector<std::shared_ptr<Transfer>> transfers_;
};

}  // namespace cf
