// Help: the file VELKHELP.HLP from the folder VELK was started in when there is one (HTML or
// plain text), otherwise VELK's own user guide.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace velk {

struct HelpContent {
    enum class Kind { Html, PlainText, Markdown };
    Kind kind;
    QString text;
    QString source; // where it came from, for the window title
};

// Reads the help file at helpFilePath when it exists, else the built-in guide.
HelpContent loadHelpContent(const QString& helpFilePath);

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(const HelpContent& content, QWidget* parent = nullptr);
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

} // namespace velk
