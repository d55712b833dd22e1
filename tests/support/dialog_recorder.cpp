#include "dialog_recorder.h"

#include <QFileInfo>

namespace test {

void DialogRecorder::messageBox(const QString& title, const QString& text)
{
    messages.push_back({title, text});
}

pf::Answer DialogRecorder::askYesNo(const QString& title, const QString& text)
{
    questions.push_back({title, text});
    if (questionAnswers.empty())
        return pf::Answer::No;
    const pf::Answer a = questionAnswers.front();
    questionAnswers.pop_front();
    return a;
}

int DialogRecorder::answer(bool save, const QString& title, QString& path, QString& file,
                           const QString& extension, const QString& filter)
{
    fileRequests.push_back({save, title, extension, filter});
    if (fileAnswers.empty())
        return 0;
    const FileAnswer a = fileAnswers.front();
    fileAnswers.pop_front();
    if (a.result == 1) {
        path = a.path;
        file = QFileInfo(a.path).fileName();
    }
    return a.result;
}

int DialogRecorder::getFileOpenName(const QString& title, QString& path, QString& file,
                                    const QString& extension, const QString& filter)
{
    return answer(false, title, path, file, extension, filter);
}

int DialogRecorder::getFileSaveName(const QString& title, QString& path, QString& file,
                                    const QString& extension, const QString& filter)
{
    return answer(true, title, path, file, extension, filter);
}

int DialogRecorder::printSetup()
{
    ++printSetupCalls;
    if (printSetupAnswers.empty())
        return printSetupDefault;
    const int a = printSetupAnswers.front();
    printSetupAnswers.pop_front();
    return a;
}

QStringList DialogRecorder::titles() const
{
    QStringList list;
    for (const auto& m : messages)
        list << m.title;
    return list;
}

void DialogRecorder::clear()
{
    messages.clear();
    questions.clear();
    fileRequests.clear();
    printSetupCalls = 0;
}

} // namespace test
