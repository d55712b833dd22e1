#pragma once
// Which print server this test process talks to, for as long as the object
// lives: a server the test started, or none at all (a socket nobody listens
// on), so that no test ever reaches a real printer.
#include <QByteArray>
#include <QString>

#include <cups/cups.h>

namespace test {

class PrintServerChoice {
public:
    explicit PrintServerChoice(const QString& server) : m_previous(qgetenv("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", server.toLocal8Bit());
        cupsSetServer(server.toLocal8Bit().constData());
    }
    ~PrintServerChoice()
    {
        qputenv("CUPS_SERVER", m_previous);
        cupsSetServer(m_previous.isEmpty() ? nullptr : m_previous.constData());
    }
    PrintServerChoice(const PrintServerChoice&) = delete;
    PrintServerChoice& operator=(const PrintServerChoice&) = delete;

private:
    QByteArray m_previous;
};

} // namespace test
