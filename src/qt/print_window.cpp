#include "print_window.h"

#include "model/byte_text.h"
#include "shell/print_font.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace velk {

namespace {
QString joinLines(const std::vector<std::string>& lines) {
    QStringList shown;
    shown.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        shown << QString::fromStdString(displayUtf8(line));
    return shown.join('\n');
}
} // namespace

TPrintQR::TPrintQR(const QString& title, const std::vector<std::string>& lines,
                   int32_t& printFontSize, QPrinter& printer, QWidget* parent)
    : QWidget(parent), m_printFontSize(printFontSize), m_printer(printer) {
    setObjectName("TPrintQR");
    setWindowTitle(title);

    m_label = new QLabel("Font Size");
    m_label->setObjectName("Label1");
    m_size = new QLineEdit;
    m_size->setObjectName("Edit1");
    m_size->setMaximumWidth(m_size->fontMetrics().horizontalAdvance("00000") + 16);
    m_label->setBuddy(m_size);
    m_print = new QPushButton("Print Report");
    m_print->setObjectName("PrintButton");

    m_text = new QPlainTextEdit;
    m_text->setObjectName("RichEdit1");
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Courier New where the desktop has it, otherwise the desktop's fixed-pitch font.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({"Courier New", font.family()});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    m_text->setFont(font);

    auto* top = new QHBoxLayout;
    top->addWidget(m_label);
    top->addWidget(m_size);
    top->addSpacing(16);
    top->addWidget(m_print);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_text);

    connect(m_size, &QLineEdit::textChanged, this, &TPrintQR::Edit1Change);
    connect(m_print, &QPushButton::clicked, this, &TPrintQR::PrintButtonClick);

    applyFontSize(printFontSize);
    m_size->setText(QString::number(printFontSize));
    m_text->setPlainText(joinLines(lines));
    resize(720, 480);
}

int TPrintQR::fontSize() const {
    return m_text->font().pointSize();
}

void TPrintQR::applyFontSize(int size) {
    QFont font = m_text->font();
    font.setPointSize(size);
    m_text->setFont(font);
    // Printing lays the document out with its own default font.
    m_text->document()->setDefaultFont(font);
}

void TPrintQR::Edit1Change() {
    const int32_t size = printFontSizeFromText(m_size->text().toStdString());
    applyFontSize(size);
    m_printFontSize = size; // the next print window opens with it
}

void TPrintQR::PrintButtonClick() {
    applyFontSize(printFontSizeFromText(m_size->text().toStdString()));
    QPrintDialog dialog(&m_printer, this);
    dialog.setWindowTitle("Print Report");
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted) return;
    printOn(m_printer);
}

void TPrintQR::printOn(QPrinter& printer) {
    printer.setDocName(kPrintJobTitle);
    m_text->print(&printer);
}

} // namespace velk
