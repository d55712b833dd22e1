#pragma once
// Runtime bookkeeping shared by windows, events and the application; not for
// the program's windows.
#include <QString>
#include <memory>

class QFileDialog;
class QMessageBox;

namespace pf {
class Window;
}

namespace pf::runtime {

// Destroy closed windows once no handler is running (posted; a no-op while one is).
void scheduleFlush();
// Destroy closed windows now if no handler is running.
void flushClosedWindows();
void queueDestroy(Window* window);

void registerOpen(Window* window);
void unregisterOpen(Window* window);

// Called when the last window has closed: ends the event loop.
void lastWindowClosed();

// Map a filter as the program writes it ("Text (*.txt),*.txt,All,*.*") to Qt's.
QString qtFilter(const QString& filter);
// The file dialog the runtime shows (Qt's own, not the desktop's).
std::unique_ptr<QFileDialog> makeFileDialog(const QString& title, const QString& path,
                                            const QString& extension, const QString& filter, bool save);
// The yes/no question box the runtime shows: 是 and 否, 否 the default and the answer to Escape.
std::unique_ptr<QMessageBox> makeQuestionBox(const QString& title, const QString& text);
// Whether dialogs are written to stderr and answered at once (TIVOMA_DIALOGS_TO_STDERR
// set to anything but empty or 0): for runs with nobody at the screen.
bool dialogsGoToStderr();

} // namespace pf::runtime
