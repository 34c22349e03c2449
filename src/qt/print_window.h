// The print window: a report's text in a monospaced, editable view without line wrapping,
// a font-size box and a button that prints the text as one job titled "Report".
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace velk {

inline constexpr const char* kPrintJobTitle = "Report";

class TPrintQR : public QWidget {
    Q_OBJECT
  public:
    // printFontSize: the setting new print windows open with; this window writes the size
    // typed in its box back into it. printer: the printer chosen with Print Setup. Both must
    // outlive the window.
    TPrintQR(const QString& title, const std::vector<std::string>& lines, int32_t& printFontSize,
             QPrinter& printer, QWidget* parent = nullptr);

    QPlainTextEdit* textView() const { return m_text; }
    QLineEdit* fontSizeBox() const { return m_size; }
    int fontSize() const;

    // Prints the whole text on the printer as one job titled "Report", without asking.
    void printOn(QPrinter& printer);

  public slots:
    void Edit1Change();
    // Asks with the print dialog (on the printer chosen last), then prints.
    void PrintButtonClick();

  private:
    void applyFontSize(int size);

    int32_t& m_printFontSize;
    QPrinter& m_printer;
    QLabel* m_label;
    QLineEdit* m_size;
    QPushButton* m_print;
    QPlainTextEdit* m_text;
};

} // namespace velk
