/*
 * Serves the store as HTML over HTTP on the loopback address. Listen has to succeed before Run,
 * which accepts connections and hands each to a detached thread; there Answer reads one request
 * head, opens its own CentreStore and sends one response before the connection is closed. The
 * threads share only the server object, where busy_ counts those still running, so Run returns
 * only after that count is back to zero.
 */
#include "CentreServer.h"

#include "CentreStore.h"
#include "WebPages.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace {
// Answer stops reading once it holds more than this, so with its 2048-byte buffer a head never
// grows past 8192 + 2048 = 10240 bytes.
const std::size_t kMaxHead = 8192;
const int kMaxConnections = 32;

const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    default: return "Internal Server Error";
    }
}

// send may take only part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a closed peer into an error return; without it SIGPIPE could end the whole process. On an
// error or timeout the rest is dropped and the caller is not told.
void SendAll(int connection, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(connection, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

void Respond(int connection, int status, const std::string& body)
{
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    head += "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    // The page shows outside values: nothing in it may load or run anything.
    head += "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'\r\n"
            "X-Content-Type-Options: nosniff\r\nCache-Control: no-store\r\nConnection: close\r\n";
    if (status == 405)
        head += "Allow: GET\r\n";
    SendAll(connection, head + "\r\n" + body);
}
}  // namespace

bool CentreServer::Listen(unsigned short port, std::string* why)
{
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) {
        *why = std::strerror(errno);
        return false;
    }
    const int on = 1;
    setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(socket_, 16) != 0) {
        *why = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        // The message is built before this call, because close may change errno.
        close(socket_);
        socket_ = -1;
        return false;
    }
    // With port 0 the system picks the port, so the bound address is read back for Port() to
    // report the real one.
    socklen_t size = sizeof address;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    return true;
}

void CentreServer::Run(const std::atomic<bool>& stop)
{
    while (!stop) {
        pollfd waiting{socket_, POLLIN, 0};
        // The 200 ms limit makes the loop look at stop regularly even when nobody connects.
        if (poll(&waiting, 1, 200) <= 0)
            continue;
        const int connection = accept(socket_, nullptr, nullptr);
        if (connection < 0)
            continue;
        // Only this thread raises busy_ and the others only lower it, so the count cannot pass the
        // limit between this check and the increment.
        if (busy_ >= kMaxConnections) {
            close(connection);
            continue;
        }
        // A connection of its own thread: a browser's idle spare connection
        // must not hold up the page.
        ++busy_;
        // busy_ is raised before the thread exists, so the wait at the end of Run also covers a
        // thread that has not started yet.
        std::thread([this, connection] {
            Answer(connection);
            close(connection);
            --busy_;
        }).detach();
    }
    // Detached threads cannot be joined and still use this object, so Run must not return before
    // the last one is done.
    while (busy_ > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    close(socket_);
}

void CentreServer::Answer(int connection)
{
    // Five seconds for each blocking recv or send, not for the request as a whole.
    timeval limit{5, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::string head;
    char buffer[2048];
    std::size_t end;
    // The whole head is searched again after each read, since the blank line may be split between
    // two reads.
    while ((end = head.find("\r\n\r\n")) == std::string::npos && head.size() <= kMaxHead) {
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    // The second test catches a blank line that came with the last read but beyond the limit: 8000
    // bytes held, 2048 more read, end found at 9000, answered with 400.
    if (end == std::string::npos || end > kMaxHead) {
        Respond(connection, 400, ErrorPage(400, "Request too long"));
        return;
    }
    HttpRequest request;
    if (!ParseRequestHead(head, request)) {
        Respond(connection, 400, ErrorPage(400, "Bad request"));
        return;
    }
    if (request.method != "GET") {
        Respond(connection, 405, ErrorPage(405, "Only GET: this page changes nothing"));
        return;
    }
    // Negative means no such page, 0 the list, and a positive number the id of one registration.
    const long long page = PageOf(request.path);
    if (page < 0) {
        Respond(connection, 404, ErrorPage(404, "Not found"));
        return;
    }
    // Each request has its own connection to the store, closed by the destructor on every return
    // below.
    CentreStore store;
    if (!store.Open(store_, true)) {
        Respond(connection, 500, ErrorPage(500, store.Error()));
        return;
    }
    if (page == 0) {
        std::vector<CentreStore::Row> rows;
        std::vector<CentreStore::RejectRow> rejects;
        if (!store.Registrations(rows, true) || !store.Rejects(rejects))
            Respond(connection, 500, ErrorPage(500, store.Error()));
        else
            Respond(connection, 200, ListPage(rows, rejects));
        return;
    }
    CentreStore::Row row;
    std::vector<CentreStore::DeliveryRow> deliveries;
    if (!store.Registration(page, row)) {
        // Registration returns false both for a missing row and for a failed query; only the empty
        // error text tells 404 from 500.
        if (store.Error().empty())
            Respond(connection, 404, ErrorPage(404, "No registration " + std::to_string(page)));
        else
            Respond(connection, 500, ErrorPage(500, store.Error()));
        return;
    }
    if (!store.Deliveries(page, deliveries))
        Respond(connection, 500, ErrorPage(500, store.Error()));
    else
        Respond(connection, 200, RegistrationPage(row, deliveries));
}
