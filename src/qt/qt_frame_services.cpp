// The frame's half of the Qt services: file dialogs, print windows, the window and printer
// commands, and the progress shown while a long search runs.
#include "child_frame.h"
#include "child_places.h"
#include "main_window.h"
#include "print_window.h"
#include "qt_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace velk {

namespace {

// Progress for work that polls: nothing for the first half second, then a modal dialog with
// a busy bar and Cancel. Until the dialog shows, user input waits in the queue, so that no
// command can start while the work still reads the tournament.
class QtLongWork : public LongWork {
  public:
    QtLongWork(QWidget* parent, QString label) : m_parent(parent), m_label(std::move(label)) {
        m_clock.start();
    }

    bool cancelled() override {
        const qint64 now = m_clock.elapsed();
        if (now - m_lastPoll < kPollMs) return m_dialog && m_dialog->wasCanceled();
        m_lastPoll = now;
        if (!m_dialog && now >= kShowAfterMs) {
            m_dialog = std::make_unique<QProgressDialog>(m_label, "Cancel", 0, 0, m_parent);
            m_dialog->setObjectName("ProgressDialog");
            m_dialog->setWindowTitle("VELK");
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->show();
        }
        QCoreApplication::processEvents(m_dialog ? QEventLoop::AllEvents
                                                 : QEventLoop::ExcludeUserInputEvents);
        return m_dialog && m_dialog->wasCanceled();
    }

  private:
    static constexpr qint64 kShowAfterMs = 500;
    static constexpr qint64 kPollMs = 40; // keeps painting smooth without slowing the search

    QWidget* m_parent;
    QString m_label;
    QElapsedTimer m_clock;
    qint64 m_lastPoll = 0;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

// Out of line: the printer is an incomplete type in the header.
QtServices::QtServices() = default;
QtServices::~QtServices() = default;

QPrinter& QtServices::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

std::vector<std::string> QtServices::choosePaths(const std::string& title,
                                                 const std::string& initialPath, FileSet files) {
    QFileDialog dialog(m_window, QString::fromStdString(title),
                       QFile::decodeName(QByteArray::fromStdString(initialPath)));
    dialog.setObjectName("OpenFilesDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (files == FileSet::Packets)
        dialog.setNameFilters({"Packet files (*.json)", "All files (*)"});
    else
        dialog.setNameFilters({"QBJ files (*.qbj *.json)", "All files (*)"});
    std::vector<std::string> paths;
    if (dialog.exec() != QDialog::Accepted) return paths;
    for (const QString& file : dialog.selectedFiles())
        paths.push_back(QFile::encodeName(file).toStdString());
    return paths;
}

std::optional<std::string> QtServices::choosePath(FileDialog kind, const std::string& title,
                                                  const std::string& initialPath) {
    // A path that names a file opens in its folder with the name filled in.
    QFileDialog dialog(m_window, QString::fromStdString(title),
                       QFile::decodeName(QByteArray::fromStdString(initialPath)));
    if (kind == FileDialog::Folder) {
        dialog.setObjectName("FolderDialog");
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    }
    const bool save = kind == FileDialog::Save || kind == FileDialog::SaveTournament;
    dialog.setObjectName(save ? "SaveDialog" : "OpenDialog");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (kind == FileDialog::OpenTournament || kind == FileDialog::SaveTournament) {
        dialog.setNameFilters({"VELK tournaments (*.dat)", "All files (*)"});
        // A name typed without an extension is saved as NAME.dat, and the dialog asks before
        // it replaces an existing NAME.dat.
        dialog.setDefaultSuffix("dat");
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void QtServices::openPrintWindow(const std::string& title, const std::vector<std::string>& lines,
                                 int32_t& printFontSize, ReportLines rebuild) {
    auto* window = new TPrintQR(QString::fromStdString(title), lines, printFontSize, printer());
    window->setRebuild(std::move(rebuild));
    if (QMdiArea* mdi = mdiArea()) {
        QMdiSubWindow* child = addChildWindow(mdi, window); // freed when closed
        child->setWindowIcon(mdi->window()->windowIcon());
        placeChildWindow(mdi, child);
        child->show();
        mdi->setActiveSubWindow(child);
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void QtServices::refreshReportWindows() {
    QMdiArea* mdi = mdiArea();
    if (!mdi) return;
    for (QMdiSubWindow* child : mdi->subWindowList())
        if (auto* print = qobject_cast<TPrintQR*>(child->widget())) print->rebuild();
}

void QtServices::runFrameCommand(FrameCommand command) {
    if (command == FrameCommand::PrintSetup) {
        QPrintDialog dialog(&printer(), m_window);
        dialog.setObjectName("PrintSetupDialog");
        dialog.setWindowTitle("Print Setup");
        dialog.exec(); // on OK the printer is the one chosen
        return;
    }
    auto* frame = qobject_cast<TMainForm*>(m_window);
    if (!frame) return;
    switch (command) {
    case FrameCommand::Tile:
        frame->Tile1Click();
        break;
    case FrameCommand::Cascade:
        frame->Cascade1Click();
        break;
    case FrameCommand::ArrangeIcons:
        frame->ArrangeAll1Click();
        break;
    case FrameCommand::PrintPreview:
        frame->PrintPreview1Click();
        break;
    case FrameCommand::Games:
        frame->Games1Click();
        break;
    case FrameCommand::QuestionStatistics:
        frame->QuestionStatistics1Click();
        break;
    case FrameCommand::Phases:
        frame->Phases2Click();
        break;
    case FrameCommand::AdvanceTeams:
        frame->AdvanceTeams1Click();
        break;
    case FrameCommand::CloseWindow:
        frame->CloseWindow1Click();
        break;
    case FrameCommand::RoomWatch:
        frame->WatchFolder1Window();
        break;
    case FrameCommand::HelpContents:
        frame->Contents1Click();
        break;
    case FrameCommand::About:
        frame->About2Click();
        break;
    case FrameCommand::Exit:
        frame->Exit1Click();
        break;
    case FrameCommand::PrintSetup:
        break;
    }
}

std::unique_ptr<LongWork> QtServices::beginLongWork(const std::string& label) {
    return std::make_unique<QtLongWork>(m_window, QString::fromStdString(label));
}

} // namespace velk
