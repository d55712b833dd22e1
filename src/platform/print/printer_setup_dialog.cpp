#include "platform/print/printer_setup_dialog.h"

#include "platform/print/printer_settings.h"
#include "platform/print/server_failure.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pf {

namespace {

// Papers offered when the printer names none (no printer, or a PDF file).
const QPageSize::PageSizeId kCommonPapers[] = {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::B5,
                                               QPageSize::Letter, QPageSize::Legal};

} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent), m_printer(printer)
{
    setWindowTitle(QStringLiteral("打印设置"));
    m_printers = new QComboBox(this);
    const print::PrinterList list = print::askServer<print::PrinterList>(
        print::serverOfThisThread(), print::listPrinters, {{}, {}, print::noAnswer()});
    m_printers->addItems(list.printers);
    const QString current = printer.outputFileName().isEmpty() && !printer.printerName().isEmpty()
                          ? printer.printerName()
                          : list.defaultPrinter;
    m_printers->setCurrentText(current);
    m_printers->setEnabled(m_printers->count() > 0);
    m_papers = new QComboBox(this);
    m_portrait = new QRadioButton(QStringLiteral("纵向"), this);
    m_landscape = new QRadioButton(QStringLiteral("横向"), this);
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);

    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("打印机："), m_printers);
    form->addRow(QStringLiteral("纸张："), m_papers);
    form->addRow(QStringLiteral("方向："), orientation);
    // Why the list of printers is empty, when the server did not give it.
    if (!list.failure.isEmpty()) form->addRow(new QLabel(list.failure, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    fillPapers();
    connect(m_printers, &QComboBox::currentTextChanged, this, [this] { fillPapers(); });
}

void PrinterSetupDialog::fillPapers()
{
    // Another printer chosen while the papers were asked for: its papers win.
    const int asked = ++m_papersAsked;
    const QString printer = m_printers->currentText();
    print::Papers papers;
    if (!printer.isEmpty())
        papers = print::askServer<print::PrinterPapers>(
                     print::serverOfThisThread(),
                     [printer](print::ServerConnection& server) { return print::papersOf(server, printer); }, {})
                     .papers;
    if (asked != m_papersAsked) return;

    // The paper shown: the one chosen in the list, else the printer's own now.
    const QString chosen = m_papers->currentData().toString();
    QString keep = chosen;
    if (keep.isEmpty()) {
        const QPageSize now = m_printer.pageLayout().pageSize();
        keep = now.key();
        for (const print::Paper& paper : papers)
            if (paper.size.isEquivalentTo(now)) keep = QString::fromUtf8(paper.name);
    }
    if (papers.isEmpty())
        for (QPageSize::PageSizeId id : kCommonPapers) papers.push_back({QPageSize(id).key().toUtf8(), QPageSize(id)});
    m_shown = papers;
    m_papers->clear();
    for (const print::Paper& paper : papers) m_papers->addItem(paper.size.name(), QString::fromUtf8(paper.name));
    const int index = m_papers->findData(keep);
    m_papers->setCurrentIndex(index >= 0 ? index : 0);
}

void PrinterSetupDialog::accept()
{
    if (m_printers->count() > 0) print::choosePrinter(m_printer, m_printers->currentText());
    const QByteArray name = m_papers->currentData().toString().toUtf8();
    for (const print::Paper& paper : m_shown)
        if (paper.name == name) {
            m_printer.setPageSize(paper.size);
            break;
        }
    m_printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QDialog::accept();
}

} // namespace pf
