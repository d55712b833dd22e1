#include "platform/office/workbook.h"

#include "platform/office/reader_process.h"
#include "platform/office/sheet_answer.h"
#include "platform/office/xls_reader/compound_file.h"

#include <QFileInfo>

namespace pf::office {

namespace {
using sheet_protocol::SheetRefusal;

const QString kReaderName = QStringLiteral("tivoma-xls-reader");
// More than the largest sheet's texts; an answer beyond it is no sheet's.
constexpr qsizetype kAnswerLimit = qsizetype(1) << 30;

// Beside the program, else in the build folder (the tests' and benchmarks'
// programs live in its subfolders).
QString readerProgram()
{
    if (!workbookReader().program.isEmpty()) return workbookReader().program;
    const QString beside = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + u'/' + kReaderName;
    if (QFileInfo(beside).isExecutable()) return beside;
#ifdef TIVOMA_XLS_READER_DIR
    return QStringLiteral(TIVOMA_XLS_READER_DIR "/") + kReaderName;
#else
    return beside;
#endif
}

QString refusalText(SheetRefusal refusal)
{
    switch (refusal) {
    case SheetRefusal::CannotOpen: return QStringLiteral("无法读取文件。");
    case SheetRefusal::NotAWorkbook: return QStringLiteral("文件中没有 Excel 工作簿。");
    case SheetRefusal::Protected: return QStringLiteral("工作簿有密码保护。");
    case SheetRefusal::NoWorksheet: return QStringLiteral("工作簿中没有工作表。");
    case SheetRefusal::Damaged: break;
    }
    return QStringLiteral("工作簿已损坏，读不出来。");
}
} // namespace

FileStart fileStart(QByteArrayView head)
{
    if (xls::isCompoundDocument(xls::Bytes(reinterpret_cast<const uint8_t*>(head.data()), size_t(head.size()))))
        return FileStart::CompoundDocument;
    // A zip file's first entry; OpenDocument files name their kind in the first, "mimetype".
    constexpr QByteArrayView kZip("PK\x03\x04", 4);
    constexpr qsizetype kFirstName = 30;
    if (!head.startsWith(kZip)) return FileStart::Other;
    return head.sliced(qMin(kFirstName, head.size())).startsWith("mimetype") ? FileStart::Other : FileStart::OfficeOpenXml;
}

WorkbookReader& workbookReader()
{
    static WorkbookReader reader;
    return reader;
}

std::unique_ptr<RowSource> openWorkbook(const QString& path, QString* why)
{
    const QString program = readerProgram();
    ReaderRun run = runReader(program, QFileInfo(path).absoluteFilePath(), workbookReader().timeLimitMs, kAnswerLimit);
    std::optional<SheetAnswer> answer;
    switch (run.outcome) {
    case ReaderRun::Outcome::Answered: answer = checkSheetAnswer(std::move(run.answer)); break;
    case ReaderRun::Outcome::NotStarted:
        *why = QStringLiteral("读取工作簿的程序 %1 无法启动。").arg(program);
        return nullptr;
    case ReaderRun::Outcome::TooLarge:
        *why = QStringLiteral("工作簿太大，表格容纳不下。");
        return nullptr;
    case ReaderRun::Outcome::Failed:
    case ReaderRun::Outcome::TimedOut: break;
    }
    if (!answer || answer->refusal) {
        *why = refusalText(answer ? *answer->refusal : SheetRefusal::Damaged);
        return nullptr;
    }
    return std::make_unique<SheetAnswerRows>(std::move(*answer));
}

} // namespace pf::office
