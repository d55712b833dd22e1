#pragma once
// The print layer's connections to the print server, each with a time limit:
// a server that stops answering (hung, stopped, gone from the network) costs
// a request at most printServer().timeLimitMs, never a thread that waits for
// ever. The library's own default connection waits without a limit, so no
// request of the layer goes through it.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <cerrno>
#include <cups/cups.h>

namespace pf::print {

// How long a request to the print server may take, from connecting to the
// last byte of its answer. Tests shorten it.
struct PrintServerSettings {
    int timeLimitMs = 30000;
};
PrintServerSettings& printServer();

// Which print server to ask. The library keeps the choice per thread, so a
// question asked on another thread takes the address of the thread that asks.
struct ServerAddress {
    QByteArray host;   // a name, an address or a local socket's path
    int port = 0;
    http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;
    bool operator==(const ServerAddress&) const = default;
};
ServerAddress serverOfThisThread();

// One connection, opened at the first request. Each request's clock starts
// at startClock() (or when the connection is made); a request still without
// its answer when the limit is up ends as a time-out.
class ServerConnection {
public:
    explicit ServerConnection(ServerAddress address, int limitMs = printServer().timeLimitMs);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    const ServerAddress& address() const { return m_address; }
    void startClock();
    // The connection for the next request; null when the server cannot be
    // reached (then failure() says why).
    http_t* http();

    // Why the last request failed, in the shop's words: the connection's
    // trouble, else the server's answer `status` (the library's last status
    // on this thread when left out). `printer` names the printer asked about.
    QString failure(const QString& printer = {}) const;
    QString failure(ipp_status_t status, const QString& printer = {}) const;
    // The server did not answer in time (rather than refused).
    bool silent() const { return m_timedOut || m_connectError == ETIMEDOUT; }

private:
    static int goOn(http_t* http, void* self);
    ServerAddress m_address;
    int m_limitMs;
    http_t* m_http = nullptr;
    bool m_tried = false;
    bool m_timedOut = false;
    int m_connectError = 0;
    QElapsedTimer m_clock;
};

} // namespace pf::print
