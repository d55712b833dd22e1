#include "pdf_reader.h"

#include <QFile>
#include <QProcess>

namespace test {

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    // Fonts may map ideographs to look-alike radicals (⼭ for 山); NFKC folds them back.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

QImage pdfFirstPage(const QString& pdf, int dpi, const QString& pngPrefix)
{
    const QString png = pngPrefix + QStringLiteral(".png");
    QFile::remove(png);   // never read back an earlier page
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
             pdf, pngPrefix});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QImage(png);
}

QString scanBarcodes(const QString& png, bool raw)
{
    QStringList arguments{QStringLiteral("-q")};
    if (raw)
        arguments << QStringLiteral("--raw");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), arguments << png);
    if (!zbar.waitForFinished(30000))
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace test
