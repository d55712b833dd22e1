#pragma once
// The application: owns the Qt application object and the event loop. The
// program ends when its last window closes.
#include <QString>

class QPrinter;

namespace pf {

class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    // Run the event loop until no window is open; returns at once when none is.
    int exec();
    // End the program at once (start-up's early ends).
    void halt();
    static Application* instance();
    // True once the last window has closed or halt() ran: the program is over.
    bool ended() const { return m_ended; }
    // Tests run many programs in one process: start the next one.
    void resetEnded() { m_ended = false; }
    void markEnded();

private:
    bool m_ended = false;
};

// The one application-wide printer; the printer-setup dialog changes it for
// every later print. Tests and CI point it at a PDF file.
QPrinter& printer();
// When set, every print goes to this PDF file (a setting of the layer; also
// taken from the environment variable TIVOMA_PRINT_PDF at start).
void setPrintToPdf(const QString& path);
QString printToPdf();

} // namespace pf
