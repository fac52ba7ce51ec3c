#pragma once
#include <atomic>
#include <string>

// The read-only web page over the store, on 127.0.0.1 only: GET of "/"
// (every registration) and "/registration/N" (one, with all its fields);
// any other method is refused (405). Each request opens the store
// read-only, so the page shows what the latest collect stored and can
// change nothing.
class CentreServer {
public:
    explicit CentreServer(std::string storePath) : store_(std::move(storePath)) {}
    // Binds 127.0.0.1:port (0: a free port); false with the reason.
    bool Listen(unsigned short port, std::string* why);
    unsigned short Port() const { return port_; }
    // Answers requests until stop is set.
    void Run(const std::atomic<bool>& stop);

private:
    void Answer(int connection);
    std::string store_;
    int socket_ = -1;
    unsigned short port_ = 0;
    std::atomic<int> busy_{0};
};
