/*
 * Draws the program's icon in memory and builds a modal dialog around it, with the version text
 * and full name above the icon and an OK button below. The dialog calls programIcon itself, so a
 * change to the drawing shows there too.
 */
#include "about_box.h"

#include "shell/application.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace velk {

QIcon programIcon() {
    // A buzzer-light badge drawn at run time, so the program needs no image files.
    QPixmap pixmap(64, 64);
    // A new pixmap holds undefined pixels; clearing it keeps the corners outside the rounded
    // square transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 2, 60, 60, 12, 12);
    p.setBrush(QColor(0xf2, 0xb1, 0x34));
    p.drawEllipse(QPointF(32, 24), 12, 12);
    // The shapes needed no outline, but text is drawn with the pen, so one is set again.
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(16);
    p.setFont(font);
    p.drawText(QRect(0, 38, 64, 22), Qt::AlignCenter, "VELK");
    // Ends painting before the pixmap is handed on, as the painter would otherwise stay active on
    // it until the return.
    p.end();
    return QIcon(pixmap);
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    setModal(true);

    auto* name = new QLabel(kProgramVersion, this);
    name->setObjectName("VELK");
    QFont large = name->font();
    large.setPointSizeF(large.pointSizeF() * 2.0);
    large.setBold(true);
    name->setFont(large);
    name->setAlignment(Qt::AlignCenter);

    auto* fullName = new QLabel(kProgramFullName, this);
    fullName->setObjectName("FullName");
    QFont bold = fullName->font();
    bold.setBold(true);
    fullName->setFont(bold);
    fullName->setAlignment(Qt::AlignCenter);

    auto* icon = new QLabel(this);
    icon->setObjectName("ProgramIcon");
    icon->setPixmap(programIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(fullName);
    layout->addWidget(icon);
    layout->addWidget(buttons);
    // Ties the window to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace velk
