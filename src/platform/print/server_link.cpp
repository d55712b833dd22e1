#include "platform/print/server_link.h"

#include "platform/print/server_failure.h"

#include <algorithm>

namespace pf::print {

namespace {

// The library waits for the server in steps of this much and asks after
// each whether to go on: a tenth of the limit, so that it gives up in time.
int stepMs(int limitMs) { return std::clamp(limitMs / 10, 50, 1000); }

// Nobody is at a terminal to type a password: a server that wants one
// refuses the request instead of the library asking on the terminal.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

} // namespace

PrintServerSettings& printServer()
{
    static PrintServerSettings settings;
    return settings;
}

ServerAddress serverOfThisThread() { return {QByteArray(cupsServer()), ippPort(), cupsEncryption()}; }

ServerConnection::ServerConnection(ServerAddress address, int limitMs) : m_address(std::move(address)), m_limitMs(limitMs)
{
    m_clock.start();
}

ServerConnection::~ServerConnection()
{
    if (m_http) httpClose(m_http);
}

void ServerConnection::startClock()
{
    m_clock.restart();
    m_timedOut = false;
}

int ServerConnection::goOn(http_t*, void* self)
{
    auto* connection = static_cast<ServerConnection*>(self);
    const int limit = connection->m_limitMs;
    // One more step must still end within the limit (the library may wait a
    // step more before it hears that it is to give up).
    if (connection->m_clock.elapsed() + 2 * stepMs(limit) < limit) return 1;
    connection->m_timedOut = true;
    return 0;
}

http_t* ServerConnection::http()
{
    if (m_http) return m_http; // one that broke off is connected again by the next request
    m_tried = true;
    cupsSetPasswordCB2(noPassword, nullptr);
    const int limit = m_limitMs;
    // Made without connecting, so that the limits hold from the first byte on.
    m_http = httpConnect2(m_address.host.constData(), m_address.port, nullptr, AF_UNSPEC, m_address.encryption, 1, 0,
                          nullptr);
    if (!m_http) {
        m_connectError = EHOSTUNREACH; // the server's name cannot be looked up
        return nullptr;
    }
    httpSetTimeout(m_http, stepMs(limit) / 1000.0, &ServerConnection::goOn, this);
    const int left = int(std::max<qint64>(limit - m_clock.elapsed(), 1));
    if (httpReconnect2(m_http, left, nullptr) != 0) {
        m_connectError = httpError(m_http);
        httpClose(m_http);
        m_http = nullptr;
    }
    return m_http;
}

QString ServerConnection::failure(const QString& printer) const { return failure(cupsLastError(), printer); }

QString ServerConnection::failure(ipp_status_t status, const QString& printer) const
{
    if (m_timedOut) return noAnswer();
    if (!m_http) return connectionFailure(m_connectError);
    // The library's own statuses for an exchange that broke off.
    const int broken = httpError(m_http);
    if ((status == IPP_STATUS_ERROR_INTERNAL || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) && broken != 0)
        return connectionFailure(broken);
    return requestFailure(status, printer);
}

} // namespace pf::print
