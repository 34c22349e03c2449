// The start page the empty frame shows: the four ways a tournament day begins (New, Open,
// Read Rosters, Import QBJ) and the tournaments opened last. It disappears as soon as a child
// window opens and comes back when the last one closes.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QLabel;

namespace velk {

class TStartPage : public QWidget {
    Q_OBJECT
  public:
    // runHandler runs a command of the command table by its handler name; openRecent opens a
    // file of the recent list.
    TStartPage(std::function<void(const QString&)> runHandler,
               std::function<void(const std::string&)> openRecent, QWidget* parent = nullptr);

    // The recent tournaments, newest first.
    void setRecent(const std::vector<std::string>& files);
    QListWidget* recentList() const { return m_recent; }

  private:
    std::function<void(const QString&)> m_runHandler;
    std::function<void(const std::string&)> m_openRecent;
    QListWidget* m_recent;
    QLabel* m_noRecent;
    std::vector<std::string> m_files;
};

} // namespace velk
