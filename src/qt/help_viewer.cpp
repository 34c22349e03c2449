/*
 * Chooses the text for the help window and shows it in a read-only text browser. loadHelpContent
 * labels the text with its format, and the HelpViewer constructor picks the browser's setter by
 * that label, so a new format needs a branch in both.
 */
#include "help_viewer.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace velk {

HelpContent loadHelpContent(const QString& helpFilePath) {
    QFile file(helpFilePath);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // Only the first 1024 bytes decide the format, so leading blank lines and capitals in the
        // doctype make no difference.
        const QByteArray head = bytes.left(1024).trimmed().toLower();
        const bool html = head.startsWith("<!doctype html") || head.startsWith("<html") ||
                          head.contains("<body");
        return {html ? HelpContent::Kind::Html : HelpContent::Kind::PlainText,
                QString::fromUtf8(bytes), helpFilePath};
    }
    // Also reached when the file exists but cannot be opened. The leading colon names a file in
    // the resources built into the program.
    QFile guide(":/docs/user-guide.md");
    guide.open(QIODevice::ReadOnly);
    return {HelpContent::Kind::Markdown, QString::fromUtf8(guide.readAll()), "VELK User Guide"};
}

HelpViewer::HelpViewer(const HelpContent& content, QWidget* parent) : QWidget(parent) {
    setObjectName("HelpViewer");
    setWindowTitle("VELK Help - " + content.source);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("HelpText");
    m_browser->setOpenExternalLinks(true);
    switch (content.kind) {
    case HelpContent::Kind::Html: m_browser->setHtml(content.text); break;
    case HelpContent::Kind::PlainText: m_browser->setPlainText(content.text); break;
    case HelpContent::Kind::Markdown: m_browser->setMarkdown(content.text); break;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 560);
}

} // namespace velk
