// The print window: a report's text in a monospaced, editable view without line wrapping,
// a font-size box, and buttons that preview and print the text as one job titled "Report".
// A printout never cuts a column: a text too wide for the page turns the page to landscape,
// and when even that is too narrow, prints in a smaller font; the window says which.
#pragma once

#include <QPageLayout>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace velk {

inline constexpr const char* kPrintJobTitle = "Report";

// How a text goes on the printer's pages so that its widest line fits.
struct PrintFit {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double pointSize = 10;
    bool turned = false; // landscape because portrait was too narrow
    bool shrunk = false; // a smaller font than the window's because the page was too narrow
};

// The fit of the lines at that point size on the printer's paper: its own orientation when the
// lines fit; else landscape when mayTurn and they fit there; else the largest size (in half
// points) at which they fit, in landscape when mayTurn.
PrintFit fitToPage(const QStringList& lines, const QFont& font, QPrinter& printer, bool mayTurn);

// What the window says about a fit, e.g. "Prints in landscape so that every column fits."
QString fitNote(const PrintFit& fit, int windowSize);

// Paints the lines on the printer from the top of its first page, a new page whenever one is
// full and at every page-break line; the printer must be set to the fit's orientation. Returns
// the number of pages.
int paintLines(QPrinter& printer, const QStringList& lines, const QFont& font);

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
    QLabel* fitLabel() const { return m_fit; }
    int fontSize() const;

    // The text as it stands in the view, line by line (the director may have edited it).
    QStringList lines() const;
    // A report's window can make its text again; rebuild() does so unless the director edited
    // the text (or the report can no longer be made), and keeps the place in the text.
    using Rebuild = std::function<std::optional<std::vector<std::string>>()>;
    void setRebuild(Rebuild rebuild) { m_rebuild = std::move(rebuild); }
    void rebuild();
    // The fit on the printer as it is set now, turning the page where that helps.
    PrintFit fitOn(QPrinter& printer) const;

    // As wide as the text's widest line, at most a page's width in the orientation it prints
    // in, and about forty lines high.
    QSize sizeHint() const override;

    // Prints the whole text on the printer as one job titled "Report", without asking, in the
    // printer's orientation, shrinking the font where a line would not fit.
    void printOn(QPrinter& printer);

  public slots:
    void Edit1Change();
    // Asks with the print dialog (on the printer chosen last, turned to landscape when the
    // text needs it), then prints.
    void PrintButtonClick();
    // Shows the pages as they will print, in the platform's preview dialog.
    void PreviewButtonClick();

  private:
    void applyFontSize(int size);
    void showFit();

    int32_t& m_printFontSize;
    QPrinter& m_printer;
    QLabel* m_label;
    QLineEdit* m_size;
    QPushButton* m_print;
    QPushButton* m_preview;
    QLabel* m_fit;
    QPlainTextEdit* m_text;
    Rebuild m_rebuild;
};

} // namespace velk
