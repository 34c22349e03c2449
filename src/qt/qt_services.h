// The platform services VELK's core asks for, done with Qt widgets.
#pragma once

#include "shell/services.h"

class QWidget;
class QMdiArea;
class QTimer;

namespace velk {

class QtServices : public Services {
  public:
    // window: the parent of dialogs and the owner of the caption; set once it exists.
    void setWindow(QWidget* window) { m_window = window; }

    void showMessage(const std::string& text, const std::string& caption) override;
    bool confirm(bool showUnsavedLine) override;
    void setCaption(const std::string& caption) override;

    int childWindowCount() override;
    void closeChildWindows() override;
    void openChildWindow(ChildWindow kind) override;

    void setAutoSaveInterval(int64_t milliseconds) override;
    void setAutoSaveEnabled(bool enabled) override;
    // The periodic timer of the frame (created with the first use); its tick is connected by
    // whoever runs the auto-save.
    QTimer* autoSaveTimer();

    void showModal(ui::Form& form) override;
    void showModeless(std::unique_ptr<ui::Form> form) override;

  private:
    QMdiArea* mdiArea() const;

    QWidget* m_window = nullptr;
    QTimer* m_autoSave = nullptr;
};

} // namespace velk
