#include "child_places.h"

#include "ui/window_places.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>

#include <algorithm>

namespace velk {

namespace {

ui::Rect toRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QRect toQRect(const ui::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

QString kindOf(const QMdiSubWindow* child) {
    return child->widget() ? child->widget()->objectName() : child->objectName();
}

QString placeKey(const QMdiSubWindow* child) {
    return placesGroup(child->screen()) + "/" + kindOf(child);
}

// The open windows other than `child` that a window may not cover.
std::vector<QMdiSubWindow*> openOthers(QMdiArea* area, const QMdiSubWindow* child) {
    std::vector<QMdiSubWindow*> others;
    for (QMdiSubWindow* other : area->subWindowList())
        if (other != child && other->isVisible() && !other->isMinimized()) others.push_back(other);
    return others;
}

QSize leastSize(const QMdiSubWindow* child) {
    return child->minimumSizeHint().expandedTo(child->minimumSize());
}

// Keeps the window's size and place whenever the director moves or resizes it. It goes with
// the window, and looks at it only as a widget: the window may be half destroyed by then.
class PlaceKeeper : public QObject {
  public:
    PlaceKeeper(QWidget* child, QString key) : QObject(child), m_child(child), m_key(std::move(key)) {
        child->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_child && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            m_child->isVisible() && !m_child->isMinimized() && !m_child->isMaximized())
            QSettings().setValue(m_key, m_child->geometry());
        return false;
    }

  private:
    QWidget* m_child;
    QString m_key;
};

// Puts the window there and keeps its place whenever the director moves it. A place of its
// own (one it was left at, or one that covers no other window) is kept at once, so that a
// window the frame makes again (after a sort, a merge) comes back where it stood; a place
// taken for want of room is not.
void keepAt(QMdiSubWindow* child, const QRect& place, bool ownPlace) {
    child->setGeometry(place);
    const QString key = placeKey(child);
    if (ownPlace) QSettings().setValue(key, place);
    new PlaceKeeper(child, key);
}

} // namespace

QString placesGroup(const QScreen* screen) {
    const QSize size = screen ? screen->size() : QSize();
    return QString("WindowPlaces/%1x%2").arg(size.width()).arg(size.height());
}

void placeChildWindow(QMdiArea* area, QMdiSubWindow* child) {
    const QRect viewport = area->viewport()->rect();
    const std::vector<QMdiSubWindow*> others = openOthers(area, child);
    std::vector<ui::Rect> taken;
    for (const QMdiSubWindow* other : others) taken.push_back(toRect(other->geometry()));

    const QRect remembered = QSettings().value(placeKey(child)).toRect();
    QSize size = remembered.isValid() ? remembered.size() : child->sizeHint();
    size = size.expandedTo(leastSize(child)).boundedTo(viewport.size()).expandedTo(leastSize(child));
    if (remembered.isValid()) {
        // Where it was left, inside the area; unless a window of its kind stands there now.
        QRect place(remembered.topLeft(), size);
        place.moveRight(std::min(place.right(), viewport.right()));
        place.moveBottom(std::min(place.bottom(), viewport.bottom()));
        place.moveLeft(std::max(place.left(), 0));
        place.moveTop(std::max(place.top(), 0));
        const bool sameKindThere = std::any_of(others.begin(), others.end(), [&](QMdiSubWindow* o) {
            return kindOf(o) == kindOf(child) && o->geometry().intersects(place);
        });
        if (!sameKindThere) {
            keepAt(child, place, true);
            return;
        }
    }
    const QSize least = leastSize(child);
    if (const std::optional<ui::Rect> free =
            ui::freePlace(toRect(viewport), taken, {least.width(), least.height()},
                          {size.width(), size.height()})) {
        keepAt(child, toQRect(*free), true);
        return;
    }
    // No room left: where it covers the least of the others.
    keepAt(child,
           toQRect(ui::leastCoveringPlace(toRect(viewport), taken, {size.width(), size.height()})),
           false);
}

void tileChildWindows(QMdiArea* area) {
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* child : area->subWindowList())
        if (child->isVisible() && !child->isMinimized()) shown.push_back(child);
    if (shown.empty()) return;
    std::vector<ui::Size> least;
    for (QMdiSubWindow* child : shown) {
        if (child->isMaximized()) child->showNormal();
        const QSize size = leastSize(child);
        least.push_back({size.width(), size.height()});
    }
    const std::optional<std::vector<ui::Rect>> places =
        ui::tileWithoutOverlap(toRect(area->viewport()->rect()), least);
    if (!places) {
        // They cannot all show whole side by side: each title bar stays in reach instead.
        area->cascadeSubWindows();
        return;
    }
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->setGeometry(toQRect((*places)[i]));
}

} // namespace velk
