#pragma once
// Every dialog the program shows goes through this one interface, so that tests
// can put a recorder in its place that answers as scripted and never blocks.
#include <QString>
#include <memory>

namespace pf {

// The answer to a yes/no question.
enum class Answer { Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Information icon, one OK button; the result is not used.
    virtual void messageBox(const QString& title, const QString& text) = 0;
    // A question with the buttons 是 and 否; 否 is the default button and the
    // answer to Escape or closing the box, so that nothing happens by accident.
    virtual Answer askYesNo(const QString& title, const QString& text) = 0;
    // 1 when the user chose a file (path = full path, file = name), 0 on cancel, -1 on error.
    virtual int getFileOpenName(const QString& title, QString& path, QString& file,
                                const QString& extension, const QString& filter) = 0;
    virtual int getFileSaveName(const QString& title, QString& path, QString& file,
                                const QString& extension, const QString& filter) = 0;
    // The printer setup ("打印设置": printer, paper, orientation) of the
    // application's one printer; 1 on OK, -1 on cancel.
    virtual int printSetup() = 0;
};

Dialogs& dialogs();
// Replace the dialogs (tests); returns the previous implementation.
std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> replacement);

inline void messageBox(const QString& title, const QString& text) { dialogs().messageBox(title, text); }
inline Answer askYesNo(const QString& title, const QString& text) { return dialogs().askYesNo(title, text); }

} // namespace pf
