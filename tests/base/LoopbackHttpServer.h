// A tiny HTTP server on 127.0.0.1 for download tests: canned answers by
// request path, one connection at a time, on a thread of the test program.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qwk::test {

// The constructor binds the socket and starts the thread, which runs serve() and, for each
// connection, handle(). The test thread and the server thread share m_answers, m_requests and
// m_userAgent, so these are touched only under m_mutex, while m_stop is atomic and tells the loops
// to end. m_listen and m_port are set before the thread starts and need no lock.
class LoopbackHttpServer {
  public:
    // The bytes sent as they stand (status line, headers, body). With
    // stallAfter the connection then stays open and silent until the
    // client gives up; otherwise it is closed.
    struct Answer {
        std::string bytes;
        bool stallAfter = false;
    };

    LoopbackHttpServer()
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so test programs running side by side do not
        // collide; getsockname below reads the number back.
        addr.sin_port = 0;
        // On failure m_port stays 0 and no thread is started, so running() gives false; the
        // destructor still closes a socket that was opened.
        if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(m_listen, 8) != 0)
            return;
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~LoopbackHttpServer()
    {
        // The order matters: the thread polls m_listen until it sees m_stop, so the descriptor may
        // be closed only after the join.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            close(m_listen);
    }

    bool running() const { return m_port != 0; }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::wstring wideUrl(const std::string& path) const
    {
        // Widens byte by byte, which is right for ASCII paths only.
        const std::string u = url(path);
        return std::wstring(u.begin(), u.end());
    }

    void on(const std::string& path, Answer answer)
    {
        std::lock_guard lock(m_mutex);
        // Replaces an earlier answer for the same path. handle() works on its own copy, so an
        // answer already being sent does not change.
        m_answers[path] = std::move(answer);
    }

    // The request targets received so far, in order.
    std::vector<std::string> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::string lastUserAgent() const
    {
        std::lock_guard lock(m_mutex);
        return m_userAgent;
    }

    // A complete answer with a Content-Length.
    static Answer sized(const std::string& status, const std::string& body)
    {
        return {"HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n" + body};
    }

    // A port on which nobody listens.
    static int closedPort()
    {
        // Binding makes the kernel pick a free port; without a listen() call no connection to it
        // is ever accepted.
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        close(s);
        return ntohs(addr.sin_port);
    }

  private:
    void serve()
    {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The 50 ms limit bounds how long the destructor waits for an idle server to notice
            // m_stop.
            if (poll(&p, 1, 50) <= 0)
                continue;
            const int fd = accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            handle(fd);
            close(fd);
        }
    }

    void handle(int fd)
    {
        std::string head;
        char buf[4096];
        // The request may arrive in pieces, so they are gathered until the blank line that ends
        // the headers. A client silent for 2 seconds is dropped and not recorded.
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (m_stop || poll(&p, 1, 2000) <= 0)
                return;
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                return;
            head.append(buf, static_cast<size_t>(n));
            // Not plain HTTP (a TLS hello, say): hang up at once.
            if (head[0] < 'A' || head[0] > 'Z')
                return;
        }
        // For "GET /a.wrl HTTP/1.1" the target starts at 4 and the next space is at 10, so
        // substr(4, 6) gives "/a.wrl".
        const size_t targetStart = head.find(' ') + 1;
        const std::string target = head.substr(targetStart, head.find(' ', targetStart) - targetStart);

        Answer answer = sized("404 Not Found", "no such file");
        {
            // The lock is released before sending, so a stalled connection never blocks on() or
            // requests(). The request is recorded first, so a client holding its answer finds it
            // in requests().
            std::lock_guard lock(m_mutex);
            m_requests.push_back(target);
            const size_t ua = head.find("User-Agent: ");
            // 12 is the length of "User-Agent: ", matched in exactly this spelling; a request
            // without it clears the value kept from the one before.
            m_userAgent =
                ua == std::string::npos ? "" : head.substr(ua + 12, head.find("\r\n", ua) - ua - 12);
            if (auto it = m_answers.find(target); it != m_answers.end())
                answer = it->second;
        }
        size_t sent = 0;
        while (sent < answer.bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a client
            // that hung up an error return instead of a SIGPIPE that would end the test program.
            const ssize_t n = send(fd, answer.bytes.data() + sent, answer.bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
        if (!answer.stallAfter)
            return;
        // Bytes the client still sends are read and dropped; a recv of 0 or less means it has
        // gone.
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) > 0 && recv(fd, buf, sizeof buf, 0) <= 0)
                return;
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::vector<std::string> m_requests;
    std::string m_userAgent;
};

} // namespace qwk::test
