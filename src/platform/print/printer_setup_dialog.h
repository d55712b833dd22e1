#pragma once
// The printer setup ("打印设置"): which printer, which paper, which way up.
// It sets up the printer for later prints and prints nothing itself, so it
// offers no page range and no number of copies. The printers and their
// papers come from the print server, asked with its time limit; the windows
// go on meanwhile.
#include "platform/print/server_questions.h"

#include <QDialog>

class QComboBox;
class QPrinter;
class QRadioButton;

namespace pf {

class PrinterSetupDialog : public QDialog {
public:
    PrinterSetupDialog(QPrinter& printer, QWidget* parent);

    // The choices shown, for tests.
    QComboBox* printerList() const { return m_printers; }
    QComboBox* paperList() const { return m_papers; }
    QRadioButton* portraitButton() const { return m_portrait; }
    QRadioButton* landscapeButton() const { return m_landscape; }

    void accept() override;  // "确定": the choices go to the printer

private:
    void fillPapers();

    QPrinter& m_printer;
    QComboBox* m_printers = nullptr;
    QComboBox* m_papers = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    print::Papers m_shown;     // the papers in the list, by their printer's names
    int m_papersAsked = 0;     // the last printer whose papers were asked for
};

} // namespace pf
