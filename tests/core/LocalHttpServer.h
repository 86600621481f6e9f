/*
 * Listens on a loopback port and handles connections one after another on its own thread. The
 * constructor binds and listens before it starts the thread, so url() works as soon as it returns.
 * The destructor sets stop_, waits for the thread and only then closes the sockets, which lets
 * held_ do without a lock.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the clock tests: answers every GET with a fixed body, or
// never answers (to test time-outs). One thread, closed with the object.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace gftest {

class LocalHttpServer {
public:
    enum class Mode { Answer, Hang };

    LocalHttpServer(Mode mode, std::string body = "") : mode_(mode), body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("socket failed");
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so servers in parallel tests do not collide;
        // getsockname reads the choice back below.
        address.sin_port = 0;
        // The socket is closed here because a constructor that throws gets no destructor call.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0) {
            ::close(listener_);
            throw std::runtime_error("bind/listen failed");
        }
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started in the body, when the members declared after thread_ are initialised too.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        for (int c : held_) ::close(c);
        ::close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }
    int requests() const { return requests_.load(); }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit bounds how long the destructor waits for the loop to notice stop_.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            ReadRequest(client);
            // Counted before the reply, so a client that has its answer also finds itself counted.
            ++requests_;
            if (mode_ == Mode::Hang) {
                held_.push_back(client);  // keep it open and silent
                continue;
            }
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                      std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }
    // Reads up to the blank line that ends the headers. A client that closes or stays silent for a
    // second ends the wait, and is still counted and handled like the others.
    static void ReadRequest(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) return;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
    }

    Mode mode_;
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::vector<int> held_;
};

}  // namespace gftest
