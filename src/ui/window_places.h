// Where the frame's child windows go, as geometry alone: a new window takes a place where it
// covers no open window while the frame has room, and Tile lays the open windows out side by
// side without one covering another, so that every button of every window stays in reach.
#pragma once

#include <optional>
#include <vector>

namespace velk::ui {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// x, y: the top left corner; right() and bottom() are the first column and row past it.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool intersects(const Rect& other) const {
        return !empty() && !other.empty() && x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }
    bool contains(const Rect& other) const {
        return other.x >= x && other.y >= y && other.right() <= right() &&
               other.bottom() <= bottom();
    }
    bool operator==(const Rect&) const = default;
};

// A place inside the area where a window covers none of the windows taken, at one of the
// corners next to the area's edges and to the windows taken: the window's wanted size where
// that fits (the highest, then the leftmost such corner), else the largest size down to its
// least size. Nothing when it fits nowhere so.
std::optional<Rect> freePlace(const Rect& area, const std::vector<Rect>& taken, Size least,
                              Size wanted);

// Where a window of that size inside the area covers the least of the windows taken, for when
// no place covers none: the area's corners and the places beside, above and below each
// window taken, moved into the area; the highest, then leftmost, of those that cover as
// little. The size is cut to the area's.
Rect leastCoveringPlace(const Rect& area, const std::vector<Rect>& taken, Size size);

// Places for windows that need at least the sizes given (in that order), inside the area and
// none covering another: the largest window goes first, each where freePlace puts it; then
// each grows right and down into the room left beside and below it. Nothing when they cannot
// all fit.
std::optional<std::vector<Rect>> tileWithoutOverlap(const Rect& area,
                                                    const std::vector<Size>& least);

} // namespace velk::ui
