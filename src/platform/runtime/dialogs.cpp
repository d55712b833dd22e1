#include "platform/runtime/dialogs.h"

#include "platform/runtime/application.h"
#include "platform/print/printer_setup_dialog.h"
#include "platform/runtime/runtime_internal.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QPrinter>
#include <QStringList>
#include <cstdio>

namespace pf {

namespace {

// The real dialogs of the desktop.
class QtDialogs : public Dialogs {
public:
    void messageBox(const QString& title, const QString& text) override
    {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }

    Answer askYesNo(const QString& title, const QString& text) override
    {
        const auto box = runtime::makeQuestionBox(title, text);
        return box->exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }

    int getFileOpenName(const QString& title, QString& path, QString& file, const QString& extension,
                        const QString& filter) override
    {
        return ask(title, path, file, extension, filter, QFileDialog::AcceptOpen);
    }

    int getFileSaveName(const QString& title, QString& path, QString& file, const QString& extension,
                        const QString& filter) override
    {
        return ask(title, path, file, extension, filter, QFileDialog::AcceptSave);
    }

    int printSetup() override
    {
        // The windows go on while the dialog asks the print server for its
        // printers: a second click on the paper setup meanwhile opens none.
        static bool open = false;
        if (open)
            return -1;
        const QScopedValueRollback opened(open, true);
        PrinterSetupDialog dialog(printer(), QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted ? 1 : -1;
    }

private:
    static int ask(const QString& title, QString& path, QString& file, const QString& extension,
                   const QString& filter, QFileDialog::AcceptMode mode)
    {
        const auto dialog = runtime::makeFileDialog(title, path, extension, filter,
                                                    mode == QFileDialog::AcceptSave);
        if (dialog->exec() != QDialog::Accepted)
            return 0;
        const QStringList chosen = dialog->selectedFiles();
        if (chosen.isEmpty())
            return 0;
        path = chosen.first();
        file = QFileInfo(path).fileName();
        return 1;
    }
};

} // namespace

namespace runtime {

std::unique_ptr<QFileDialog> makeFileDialog(const QString& title, const QString& path,
                                            const QString& extension, const QString& filter, bool save)
{
    auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow(), title);
    // Qt's own dialog: its filters match regardless of case (*.xls finds A.XLS).
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString qtf = qtFilter(filter);
    if (!qtf.isEmpty())
        dialog->setNameFilter(qtf);
    if (!extension.isEmpty())
        dialog->setDefaultSuffix(extension);
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        if (info.isDir())
            dialog->setDirectory(path);
        else
            dialog->selectFile(path);
    }
    return dialog;
}

std::unique_ptr<QMessageBox> makeQuestionBox(const QString& title, const QString& text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text,
                                             QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box->button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box->button(QMessageBox::No)->setText(QStringLiteral("否"));
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

bool dialogsGoToStderr()
{
    const QByteArray value = qgetenv("TIVOMA_DIALOGS_TO_STDERR");
    return !value.isEmpty() && value != "0";
}

} // namespace runtime

namespace {

// For runs without anyone at the screen (tests driving the real program):
// every dialog is written to stderr and answered at once.
class StderrDialogs : public Dialogs {
public:
    void messageBox(const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "messagebox\t%s\t%s\n", title.toUtf8().constData(),
                     text.toUtf8().constData());
        std::fflush(stderr);
    }
    // Nobody can answer: the default button, which does nothing.
    Answer askYesNo(const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "question\t%s\t%s\n", title.toUtf8().constData(), text.toUtf8().constData());
        std::fflush(stderr);
        return Answer::No;
    }
    int getFileOpenName(const QString& title, QString&, QString&, const QString&, const QString&) override
    {
        std::fprintf(stderr, "fileopen\t%s\n", title.toUtf8().constData());
        return 0;
    }
    int getFileSaveName(const QString& title, QString&, QString&, const QString&, const QString&) override
    {
        std::fprintf(stderr, "filesave\t%s\n", title.toUtf8().constData());
        return 0;
    }
    int printSetup() override
    {
        std::fprintf(stderr, "printsetup\n");
        return -1;
    }
};

std::unique_ptr<Dialogs>& current()
{
    static std::unique_ptr<Dialogs> dialogs;
    if (!dialogs) {
        if (runtime::dialogsGoToStderr())
            dialogs = std::make_unique<StderrDialogs>();
        else
            dialogs = std::make_unique<QtDialogs>();
    }
    return dialogs;
}

} // namespace

Dialogs& dialogs() { return *current(); }

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> replacement)
{
    auto& slot = current();
    std::unique_ptr<Dialogs> previous = std::move(slot);
    slot = std::move(replacement);
    return previous;
}

namespace runtime {

QString qtFilter(const QString& filter)
{
    // Pairs of description and pattern(s), separated by commas.
    const QStringList parts = filter.split(u',');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(u';', u' ');
        out << parts[i].trimmed() + QStringLiteral(" (") + patterns + u')';
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace runtime
} // namespace pf
