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

// How the recent lists mark a tournament whose file is no longer where it was.
inline constexpr const char* kMissingRecentMark = "(not found)";
inline constexpr const char* kMissingRecentTip =
    "The file is no longer there: choose it to take it off the list.";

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
