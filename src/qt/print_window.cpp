/*
 * Shows a report as editable text and prints whatever stands in the view. Printing and preview
 * take the same path: fitOn picks orientation and font size, the shared printer is turned for the
 * job, printOn works out the size again for the orientation then in force, and paintLines draws
 * the pages. OrientationKept turns the printer back afterwards. The printer and the font size
 * setting belong to the caller and are held by reference, so a size typed here reaches the setting
 * at once.
 */
#include "print_window.h"

#include "accessible_names.h"
#include "model/byte_text.h"
#include "model/text_columns.h"
#include "shell/print_font.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace velk {

namespace {

// The inverse of TPrintQR::lines(), except that an empty list comes back as one empty line.
QString joinLines(const std::vector<std::string>& lines) {
    QStringList shown;
    shown.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        shown << QString::fromStdString(displayUtf8(line));
    return shown.join('\n');
}

QFont atSize(QFont font, double pointSize) {
    font.setPointSizeF(pointSize);
    return font;
}

// Measured with the printer's own metrics, so the result is in printer pixels and can be compared
// with pageWidth. No lines give 0.
double widestLine(const QStringList& lines, const QFont& font, QPrinter& printer) {
    const QFontMetricsF metrics(font, &printer);
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The width the printer gives a line on its paper in that orientation, in its own pixels.
double pageWidth(QPrinter& printer, QPageLayout::Orientation orientation) {
    // The layout is a copy; turning it leaves the printer as it is.
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(orientation);
    return layout.paintRectPixels(printer.resolution()).width();
}

// The floor for shrinking, which also makes sure that the search in fitToPage ends.
constexpr double kSmallestPointSize = 1;

// Restores the printer's orientation when the print window turned it for one job, so that the
// next report starts from the director's own choice.
class OrientationKept {
  public:
    explicit OrientationKept(QPrinter& printer)
        : m_printer(printer), m_orientation(printer.pageLayout().orientation()) {}
    // Runs on every way out of the function that made the object, a cancelled dialog included.
    ~OrientationKept() { m_printer.setPageOrientation(m_orientation); }
    OrientationKept(const OrientationKept&) = delete;
    OrientationKept& operator=(const OrientationKept&) = delete;

  private:
    QPrinter& m_printer;
    QPageLayout::Orientation m_orientation;
};

} // namespace

PrintFit fitToPage(const QStringList& lines, const QFont& font, QPrinter& printer, bool mayTurn) {
    PrintFit fit;
    fit.orientation = printer.pageLayout().orientation();
    // The font must be sized in points; for one sized in pixels Qt reports -1 here.
    fit.pointSize = font.pointSizeF();
    const double widest = widestLine(lines, font, printer);
    if (widest <= pageWidth(printer, fit.orientation)) return fit;
    // Only a portrait page can be turned. If landscape is still too narrow, it stays turned and
    // the font shrinks as well, so both flags can be set.
    if (mayTurn && fit.orientation == QPageLayout::Portrait) {
        fit.orientation = QPageLayout::Landscape;
        fit.turned = true;
        if (widest <= pageWidth(printer, fit.orientation)) return fit;
    }
    // Widths grow in proportion to the size but for rounding: start from the proportion and
    // step down by half points until the widest line fits.
    const double width = pageWidth(printer, fit.orientation);
    // For 10 pt, a page 4000 wide and a line of 5200, the proportion is 7.69 pt, rounded down to
    // 7.5. The divisor is not zero, since the line is wider than the page here.
    double size = std::floor(fit.pointSize * width / widest * 2) / 2;
    while (size > kSmallestPointSize && widestLine(lines, atSize(font, size), printer) > width)
        size -= 0.5;
    // A start below the floor is raised to it: 0.5 becomes 1.
    fit.pointSize = std::max(size, kSmallestPointSize);
    fit.shrunk = true;
    return fit;
}

QString fitNote(const PrintFit& fit, int windowSize) {
    if (!fit.turned && !fit.shrunk) return "Every column fits the page.";
    if (!fit.shrunk) return "Prints in landscape so that every column fits.";
    const QString size = QString::number(fit.pointSize);
    // Goes by the orientation, not by turned, so that a printer already set to landscape is
    // described correctly too.
    if (fit.orientation == QPageLayout::Landscape)
        return QString("Prints in landscape at %1 pt (not %2) so that every column fits.")
            .arg(size)
            .arg(windowSize);
    return QString("Prints at %1 pt (not %2) so that every column fits.").arg(size).arg(windowSize);
}

int paintLines(QPrinter& printer, const QStringList& lines, const QFont& font) {
    QPainter painter(&printer);
    // The painter is inactive when the printer could not start the job; no page is counted then.
    if (!painter.isActive()) return 0;
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int pages = 1;
    // drawText places text by its baseline, so the first line starts one ascent below the top
    // edge.
    double baseline = metrics.ascent();
    bool pageEmpty = true;
    bool breakAsked = false; // a page break waits for the next line to print
    for (const QString& line : lines) {
        if (line == QLatin1String(kPageBreakLine)) {
            // Breaks before the first line are dropped, several in a row count as one, and one
            // after the last line adds no blank page.
            breakAsked = !pageEmpty;
            continue;
        }
        // With a page height of 100, ascent 8, descent 2 and spacing 12, the eighth line has its
        // baseline at 92 and fits; the ninth, at 104, opens a new page. The pageEmpty test keeps
        // the first line on the first page however low that page is.
        if (!pageEmpty && (breakAsked || baseline + metrics.descent() > pageHeight)) {
            breakAsked = false;
            printer.newPage();
            ++pages;
            baseline = metrics.ascent();
        }
        painter.drawText(QPointF(0, baseline), line);
        baseline += metrics.lineSpacing();
        // Stays false from here on, because every new page gets its line at once.
        pageEmpty = false;
    }
    return pages;
}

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
    m_preview = new QPushButton("Pre&view");
    m_preview->setObjectName("PreviewButton");
    m_preview->setToolTip("Show the pages as they will print");
    m_fit = new QLabel;
    m_fit->setObjectName("FitLabel");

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
    top->addWidget(m_preview);
    top->addSpacing(16);
    top->addWidget(m_fit);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_text);

    // Connected before the box is filled below, so setting the initial size already runs
    // Edit1Change.
    connect(m_size, &QLineEdit::textChanged, this, &TPrintQR::Edit1Change);
    connect(m_print, &QPushButton::clicked, this, &TPrintQR::PrintButtonClick);
    connect(m_preview, &QPushButton::clicked, this, &TPrintQR::PreviewButtonClick);

    // setPlainText also marks the document unmodified, which lets rebuild() replace the text until
    // somebody edits it.
    m_text->setPlainText(joinLines(lines));
    // Needs the fit label and the text in place, because it ends by measuring the lines and
    // writing the note.
    applyFontSize(printFontSize);
    m_size->setText(QString::number(printFontSize));
    static constexpr AccessibleText kNames[] = {{"RichEdit1", "Report text"}};
    nameWindowControls(this, kNames);
}

QSize TPrintQR::sizeHint() const {
    constexpr int kLinesShown = 40;
    constexpr int kLeastLinesShown = 12;
    constexpr int kLinesMeasured = 400; // a long report's first lines tell its width
    const QFontMetrics metrics(m_text->font());
    const QStringList text = lines();
    int widest = 0;
    for (qsizetype i = 0; i < text.size() && i < kLinesMeasured; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(text[i]));
    QPageLayout page = m_printer.pageLayout();
    // Turns a copy of the page layout to the orientation the text would print in, so the width
    // limit below matches the printed page.
    page.setOrientation(fitOn(m_printer).orientation);
    // Points to screen pixels: a printable width of 540 points on a 96 dpi screen is 720 pixels.
    const int pageWidth = int(page.paintRect(QPageLayout::Point).width() / 72.0 * logicalDpiX());
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // What the view needs around its text: frame, one scroll bar, the document's margin on both
    // sides and four pixels to spare.
    const int chrome = 2 * m_text->frameWidth() + scroll +
                       2 * int(m_text->document()->documentMargin()) + 4;
    const QMargins margins = layout()->contentsMargins();
    // Item 0 is the row with the size box and buttons, which the constructor adds first; the
    // window is never narrower than that row.
    const QSize top = layout()->itemAt(0)->sizeHint();
    // Two characters spare, so that the last column never touches the edge.
    const int width = std::max(std::min(widest + 2 * metrics.horizontalAdvance('0'), pageWidth) + chrome,
                               top.width());
    // Five lines still get the height of 12, and 200 lines get that of 40.
    const int shown = int(std::clamp<qsizetype>(text.size(), kLeastLinesShown, kLinesShown));
    const int height = top.height() + layout()->spacing() + shown * metrics.lineSpacing() + chrome;
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TPrintQR::rebuild() {
    // Without a function to make the text again, or once the text has been edited, the view is
    // left alone.
    if (!m_rebuild || m_text->document()->isModified()) return;
    const std::optional<std::vector<std::string>> made = m_rebuild();
    if (!made) return;
    const QString text = joinLines(*made);
    // Replacing equal text would lose the cursor and the undo history for nothing.
    if (text == m_text->toPlainText()) return;
    // Setting the text scrolls to the top, so the position is saved and put back. Without wrapping
    // the bar counts lines, and it limits the value itself if the new text is shorter.
    const int line = m_text->verticalScrollBar()->value();
    m_text->setPlainText(text);
    m_text->verticalScrollBar()->setValue(line);
    // The new text may have a different widest line.
    showFit();
}

int TPrintQR::fontSize() const {
    return m_text->font().pointSize();
}

QStringList TPrintQR::lines() const {
    return m_text->toPlainText().split('\n');
}

PrintFit TPrintQR::fitOn(QPrinter& printer) const {
    return fitToPage(lines(), m_text->font(), printer, true);
}

void TPrintQR::applyFontSize(int size) {
    QFont font = m_text->font();
    font.setPointSize(size);
    m_text->setFont(font);
    // The fit depends on the font, so the note is renewed with every change of size.
    showFit();
}

void TPrintQR::showFit() {
    m_fit->setText(fitNote(fitOn(m_printer), fontSize()));
}

void TPrintQR::Edit1Change() {
    const int32_t size = printFontSizeFromText(m_size->text().toStdString());
    applyFontSize(size);
    m_printFontSize = size; // the next print window opens with it
}

void TPrintQR::PrintButtonClick() {
    applyFontSize(printFontSizeFromText(m_size->text().toStdString()));
    // Made before the printer is turned, so that it remembers the orientation from before this
    // job.
    const OrientationKept kept(m_printer);
    const PrintFit fit = fitOn(m_printer);
    // Set before the dialog opens, so that it starts from the fitting orientation; the user can
    // still change it there.
    m_printer.setPageOrientation(fit.orientation);
    QPrintDialog dialog(&m_printer, this);
    dialog.setWindowTitle("Print Report");
    // printOn prints the whole text, so the dialog offers no choice of a selection.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    // The dialog's own page says how the report goes on the paper.
    auto* note = new QLabel(fitNote(fit, fontSize()));
    note->setObjectName("PrintFitNote");
    // The window title becomes the name of the tab that setOptionTabs adds.
    note->setWindowTitle("Columns");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    dialog.setOptionTabs({note});
    if (dialog.exec() != QDialog::Accepted) return;
    printOn(m_printer);
}

void TPrintQR::PreviewButtonClick() {
    applyFontSize(printFontSizeFromText(m_size->text().toStdString()));
    const OrientationKept kept(m_printer);
    m_printer.setPageOrientation(fitOn(m_printer).orientation);
    QPrintPreviewDialog dialog(&m_printer, this);
    dialog.setObjectName("PrintPreviewDialog");
    dialog.setWindowTitle("Print Preview - " + windowTitle());
    // The dialog asks for the pages again when its settings change, and printOn fits the text anew
    // each time.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { printOn(*printer); });
    dialog.exec();
}

void TPrintQR::printOn(QPrinter& printer) {
    // Has to come before painting starts, since the name cannot be changed while a job is running.
    printer.setDocName(kPrintJobTitle);
    const QStringList text = lines();
    // No turning here: the orientation is settled by now, perhaps by the user in a dialog, so only
    // the font size gives way.
    const PrintFit fit = fitToPage(text, m_text->font(), printer, false);
    paintLines(printer, text, atSize(m_text->font(), fit.pointSize));
}

} // namespace velk
