// The platform services VELK's core asks for, done with Qt widgets.
#pragma once

#include "ui/services.h"

class QWidget;
class QMdiArea;
class QPrinter;
class QTimer;

namespace velk {

class Application;

class QtServices : public Services {
  public:
    // window: the parent of dialogs and the owner of the caption; set once it exists.
    void setWindow(QWidget* window) { m_window = window; }
    QtServices();
    ~QtServices() override;
    // The application whose tournament the entry windows show; set once it exists.
    void setApplication(Application* app) { m_app = app; }

    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon = MessageIcon::None) override;
    bool confirm(bool showUnsavedLine) override;
    bool confirmAbout(const std::string& question) override;
    void setCaption(const std::string& caption) override;

    int childWindowCount() override;
    void closeChildWindows() override;
    void openChildWindow(ChildWindow kind) override;
    void closeEntryWindows() override;

    void setAutoSaveInterval(int64_t milliseconds) override;
    void setAutoSaveEnabled(bool enabled) override;
    // The periodic timer of the frame (created with the first use); its tick is connected by
    // whoever runs the auto-save.
    QTimer* autoSaveTimer();

    void showModal(ui::Form& form) override;
    void showModeless(std::unique_ptr<ui::Form> form) override;

    // The frame's side: file dialogs, print windows, the window and printer commands, and
    // progress for long work (qt_frame_services.cpp).
    std::vector<std::string> choosePaths(const std::string& title, const std::string& initialPath,
                                         FileSet files) override;
    std::optional<std::string> choosePath(FileDialog kind, const std::string& title,
                                          const std::string& initialPath) override;
    void openPrintWindow(const std::string& title, const std::vector<std::string>& lines,
                         int32_t& printFontSize, ReportLines rebuild = {}) override;
    void refreshReportWindows() override;
    void runFrameCommand(FrameCommand command) override;
    std::unique_ptr<LongWork> beginLongWork(const std::string& label) override;
    // The printer every print window prints on; Print Setup chooses it.
    QPrinter& printer();

    std::vector<PendingEdits*> pendingEdits() override;
    void tournamentChanged(const std::string& step) override;
    SaveChoice askSaveChanges(const std::string& name, const std::string& note) override;
    bool askOkCancel(const std::string& text, const std::string& caption,
                     DefaultButton defaultButton = DefaultButton::Ok) override;
    std::optional<int32_t> askNumber(const std::string& text, const std::string& caption,
                                     int32_t initial, int32_t lowest, int32_t highest) override;
    std::optional<int32_t> chooseItem(const std::string& text, const std::string& caption,
                                      const std::vector<std::string>& items,
                                      int32_t current) override;
    std::optional<std::string> askSecret(const std::string& text,
                                         const std::string& caption) override;
    std::optional<std::string> askText(const std::string& text, const std::string& caption,
                                       const std::string& initial) override;
    // Preferences live in QSettings (~/.config/VELK/VELK.conf on Linux).
    std::string preference(const std::string& key, const std::string& fallback) override;
    void setPreference(const std::string& key, const std::string& value) override;
    std::string dataFolder() override;

  private:
    QMdiArea* mdiArea() const;

    QWidget* m_window = nullptr;
    Application* m_app = nullptr;
    QTimer* m_autoSave = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace velk
