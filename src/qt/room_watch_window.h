// The window of a watched folder of room files: what the watch does with each file (its state
// and why), the files that need the director in a list of their own with a button that
// settles their names, the watch's switches, and Stop Watching. It is the platform's part of
// the watch: the system's notifications of the folder (QFileSystemWatcher), a scan of the
// whole folder every few seconds for changes that are not notified (a synced or network
// folder), and the timer of the next file to settle. Its switch Post after each import has
// the pages follow the imports, with an automatic refresh of the pages when asked for.
// Closing it stops the watch.
#pragma once

#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;

namespace velk {

class Application;

class TRoomWatchWindow : public QWidget {
    Q_OBJECT
  public:
    enum Column { File, State, Games, Since, Details, ColumnCount };

    // changed: called after the watch imported, so that the frame shows the tournament as it
    // now is; status: the line for the frame's status bar (empty once the watch stopped).
    TRoomWatchWindow(Application& app, std::function<void()> changed,
                     std::function<void(const QString&)> status, QWidget* parent = nullptr);
    ~TRoomWatchWindow() override;

    QWidget* firstControl() const;
    QTableView* table() const { return m_table; }
    QListWidget* attentionList() const { return m_attention; }
    // Looks at the folder and imports what is due now, as the timers do.
    void checkNow();
    // The rows and the status line again.
    void refresh();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void scanFolder();
    void fileNotified(const QString& path);
    void scheduleCheck();
    void settleSelected();
    void enableSettle();
    // Post after each import switched on or off, or the refresh changed.
    void choosePosting();
    void stopWatching();
    QString timeOfDay(int64_t since) const;

    Application& m_app;
    std::function<void()> m_changed;
    std::function<void(const QString&)> m_status;
    QFileSystemWatcher m_notifier;
    QTimer m_check;
    QTimer m_rescan;
    QString m_lastAt;
    QLabel* m_folder;
    QLabel* m_attentionLabel;
    QListWidget* m_attention;
    QPushButton* m_settle;
    QPushButton* m_stop;
    QCheckBox* m_roundFromName;
    QCheckBox* m_post;
    QSpinBox* m_refresh;
    QLabel* m_lastPost;
    QTableView* m_table;
    QStandardItemModel* m_model;
    QLabel* m_last;
};

} // namespace velk
