/*
 * Checks that layout files survive a save and load unchanged, that saving replaces an existing
 * file without leftovers, and that bad input is refused with an error naming the file. The round
 * trip is only as strong as its fixture, so a separate test first proves that the fixture differs
 * from the defaults everywhere. The hostile cases are written to disk and go through
 * loadLayoutFile like real files, while the minimal layout is parsed straight from memory.
 */
#include "model_support.h"
#include "platform/report/layout/attributes.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace pf::report;
using model_test::fixtureLayout;
using model_test::loadFixture;

namespace {

TEST(LayoutFile, FixtureSetsEveryAttributeAwayFromItsDefault)
{
    // Guards the round-trip test below: an attribute left at its default
    // would round-trip even if the file never wrote it.
    const Layout layout = loadFixture("every_attribute.json");
    const Layout defaults;
    // The names come from the attribute list itself, so an attribute added there fails this test
    // until the fixture gives it a value other than its default.
    for (const QString& name : reportAttributeNames())
        EXPECT_NE(getReportAttribute(layout, name), getReportAttribute(defaults, name)) << name.toStdString();
    // Without this count the loop below would pass on an empty object list.
    ASSERT_EQ(layout.objects.size(), 6u);
    for (const auto& object : layout.objects) {
        LayoutObject fresh;
        // The kind has to be set before comparing, since it decides which attributes the object
        // has.
        fresh.kind = object.kind;
        for (const QString& name : objectAttributeNames(object.kind))
            EXPECT_NE(objectAttributeJson(object, name), objectAttributeJson(fresh, name))
                << object.name.toStdString() << "." << name.toStdString();
    }
}

TEST(LayoutFile, SavedLayoutLoadsBackIdentically)
{
    const Layout original = loadFixture("every_attribute.json");
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.psr");
    QString error;
    ASSERT_TRUE(saveLayoutFile(original, path, &error)) << error.toStdString();
    const auto again = loadLayoutFile(path, &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_TRUE(*again == original);
    // Comparing the written form as well catches a stored value that operator== might not look at.
    EXPECT_EQ(serializeLayout(*again), serializeLayout(original));
    // Order of objects is layout order.
    EXPECT_EQ(again->objects[3].name, QStringLiteral("l_1"));
}

TEST(LayoutFile, SaveReplacesAtomicallyAndRefusesFolders)
{
    QTemporaryDir dir;
    const Layout layout = loadFixture("catalogue.json");
    QString error;
    // A folder as the target must fail and be named in the error; a missing parent folder below
    // must fail too rather than be created.
    EXPECT_FALSE(saveLayoutFile(layout, dir.path(), &error));
    EXPECT_TRUE(error.contains(dir.path()));
    EXPECT_FALSE(saveLayoutFile(layout, dir.filePath("missing/x.psr"), &error));
    const QString path = dir.filePath("x.psr");
    // The old content is no valid layout, so the load further down succeeds only if the save
    // really replaced it.
    ASSERT_TRUE(model_test::writeFile(path, "old"));
    ASSERT_TRUE(saveLayoutFile(layout, path, &error));
    EXPECT_TRUE(loadLayoutFile(path, &error).has_value());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left
}

// The body is one or more top-level members without outer braces or a leading comma, because the
// prefix already ends in one. It must not be empty, or that comma would leave invalid JSON.
QByteArray withBody(const QByteArray& body)
{
    return R"j({"format":"tivoma-layout","version":1,)j" + body + "}";
}

struct HostileCase {
    const char* what;
    QByteArray bytes;
    // Matched as a substring, so a case can name just the key or the phrase that matters.
    const char* reason; // part of the error text
};

TEST(LayoutFile, HostileInputGivesAClearErrorNamingTheFile)
{
    // 100,000 brackets that are never closed: the parser has to give up with an error instead of
    // exhausting the stack.
    QByteArray deep(100000, '[');
    QByteArray manyObjects = R"j({"format":"tivoma-layout","version":1,"objects":[)j";
    // One object more than the limit. The objects are empty, without type or name, so the count
    // has to be reported rather than the first object's missing fields.
    for (int i = 0; i < LayoutLimits::kMaxObjects + 1; ++i) manyObjects += (i ? "," : "") + QByteArray("{}");
    manyObjects += "]}";
    const QByteArray longText = withBody(R"j("objects":[{"type":"text","name":"t","text":")j" +
                                         QByteArray(LayoutLimits::kMaxTextChars + 1, 'a') + "\"}]");
    // The truncated case keeps 60 bytes: 38 of the header and 22 of the body, which cuts inside
    // the value "text". Names clash regardless of letter case, as "a" and "A" show for objects and
    // for columns. Objects are numbered from 1 in messages, so the only entry of a list is "object
    // 1".
    const std::vector<HostileCase> cases = {
        {"empty", "", "文件是空的"},
        {"truncated", withBody(R"j("objects":[{"type":"text","name":"t_1","x":1)j").left(60), "不是格式文件"},
        {"not json", "PSR\x01\x02binary", "不是格式文件"},
        {"array at top", "[1,2]", "不是格式文件"},
        {"other format", R"j({"format":"psr","version":1})j", "format"},
        {"future version", R"j({"format":"tivoma-layout","version":2})j", "版本 2"},
        {"no version", R"j({"format":"tivoma-layout"})j", "version"},
        {"unknown section", withBody(R"j("rows":[])j"), "unknown key \"rows\""},
        {"objects not a list", withBody(R"j("objects":{})j"), "\"objects\" must be a list"},
        {"object not an object", withBody(R"j("objects":[3])j"), "object 1"},
        {"unknown type", withBody(R"j("objects":[{"type":"ole","name":"o"}])j"), "unknown type"},
        {"missing name", withBody(R"j("objects":[{"type":"text"}])j"), "\"name\" is missing"},
        {"duplicate name", withBody(R"j("objects":[{"type":"text","name":"a"},{"type":"line","name":"A"}])j"), "duplicate"},
        {"dotted name", withBody(R"j("objects":[{"type":"text","name":"a.b"}])j"), "bad name"},
        {"wrong attribute type", withBody(R"j("objects":[{"type":"text","name":"t","x":"10"}])j"), "wrong type"},
        {"bool as number", withBody(R"j("objects":[{"type":"text","name":"t","visible":1}])j"), "wrong type"},
        {"attribute of another kind", withBody(R"j("objects":[{"type":"text","name":"t","x2":5}])j"), "unknown attribute \"x2\""},
        {"absurd geometry", withBody(R"j("objects":[{"type":"text","name":"t","width":1e300}])j"), "out of range"},
        {"fraction", withBody(R"j("objects":[{"type":"text","name":"t","font.weight":400.5}])j"), "wrong type"},
        {"weight out of range", withBody(R"j("objects":[{"type":"text","name":"t","font.weight":5000}])j"), "bad value"},
        {"bad band", withBody(R"j("objects":[{"type":"text","name":"t","band":"middle"}])j"), "bad value"},
        {"bad column type", withBody(R"j("table":{"columns":[{"name":"a","type":"blob(3)"}]})j"), "bad type"},
        {"duplicate column", withBody(R"j("table":{"columns":[{"name":"a","type":"long"},{"name":"A","type":"long"}]})j"), "duplicate"},
        {"bad argument type", withBody(R"j("table":{"arguments":[{"name":"a","type":"date"}]})j"), "bad type"},
        {"bad update where", withBody(R"j("table":{"update.where":7})j"), "update.where"},
        {"bad codetable", withBody(R"j("objects":[{"type":"column","name":"c","edit.codetable":[["only one"]]}])j"), "entries"},
        {"deep nesting", deep, "不是格式文件"},
        {"huge object count", manyObjects, "too many objects"},
        {"huge text", longText, "too long"},
        {"huge whole number", withBody(R"j("datawindow":{"color":1e300})j"), "out of range"},
        {"report attribute unknown", withBody(R"j("datawindow":{"processing":1})j"), "unknown report attribute"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        // All cases share one path; opening it for writing truncates it, so a shorter case keeps
        // no bytes of a longer one before it.
        const QString path = dir.filePath(QStringLiteral("case.psr"));
        ASSERT_TRUE(model_test::writeFile(path, c.bytes));
        QString error;
        const auto layout = loadLayoutFile(path, &error);
        EXPECT_FALSE(layout.has_value()) << c.what;
        EXPECT_TRUE(error.startsWith(path)) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.what << ": " << error.toStdString();
    }
}

TEST(LayoutFile, MissingFileAndFolderAreClearErrors)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(loadLayoutFile(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("文件夹")));
    EXPECT_FALSE(loadLayoutFile(dir.filePath("none.psr"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("找不到文件")));
    // For an empty path only the refusal is checked, not the wording.
    EXPECT_FALSE(loadLayoutFile(QString(), &error));
}

TEST(LayoutFile, MinimalFileTakesDefaults)
{
    // The error pointer may be null, as here, when the caller does not want the text.
    const auto layout = parseLayout(R"j({"format":"tivoma-layout","version":1})j", "mem", nullptr);
    ASSERT_TRUE(layout);
    EXPECT_TRUE(*layout == Layout());
}

} // namespace
