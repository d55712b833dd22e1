#pragma once
// Which print server this test process talks to, for as long as the object
// lives: a server the test started, or none at all (a socket nobody listens
// on), so that no test ever reaches a real printer.
#include <QByteArray>
#include <QString>

#ifdef TIVOMA_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace viewtest {

class PrintServerChoice {
public:
    explicit PrintServerChoice(const QString& server) : m_previous(qgetenv("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", server.toLocal8Bit());
#ifdef TIVOMA_HAVE_CUPS
        cupsSetServer(server.toLocal8Bit().constData());
#endif
    }
    ~PrintServerChoice()
    {
        qputenv("CUPS_SERVER", m_previous);
#ifdef TIVOMA_HAVE_CUPS
        cupsSetServer(m_previous.isEmpty() ? nullptr : m_previous.constData());
#endif
    }
    PrintServerChoice(const PrintServerChoice&) = delete;
    PrintServerChoice& operator=(const PrintServerChoice&) = delete;

private:
    QByteArray m_previous;
};

} // namespace viewtest
