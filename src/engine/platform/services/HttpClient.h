#pragma once
#include <memory>
#include <string>

namespace cf {

// What a GET brought back. `ok` only for a complete body with a 2xx status.
struct HttpResult {
    bool ok = false;
    long status = 0;    // the last response's status; 0 when none came
    std::string body;   // empty unless ok
    std::string error;  // why it failed, for the log
};

// One download as the main thread sees it: done only from a frame boundary
// on, so game code never sees it change in the middle of a frame.
class HttpDownload {
public:
    bool isDone() const { return done_; }
    const HttpResult& result() const { return result_; }

    // For the client that runs it: the download's end, on the main thread.
    void finish(HttpResult result) {
        result_ = std::move(result);
        done_ = true;
    }

private:
    bool done_ = false;
    HttpResult result_;
};

// HTTP GET of short texts, off the main thread. The engine calls deliver()
// at the end of every frame; downloads that have ended become done there.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<HttpDownload> get(const std::string& url) = 0;
    virtual void deliver() = 0;
    // Some download has not been delivered yet.
    virtual bool busy() const = 0;
};

}  // namespace cf
