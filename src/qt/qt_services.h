// The platform services VELK's core asks for, done with Qt widgets.
#pragma once

#include "shell/services.h"

class QWidget;

namespace velk {

class QtServices : public Services {
public:
    // window: the parent of dialogs and the owner of the caption; set once it exists.
    void setWindow(QWidget* window) { m_window = window; }

    void showMessage(const std::string& text, const std::string& caption) override;
    bool confirm(bool showUnsavedLine) override;
    void setCaption(const std::string& caption) override;

private:
    QWidget* m_window = nullptr;
};

} // namespace velk
