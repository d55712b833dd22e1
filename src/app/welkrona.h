#pragma once
// The application object: its create makes the globals, its open runs the
// single-instance test, connects the database and opens the main window.
#include <QString>

class Welkrona {
public:
    void create();                           // globals, in order
    void open(const QString& commandline);   // the start-up sequence
    void destroy();
    // False when open ended the program early (second instance, failed connect).
    bool started() const { return m_started; }
private:
    bool m_started = false;
};

// The complete title of the main window, support line included; the
// single-instance test searches for exactly this title.
QString mainWindowTitle();
