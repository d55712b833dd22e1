#include "platform/print/printer_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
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
    m_printers->addItems(QPrinterInfo::availablePrinterNames());
    const QString current = printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty()
                          ? printer.printerName()
                          : QPrinterInfo::defaultPrinterName();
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
    const QString chosen = m_papers->currentData().toString();
    const QString keep = chosen.isEmpty() ? m_printer.pageLayout().pageSize().key() : chosen;
    m_papers->clear();
    QList<QPageSize> sizes = QPrinterInfo::printerInfo(m_printers->currentText()).supportedPageSizes();
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id : kCommonPapers) sizes << QPageSize(id);
    for (const QPageSize& size : sizes) m_papers->addItem(size.name(), size.key());
    const int index = m_papers->findData(keep);
    m_papers->setCurrentIndex(index >= 0 ? index : 0);
}

void PrinterSetupDialog::accept()
{
    if (m_printers->count() > 0) m_printer.setPrinterName(m_printers->currentText());
    const QString key = m_papers->currentData().toString();
    QList<QPageSize> sizes = QPrinterInfo::printerInfo(m_printers->currentText()).supportedPageSizes();
    for (QPageSize::PageSizeId id : kCommonPapers) sizes << QPageSize(id);
    for (const QPageSize& size : sizes)
        if (size.key() == key) {
            m_printer.setPageSize(size);
            break;
        }
    m_printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QDialog::accept();
}

} // namespace pf
