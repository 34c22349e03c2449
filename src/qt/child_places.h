// Where the frame's child windows open and how big: the size and place the director left a
// window of that kind at on a screen of this size, else the size its content asks for, where
// it covers no other open window while the frame has room. Tile lays them out without one
// covering another, or cascades them when they cannot all fit.
#pragma once

class QMdiArea;
class QMdiSubWindow;
class QScreen;
class QString;

namespace velk {

// Sizes and places the sub-window (not yet shown) and keeps its size and place from now on.
// Windows are kept by the object name of their content ("TGamesWindow", "TPrintQR").
void placeChildWindow(QMdiArea* area, QMdiSubWindow* child);

// Window > Tile.
void tileChildWindows(QMdiArea* area);

// The preference group under which windows are kept on that screen: "WindowPlaces/1600x1000".
QString placesGroup(const QScreen* screen);

} // namespace velk
