// The About box: the program's name, version and icon.
#pragma once

#include <QDialog>

namespace velk {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

QIcon programIcon();

} // namespace velk
