#pragma once
// Dialogs for tests: records every message box, answers file dialogs and the
// printer setup as scripted, and never blocks.
#include "platform/runtime/dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace test {

struct ShownMessage {
    QString title;
    QString text;
};

struct FileAnswer {
    int result = 0;   // 1 chosen, 0 cancelled, -1 error
    QString path;     // full path handed back
};

struct FileRequest {
    bool save = false;
    QString title;
    QString extension;
    QString filter;
};

class DialogRecorder : public pf::Dialogs {
public:
    void messageBox(const QString& title, const QString& text) override;
    pf::Answer askYesNo(const QString& title, const QString& text) override;
    int getFileOpenName(const QString& title, QString& path, QString& file, const QString& extension,
                        const QString& filter) override;
    int getFileSaveName(const QString& title, QString& path, QString& file, const QString& extension,
                        const QString& filter) override;
    int printSetup() override;

    // Scripting: answers are used in order; with none left a file dialog is cancelled (0)
    // and the printer setup answers printSetupDefault.
    void answerFile(int result, const QString& path = {}) { fileAnswers.push_back({result, path}); }
    void answerPrintSetup(int result) { printSetupAnswers.push_back(result); }
    // With none left a question gets the default button's answer, 否.
    void answerQuestion(pf::Answer a) { questionAnswers.push_back(a); }

    std::vector<ShownMessage> messages;
    std::vector<ShownMessage> questions;
    std::deque<pf::Answer> questionAnswers;
    std::vector<FileRequest> fileRequests;
    int printSetupCalls = 0;
    int printSetupDefault = 1;
    std::deque<FileAnswer> fileAnswers;
    std::deque<int> printSetupAnswers;

    QStringList titles() const;
    void clear();

private:
    int answer(bool save, const QString& title, QString& path, QString& file, const QString& extension,
               const QString& filter);
};

} // namespace test
