// Layout lookup: the path is the current directory + "/psr/" + the settings value.
#include "support/shop_fixture.h"

#include "frame/frame.h"

#include <QDir>
#include <QFile>

using namespace test;

namespace {
class LayoutLookupTest : public ShopFixture {};
} // namespace

TEST_F(LayoutLookupTest, PathFollowsTheSettingsFile)
{
    struct Case {
        const char* name;
        std::optional<QString> ini; // null: no settings file at all
        QString key;
        QString expectedTail;       // after <current directory>/psr/
    };
    // Each kind of miss gives an empty tail, so the result is the psr folder itself with its
    // closing slash, not an empty string. Callers that load or save by this path therefore meet a
    // folder. A backslash in a value comes out as a slash.
    const std::vector<Case> cases = {
        {"demo value", QStringLiteral("[report]\r\nd102=d102.psr\r\n"), "d102", "d102.psr"},
        {"section and key ignore case", QStringLiteral("[Report]\nD102 = big.psr\n"), "d102", "big.psr"},
        {"missing key", QStringLiteral("[report]\nd103=d103.psr\n"), "d102", ""},
        {"empty value", QStringLiteral("[report]\nd102=\n"), "d102", ""},
        {"missing section", QStringLiteral("[layouts]\nd102=d102.psr\n"), "d102", ""},
        {"key in another section only", QStringLiteral("[other]\nd102=x.psr\n[report]\n"), "d102", ""},
        {"commented out", QStringLiteral("[report]\n;d102=old.psr\n"), "d102", ""},
        {"sub-folder value", QStringLiteral("[report]\nd107=labels\\one.psr\n"), "d107", "labels/one.psr"},
        {"no settings file", std::nullopt, "d102", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file left by the previous case, so that the case without settings really has
        // none.
        QFile::remove(shopPath("psr/report.ini"));
        if (c.ini)
            writeReportIni(*c.ini);
        EXPECT_EQ(frame::layoutLookup(c.key), shopPath("psr/") + c.expectedTail);
    }
}

TEST_F(LayoutLookupTest, SettingsFileInGb18030IsRead)
{
    QFile file(shopPath("psr/report.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes are spelled out instead of made with encodeGb18030, so a mistake in that function
    // could not hide one in reading.
    file.write("[report]\r\nd102=\xB4\xF3\xB1\xEA.psr\r\n"); // 大标.psr in GB18030
    file.close();
    EXPECT_EQ(frame::layoutLookup("d102"), shopPath("psr/大标.psr"));
}

TEST_F(LayoutLookupTest, ChangedCurrentDirectoryIsReadAfresh)
{
    const QString other = shopPath("branch");
    QDir().mkpath(other + "/psr");
    QFile ini(other + "/psr/report.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[report]\nd102=branch102.psr\n");
    // Closing flushes the text to disk before the lookup opens the file by its path.
    ini.close();

    // This lookup comes before the change of directory on purpose: a path or value remembered from
    // it would show up in the second result.
    EXPECT_EQ(frame::layoutLookup("d102"), shopPath("psr/d102.psr"));
    ASSERT_TRUE(QDir::setCurrent(other));
    EXPECT_EQ(frame::layoutLookup("d102"), other + "/psr/branch102.psr");
}
