#pragma once
// A report view on one of the small layouts in fixtures/view/, copied into a
// temporary folder (so saveAs and pictures work there), with rows imported as
// TAB text, shown offscreen at a fixed size; and the mouse, keys and wheel as
// the user gives them.
#include "platform/report/data/data_store.h"
#include "platform/report/layout/layout.h"
#include "platform/report/view/report_view.h"
#include "platform/report/view/view_widget.h"
#include "support/mouse.h"
#include "support/pdf_reader.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace viewtest {

class ViewTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Load fixtures/view/<name> as <dir>/<name>, import `rows` (TAB text).
    void load(const QString& name, const QString& rows);
    QString path(const QString& file) const { return m_dir.filePath(file); }

    pf::report::ViewWidget* widget() const { return view->viewWidget(); }
    QWidget* viewport() const;
    QPoint centreOf(const QString& object, long row = 1) const;

    void click(QPoint at) { test::clickLeft(viewport(), at); }
    void doubleClick(QPoint at) { test::doubleClickLeft(viewport(), at); }
    void drag(QPoint from, QPoint to) { test::dragLeft(viewport(), from, to); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void wheel(QPoint at, QPoint angle);

    // Print to a PDF file in the temporary folder; the print's result.
    int printTo(const QString& pdf);
    // pdftotext / pdftoppm of that file.
    static QString pdfText(const QString& pdf) { return test::pdfText(pdf); }
    static QImage pdfImage(const QString& pdf, int dpi) { return test::pdfFirstPage(pdf, dpi, pdf + QStringLiteral(".page")); }

    QTemporaryDir m_dir;
    std::unique_ptr<pf::ReportView> view;
};

// Run what Qt has queued (paints, deferred deletes are left alone).
void settle();

} // namespace viewtest
