#include "model_support.h"

#include <QDirIterator>
#include <QTemporaryDir>

using namespace pf::report;

namespace {

// Every layout the demo shop ships, and every fixture layout, loads and saves
// back to the same layout.
TEST(ShippedLayouts, LoadAndRoundTrip)
{
    QStringList files;
    for (const QString& root : {QStringLiteral(TIVOMA_SOURCE_DIR "/demo/psr"), QStringLiteral(TIVOMA_FIXTURES_DIR)}) {
        QDirIterator it(root, {"*.psr", "*.json"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
    }
    QTemporaryDir dir;
    int loaded = 0;
    for (const QString& path : files) {
        if (path.contains("/broken") || path.contains("/hostile")) continue; // kept broken on purpose
        QString error;
        const auto layout = loadLayoutFile(path, &error);
        EXPECT_TRUE(layout) << error.toStdString();
        if (!layout) continue;
        ++loaded;
        const QString copy = dir.filePath("copy.psr");
        ASSERT_TRUE(saveLayoutFile(*layout, copy, &error)) << error.toStdString();
        const auto again = loadLayoutFile(copy, &error);
        ASSERT_TRUE(again) << error.toStdString();
        EXPECT_TRUE(*again == *layout) << path.toStdString();
    }
    EXPECT_GT(loaded, 2);
}

} // namespace
