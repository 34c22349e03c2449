// A list to choose one entry from, in a small modal box: the entry's index, or nothing when
// the user cancels. The index, not the text, since two entries may read alike (two phases or
// teams of one name).
#pragma once

#include <QComboBox>
#include <QInputDialog>
#include <QStringList>

#include <optional>

namespace velk {

inline std::optional<int> chooseFromList(QWidget* parent, const QString& caption,
                                         const QString& text, const QStringList& items,
                                         int current = 0) {
    QInputDialog box(parent);
    box.setObjectName("ChoiceBox");
    box.setWindowTitle(caption);
    box.setLabelText(text);
    box.setComboBoxItems(items);
    box.setComboBoxEditable(false);
    auto* list = box.findChild<QComboBox*>();
    if (list && current >= 0 && current < items.size()) list->setCurrentIndex(current);
    if (box.exec() != QDialog::Accepted || !list || list->currentIndex() < 0) return std::nullopt;
    return list->currentIndex();
}

} // namespace velk
