/*
 * Supplies the style tests with a table of label windows and a running program to open them from.
 * Each table entry pairs a window's key with a function from command to button name and with
 * access to the window's global variable, so one test can loop over windows whose buttons differ.
 * SetUp must rewrite the report settings before it starts the program, and it then takes two
 * product ids from the main grid. The open and drag helpers pump events before returning, so
 * callers see the settled state.
 */
#include "style_fixture.h"

#include "platform/report/view/view_widget.h"

#include <QFile>
#include <QRegularExpression>

#include "support/mouse.h"

namespace test {

namespace {

// The buttons of the single-label windows; fontButton and the missing ones differ.
std::function<const char*(Command)> buttons(const char* font, bool rotate, bool lock,
                                           const char* bold = "cb_11")
{
    // Captured by value: the function outlives this call, and the copied pointers refer to string
    // literals, which last for the whole run.
    return [=](Command c) -> const char* {
        switch (c) {
        case Command::Colour: return "cb_16";
        case Command::Font: return font;
        case Command::Bold: return bold;
        case Command::Normal: return "cb_12";
        case Command::Left: return "cb_13";
        case Command::Centre: return "cb_14";
        case Command::Right: return "cb_15";
        // Null tells a test that the window lacks the command, so it must check before looking up
        // a button.
        case Command::Rotate: return rotate ? "cb_17" : nullptr;
        case Command::Lock: return lock ? "cb_7" : nullptr;
        case Command::Unlock: return lock ? "cb_8" : nullptr;
        }
        return nullptr;
    };
}

StyleWindow windowOf(const char* key, const char* font, bool rotate, bool lock,
                     const char* bold = "cb_11")
{
    return {key, buttons(font, rotate, lock, bold), labelWindowKind(QString::fromLatin1(key)).current};
}

} // namespace

const std::vector<StyleWindow>& styleWindows()
{
    static const std::vector<StyleWindow> all = {
        windowOf("w_102", "cb_3", true, true),  windowOf("w_103", "cb_3", true, true),
        windowOf("w_104", "cb_3", false, true), windowOf("w_105", "cb_2", true, true),
        windowOf("w_106", "cb_2", true, true),  windowOf("w_112", "cb_2", true, true),
        windowOf("w_107", "cb_2", false, false), windowOf("w_108", "cb_2", false, false, "cb_9"),
        windowOf("w_109", "cb_2", false, false), windowOf("w_110", "cb_2", false, false),
        windowOf("w_111", "cb_2", false, false)};
    return all;
}

const StyleWindow& styleWindow(const QString& key) { return kindByKey(styleWindows(), key); }

void StyleTest::SetUp()
{
    ShopFixture::SetUp();
    // The sheets of two to four labels across show the one-across sheet here,
    // so that every window offers the same objects to pick.
    QFile ini(shopPath(QStringLiteral("psr/report.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(ini.readAll());
    ini.close();
    // Only the file name after the equals sign changes: "d108=d108.psr" becomes "d108=d107.psr".
    // The match stops at white space, so the following lines stay as they are.
    text.replace(QRegularExpression(QStringLiteral("(d10[89]|d11[01])=\\S+")), QStringLiteral("\\1=d107.psr"));
    writeReportIni(text);
    startProgram();
    ASSERT_TRUE(main01);
    // Both rows must exist before the ids below are dereferenced; a failure here ends SetUp and
    // the test body does not run.
    ASSERT_GE(main01->dw_1->rowCount(), 2);
    firstId = qint64(*main01->dw_1->getItemNumber(1, "id"));
    otherId = qint64(*main01->dw_1->getItemNumber(2, "id"));
}

LabelWindow* StyleTest::open(const QString& key)
{
    LabelWindow* w = labelWindowKind(key).openIn(QString::number(firstId), main01.data());
    pump();
    return w;
}

void StyleTest::drag(LabelWindow* w, QPoint from, QPoint to)
{
    dragLeft(w->dw_1->viewWidget()->viewport(), from, to);
    pump();
}

} // namespace test
