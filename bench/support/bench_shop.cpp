#include "support/bench_shop.h"

#include "platform/runtime/events.h"
#include "platform/runtime/runtime_internal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <stdlib.h>

namespace bench {

QString sourceFile(const QString& relative)
{
    for (const QString& start : {QCoreApplication::applicationDirPath(), QDir::currentPath()}) {
        for (QDir dir(start);;) {
            if (QFile::exists(dir.filePath(relative)))
                return dir.filePath(relative);
            if (!dir.cdUp())
                break;
        }
    }
    return {};
}

QString demoFolder()
{
    const QString layout = sourceFile(QStringLiteral("demo/psr/d102.psr"));
    return layout.isEmpty() ? QString() : QFileInfo(layout).path() + u'/';
}

namespace {

// What a shop sells, each kind with its size, unit, category and base price in fen.
struct Kind {
    const char16_t* name;
    const char16_t* size;
    const char16_t* unit;
    const char16_t* category;
    int fen;
};
constexpr Kind kKinds[] = {
    {u"饮用天然水", u"550ml", u"瓶", u"饮料", 200},     {u"冰红茶", u"500ml", u"瓶", u"饮料", 300},
    {u"纯牛奶", u"250ml", u"盒", u"乳品", 350},         {u"红烧牛肉面", u"120g", u"袋", u"方便食品", 450},
    {u"八宝粥", u"360g", u"罐", u"方便食品", 550},      {u"苏打饼干", u"400g", u"包", u"饼干糕点", 1280},
    {u"原味薯片", u"75g", u"袋", u"休闲食品", 690},     {u"洗洁精", u"1.5kg", u"瓶", u"日用品", 1590},
    {u"抽纸", u"3层130抽", u"提", u"日用品", 2390},     {u"东北大米", u"5kg", u"袋", u"粮油", 3990},
    {u"花生油", u"1.8L", u"桶", u"粮油", 4580},         {u"牙膏", u"120g", u"支", u"日用品", 1250},
};
constexpr const char16_t* kBrands[] = {u"山泉", u"田园", u"金穗", u"鲜谷", u"丰禾", u"清风", u"家乐", u"福满"};
constexpr const char16_t* kOrigins[] = {u"浙江杭州", u"上海", u"天津", u"广东广州", u"四川成都", u"山东青岛", u"江苏南京"};
constexpr const char16_t* kGrades[] = {u"合格品", u"一级", u"优等品"};
constexpr const char16_t* kOfficers[] = {u"李明", u"张丽", u"王芳", u"陈刚", u"刘洋"};

template <class T, size_t N>
const T& pick(const T (&list)[N], qint64 i)
{
    return list[size_t(i) % N];
}

QString text(const char16_t* s) { return QString::fromUtf16(s); }

int ean13CheckDigit(const QString& twelve)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += twelve.at(i).digitValue() * (i % 2 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

} // namespace

const QStringList& catalogueColumns()
{
    static const QStringList columns = {"id", "s1", "s2", "s3", "s4", "s5", "s6", "s7",
                                        "s8", "s9", "s10", "s11", "s12", "s13", "s14"};
    return columns;
}

QVariantList catalogueProduct(qint64 id)
{
    const Kind& kind = pick(kKinds, id);
    const int price = kind.fen + int(id * 7 % 40) * 10; // in fen
    const int member = price - std::max(10, price / 100 * 10);
    const auto yuan = [](int fen) { return QVariant(fen / 100.0); };
    return {id,
            QStringLiteral("%1%2 %3").arg(text(pick(kBrands, id / 12)), text(kind.name)).arg(id),
            text(kind.size),
            text(kind.unit),
            text(pick(kOrigins, id)),
            text(pick(kGrades, id)),
            yuan(price),
            yuan(member),
            productBarcode(id),
            yuan(price + 50 * int(id % 4)),
            yuan(member - 10),
            text(pick(kOfficers, id)),
            QStringLiteral("A%1").arg(id, 6, 10, QLatin1Char('0')),
            text(kind.category),
            QVariant()};
}

QString productBarcode(qint64 id)
{
    const QString twelve = QStringLiteral("69%1").arg(id, 10, 10, QLatin1Char('0'));
    return twelve + QString::number(ean13CheckDigit(twelve));
}

qint64 productOfBarcode(const QString& code)
{
    bool ok = false;
    const qint64 id = code.mid(2, 10).toLongLong(&ok);
    return ok && id > 0 && productBarcode(id) == code ? id : 0;
}

QString catalogueText(int count)
{
    QString rows;
    rows.reserve(count * 120);
    for (int id = 1; id <= count; ++id) {
        const QVariantList values = catalogueProduct(id);
        for (int c = 0; c < values.size(); ++c) {
            const QVariant& v = values[c];
            if (c) rows += u'\t';
            if (v.typeId() == QMetaType::Double) rows += QString::number(v.toDouble(), 'f', 2);
            else rows += v.toString();
        }
        rows += u'\n';
    }
    return rows;
}

// A shop folder with the demo layouts and products 1 to `products` of the catalogue.
bool makeShop(const QString& folder, int products)
{
    QDir().mkpath(folder + "/psr");
    const QDir demo(demoFolder());
    for (const QString& file : demo.entryList(QDir::Files))
        QFile::copy(demo.filePath(file), folder + "/psr/" + file);

    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-shop");
        db.setDatabaseName(folder + "/Welkrona.mdb");
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec("CREATE TABLE ba001 (id INTEGER PRIMARY KEY, s1 TEXT, s2 TEXT, s3 TEXT, s4 TEXT, "
                        "s5 TEXT, s6 NUMERIC, s7 NUMERIC, s8 TEXT, s9 NUMERIC, s10 NUMERIC, s11 TEXT, "
                        "s12 TEXT, s13 TEXT, s14 TEXT)");
            db.transaction();
            q.prepare("INSERT INTO ba001 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (int id = 1; ok && id <= products; ++id) {
                for (const QVariant& value : catalogueProduct(id)) q.addBindValue(value);
                ok = q.exec();
            }
            ok = db.commit() && ok;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-shop");
    return ok;
}

std::unique_ptr<QTemporaryDir> prepareProgramRun()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto runtimeDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tivoma-bench-run-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("TIVOMA_RUNTIME_DIR") && runtimeDir->isValid())
        qputenv("TIVOMA_RUNTIME_DIR", runtimeDir->path().toUtf8());
    return runtimeDir;
}

// Let everything posted run, as the event loop would between the user's clicks.
void settle()
{
    for (int round = 0; round < 1000 && pf::pendingPosts() > 0; ++round)
        pf::yield();
    pf::yield();
    pf::runtime::flushClosedWindows();
}

QString loadLine()
{
    double load[1] = {0};
    if (getloadavg(load, 1) != 1) return QStringLiteral("load average unknown");
    return QStringLiteral("load average %1 (quiet is below 1)").arg(load[0], 0, 'f', 2);
}

double timeProcess(const QString& program, const QStringList& arguments, QByteArray* printed)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (printed) *printed = process.readAllStandardOutput();
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0) return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace bench
