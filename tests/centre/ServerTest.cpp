// The centre's page over a real socket on 127.0.0.1: what it answers, and
// that it answers nothing but GET.
#include "CentreServer.h"
#include "CentreStore.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

std::string Ask(unsigned short port, const std::string& request)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return "no connection";
    }
    send(s, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    ssize_t n;
    while ((n = recv(s, buffer, sizeof buffer, 0)) > 0)
        answer.append(buffer, static_cast<std::size_t>(n));
    close(s);
    return answer;
}

TEST(CentreServer, AnswersGetOnlyAndEscapesWhatItShows)
{
    char name[] = "/tmp/centre-serve-XXXXXX";
    const std::string dir = mkdtemp(name);
    const std::string path = dir + "/centre.db";
    {
        CentreStore store;
        ASSERT_TRUE(store.Open(path, false));
        long long id = 0;
        bool duplicate = false;
        ASSERT_TRUE(store.Deliver({"ftp", "2026-12-19T00:00:00Z", "/drop/x.reg", ""},
                                  {{"PROD", "BRV2"}, {"FNAM", "<script>alert(1)</script>"}}, &id, &duplicate));
        ASSERT_TRUE(store.Reject("mail", "/mail/<b>.txt", "line 2: not a field line", "/aside/mail/<b>.txt"));
    }
    CentreServer server(path);
    std::string why;
    ASSERT_TRUE(server.Listen(0, &why)) << why;
    std::atomic<bool> stop{false};
    std::thread running([&] { server.Run(stop); });

    struct Case {
        std::string request;
        const char* status;
        const char* contains;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 200 OK\r\n", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"GET /index.html HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK\r\n", "<td>/mail/&lt;b&gt;.txt</td><td>line 2: not a field line</td>"},
        {"GET /registration/1 HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK\r\n", "<td>FNAM</td>"},
        {"GET /registration/2 HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found\r\n", "No registration 2"},
        {"GET /centre.db HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found\r\n", "Not found"},
        {"POST / HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", "HTTP/1.1 405 Method Not Allowed\r\n", "Allow: GET\r\n"},
        {"DELETE /registration/1 HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed\r\n", "Only GET"},
        {"HELLO\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n", "Bad request"},
        {"GET / HTTP/1.1\r\nX: " + std::string(10000, 'a') + "\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n", "too long"},
    };
    for (const Case& c : cases) {
        const std::string answer = Ask(server.Port(), c.request);
        EXPECT_EQ(0u, answer.find(c.status)) << c.request.substr(0, 40) << "\n" << answer.substr(0, 200);
        EXPECT_NE(std::string::npos, answer.find(c.contains)) << c.request.substr(0, 40);
        EXPECT_EQ(std::string::npos, answer.find("<script>")) << c.request.substr(0, 40);
    }
    stop = true;
    running.join();
    // It wrote nothing: the store is as it was.
    CentreStore store;
    ASSERT_TRUE(store.Open(path, true));
    std::vector<CentreStore::Row> rows;
    ASSERT_TRUE(store.Registrations(rows, true));
    EXPECT_EQ(1u, rows.size());
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
