// A layout whose compute holds an operator chain as long as an expression may
// be opens, answers the compute's value and paints it.
#include "view_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using LongExpression = viewtest::ViewTest;

TEST_F(LongExpression, AComputeOfA32000TermChainOpensAndShowsItsValue)
{
    QFile source(QStringLiteral(TIVOMA_FIXTURES_DIR "/view/grid.psr"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QJsonObject layout = QJsonDocument::fromJson(source.readAll()).object();
    QString chain = QStringLiteral("1");
    for (int i = 1; i < 32000; ++i) chain += QStringLiteral("-1");
    QJsonArray objects = layout.value("objects").toArray();
    objects.append(QJsonObject{{"type", "compute"}, {"name", "c_chain"}, {"band", "detail"}, {"x", 10}, {"y", 0},
                               {"width", 400}, {"height", 70}, {"expression", chain}, {"format", "#,##0"}});
    layout.insert("objects", objects);
    const QString file = path(QStringLiteral("chain.psr"));
    QFile target(file);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(QJsonDocument(layout).toJson());
    target.close();

    view = std::make_unique<pf::ReportView>(nullptr, QStringLiteral("dw_1"));
    view->setDataObject(file);
    ASSERT_EQ(view->lastError(), QString());
    ASSERT_EQ(view->importString(QStringLiteral("1\ta\tb\n2\tc\td\n")), 2);
    EXPECT_EQ(view->describe(QStringLiteral("c_chain.expression")).size(), chain.size());
    EXPECT_EQ(view->describe(QStringLiteral("evaluate('lookupdisplay(c_chain)', 2)")), QStringLiteral("-31,998"));
    widget()->resize(800, 600);
    widget()->show();
    EXPECT_FALSE(widget()->grab().isNull()); // the painter evaluates the compute on every row shown
}

} // namespace
