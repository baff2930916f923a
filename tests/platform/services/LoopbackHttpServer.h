/*
 * Serves canned HTTP answers from threads inside the test process. The constructor binds a port
 * and starts an accepting thread, which gives each connection a thread of its own running serve().
 * That reads the request head, picks the answer by path, sends it and closes. All loops watch
 * stop_, which the destructor sets before joining the threads, so a held connection ends with the
 * server.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the download tests: each path gives
// one kind of answer, "/hold" none at all until the server stops.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace cf::test {

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // The port in the address is left at 0, so the system picks a free one and getsockname
        // reads it back. Several servers can then run side by side without agreeing on a number.
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("no loopback socket");
        port_ = ntohs(a.sin_port);
        // Started last, once the listener and port are set, because the thread uses both.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~LoopbackHttpServer() {
        // The order matters: raise the flag, then join the acceptor so that connections_ can no
        // longer grow, then join the connections. The listener is closed when nobody polls it any
        // more.
        stop_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        close(listener_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    // Without a length the body ends where the connection closes, which is why each reply
    // announces "Connection: close".
    static std::string reply(const std::string& status, const std::string& headers, const std::string& body,
                             bool length = true) {
        std::string r = "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers;
        if (length) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return r + "\r\n" + body;
    }

    std::string answerFor(const std::string& path) const {
        if (path == "/yes") return reply("200 OK", "", "yes");
        if (path == "/no") return reply("200 OK", "", "no");
        if (path == "/yes-newline") return reply("200 OK", "", "yes\n");
        if (path == "/empty") return reply("200 OK", "", "");
        if (path == "/500") return reply("500 Internal Server Error", "", "yes");
        // No length announced: only the client's own count can stop it.
        if (path == "/big") return reply("200 OK", "", std::string(5000, 'y'), false);
        // Here the 5000 bytes are announced in the header, so a client can refuse before reading
        // the body.
        if (path == "/big-announced") return reply("200 OK", "", std::string(5000, 'y'));
        if (path == "/at-cap") return reply("200 OK", "", std::string(4096, 'n'), false);
        if (path == "/redirect-ftp")
            return reply("302 Found", "Location: ftp://127.0.0.1:" + std::to_string(port_) + "/no\r\n", "");
        if (path == "/redirect-file") return reply("302 Found", "Location: file:///etc/hostname\r\n", "");
        if (path == "/redirect-no") return reply("302 Found", "Location: /no\r\n", "");
        // The number counts down with each redirect: /hops3 leads to /hops2, /hops1 and /hops0,
        // which answers "no".
        if (path.rfind("/hops", 0) == 0) {
            // /hops3 redirects three times before answering "no", /hops4 four times.
            const int left = std::stoi(path.substr(5));
            if (left == 0) return reply("200 OK", "", "no");
            return reply("302 Found", "Location: /hops" + std::to_string(left - 1) + "\r\n", "");
        }
        return reply("404 Not Found", "", "");
    }

    void acceptLoop() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // Waiting at most 20 ms at a time lets the loop notice stop_ even when no client ever
            // connects.
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(listener_, nullptr, nullptr);
            if (c < 0) continue;
            connections_.emplace_back([this, c] { serve(c); });
        }
    }

    void serve(int c) {
        std::string request;
        char buf[1024];
        // A request may arrive in pieces, so reading goes on until the blank line that ends the
        // headers, the client hangs up or the server stops.
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = read(c, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, size_t(n));
        }
        ++requests_;
        // For "GET /no HTTP/1.1" the path starts at 4 and the next space is at 7, giving "/no". In
        // a text without spaces, npos + 1 wraps to 0 and the whole text becomes the path.
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        if (path == "/hold") {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            const std::string r = answerFor(path);
            for (size_t sent = 0; sent < r.size();) {
                // send may take only part of the reply, hence the loop. A client that hangs up at
                // its body cap would raise SIGPIPE and end the test process without MSG_NOSIGNAL;
                // with it, the call just fails.
                ssize_t n = send(c, r.data() + sent, r.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += size_t(n);
            }
        }
        close(c);
    }

    int listener_ = -1;
    int port_ = 0;
    // Atomic because the test's thread, the acceptor and the connection threads share these
    // without a lock.
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // only the acceptor adds, only the destructor joins
};

}  // namespace cf::test
