/*
 * Turns fixture names into paths under TIVOMA_FIXTURES_DIR, loads them through the real loader and
 * writes raw bytes for tests that need hand-made files.
 */
#pragma once
// Small helpers for the report model tests: fixture layouts and a scratch folder.
#include "platform/report/layout/layout.h"
#include "platform/report/layout/layout_file.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace model_test {

inline QString fixtureLayout(const char* name)
{
    return QStringLiteral(TIVOMA_FIXTURES_DIR "/layouts/") + QLatin1StringView(name);
}

inline pf::report::Layout loadFixture(const char* name)
{
    QString error;
    auto layout = pf::report::loadLayoutFile(fixtureLayout(name), &error);
    EXPECT_TRUE(layout.has_value()) << error.toStdString();
    // A failed load marks the test as failed but still returns a default layout, so callers
    // continue without a crash.
    return layout.value_or(pf::report::Layout());
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace model_test
