/*
 * Runs each download on a detached thread and hands its end to the main thread at a frame
 * boundary. get() shares one Transfer between the worker and transfers_; the worker stores the
 * result under the mutex, and deliver() moves it into the HttpDownload the caller holds. The
 * worker never touches that HttpDownload, which is why it needs no lock.
 */
#include "platform/services/CurlHttpClient.h"

#include <curl/curl.h>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace cf {

// What the worker and the main thread share; it lives as long as either
// holds it, so an abandoned worker still finishes on valid memory.
struct CurlHttpClient::Transfer {
    std::string url;
    Limits limits;
    std::shared_ptr<HttpDownload> download = std::make_shared<HttpDownload>();
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;  // under `mutex`
    HttpResult result;      // under `mutex` until finished
    std::string received;   // the worker's own
    bool tooLong = false;   // the worker's own
};

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t receive(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
    const size_t n = size * count;
    // A body of unknown length is not stopped by the size option: stop here.
    if (t.received.size() + n > t.limits.maxBody) {
        // Returning 0 makes curl abort with a general write error; tooLong keeps the real reason.
        // With a cap of 4096, 4000 bytes held and 200 more stop the transfer, while exactly 4096
        // pass.
        t.tooLong = true;
        return 0;
    }
    t.received.append(data, n);
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
    // A non-zero return makes curl abort the transfer.
    return t.cancelled ? 1 : 0;
}

HttpResult run(CurlHttpClient::Transfer& t) {
    HttpResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a download";
        return r;
    }
    char message[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    // Without this curl may use signals for its timeouts, which does not suit a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, t.limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, t.limits.connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, t.limits.totalMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.limits.maxBody));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Curl calls the progress function only with this set to 0, and cancelling depends on that
    // call.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);

    // Asked first, as stopping in receive() also leaves a failing code, whose message would hide
    // the cause.
    if (t.tooLong || code == CURLE_FILESIZE_EXCEEDED)
        r.error = "the answer is longer than " + std::to_string(t.limits.maxBody) + " bytes";
    else if (code != CURLE_OK) r.error = message[0] ? message : curl_easy_strerror(code);
    else if (r.status < 200 || r.status > 299) r.error = "status " + std::to_string(r.status);
    else {
        r.ok = true;
        r.body = std::move(t.received);
    }
    return r;
}

}  // namespace

CurlHttpClient::CurlHttpClient(bool deterministic) : CurlHttpClient(deterministic, Limits{}) {}

CurlHttpClient::CurlHttpClient(bool deterministic, Limits limits) : deterministic_(deterministic), limits_(limits) {
    initialiseCurlOnce();
}

// Only sets the flags and does not join; downloads still undelivered here never become done.
CurlHttpClient::~CurlHttpClient() {
    for (auto& t : transfers_) t->cancelled = true;
}

std::shared_ptr<HttpDownload> CurlHttpClient::get(const std::string& url) {
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->limits = limits_;
    transfers_.push_back(t);
    // The copied pointer keeps the Transfer alive for the detached thread. The download runs
    // outside the lock, so deliver() can look at the state meanwhile.
    std::thread([t] {
        HttpResult r = run(*t);
        std::lock_guard lock(t->mutex);
        t->result = std::move(r);
        t->finished = true;
        t->ended.notify_all();
    }).detach();
    return t->download;
}

void CurlHttpClient::deliver() {
    std::erase_if(transfers_, [this](const std::shared_ptr<Transfer>& t) {
        std::unique_lock lock(t->mutex);
        // The predicate also covers a worker that finished before the wait began.
        if (deterministic_) t->ended.wait(lock, [&] { return t->finished; });
        if (!t->finished) return false;
        t->download->finish(std::move(t->result));
        return true;
    });
}

}  // namespace cf
