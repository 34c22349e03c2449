/*
 * Finds window positions by trying a limited set of candidate corners and keeping the best
 * rectangle, with nothing stored between calls. One search cuts a candidate until it overlaps
 * nothing; the other keeps the size and weighs how much it covers. Tiling runs the first search
 * once per window, feeding each result back as taken, and then grows the windows one after
 * another. Areas are computed in 64 bits, since the product of two ints can overflow.
 */
#include "ui/window_places.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace velk::ui {

namespace {

// How far a window can grow to the right (or down) before it meets the area's edge or another
// window beside (below) it.
int roomRight(const Rect& area, const Rect& window, const std::vector<Rect>& others) {
    // Only a window that starts at or past this one's right edge and shares a row with it sets a
    // limit. In an area that ends at 100, a window from 0 to 40 with such a neighbour at 60 gets
    // 60.
    int edge = area.right();
    for (const Rect& other : others)
        if (other.x >= window.right() && other.y < window.bottom() && window.y < other.bottom())
            edge = std::min(edge, other.x);
    return edge;
}

int roomBelow(const Rect& area, const Rect& window, const std::vector<Rect>& others) {
    int edge = area.bottom();
    for (const Rect& other : others)
        if (other.y >= window.bottom() && other.x < window.right() && window.x < other.right())
            edge = std::min(edge, other.y);
    return edge;
}

} // namespace

std::optional<Rect> freePlace(const Rect& area, const std::vector<Rect>& taken, Size least,
                              Size wanted) {
    wanted = {std::max(wanted.width, least.width), std::max(wanted.height, least.height)};
    std::vector<std::pair<int, int>> corners = {{area.x, area.y}};
    for (const Rect& r : taken)
        for (const auto& corner : {std::pair{r.right(), r.y}, std::pair{r.x, r.bottom()},
                                   std::pair{area.x, r.bottom()}, std::pair{r.right(), area.y}})
            corners.push_back(corner);
    std::optional<Rect> best;
    auto better = [&](const Rect& a, const Rect& b) {
        const int64_t areaA = int64_t(a.width) * a.height;
        const int64_t areaB = int64_t(b.width) * b.height;
        if (areaA != areaB) return areaA > areaB;
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    };
    for (const auto& [x, y] : corners) {
        Rect place{x, y, std::min(wanted.width, area.right() - x),
                   std::min(wanted.height, area.bottom() - y)};
        // Each window in the way cuts the place short on its right or below, whichever keeps
        // more of it; every cut ends that window's overlap.
        for (bool cut = true; cut && !place.empty();) {
            cut = false;
            for (const Rect& other : taken) {
                if (!place.intersects(other)) continue;
                // A window that starts at or left of the place's left edge leaves no width to
                // keep, hence 0; the height works alike. For a 100 by 80 place at 0,0 and a window
                // at 60,40, narrowing keeps 60 * 80 = 4800 and lowering 40 * 100 = 4000, so the
                // width becomes 60. When both are 0, the place becomes empty.
                const int narrower = other.x > place.x ? other.x - place.x : 0;
                const int lower = other.y > place.y ? other.y - place.y : 0;
                if (int64_t(narrower) * place.height >= int64_t(lower) * place.width)
                    place.width = narrower;
                else
                    place.height = lower;
                cut = true;
            }
        }
        // A taken window may stick out of the area on the left or top and lend a corner outside
        // it, so the place is held against the area as well as the least size.
        if (place.empty() || !area.contains(place) || place.width < least.width ||
            place.height < least.height)
            continue;
        if (!best || better(place, *best)) best = place;
    }
    return best;
}

Rect leastCoveringPlace(const Rect& area, const std::vector<Rect>& taken, Size size) {
    // Cutting the size to the area keeps the upper bound of each clamp below at or above its lower
    // one, as std::clamp requires.
    const int width = std::min(size.width, area.width);
    const int height = std::min(size.height, area.height);
    std::vector<std::pair<int, int>> corners = {{area.x, area.y},
                                                {area.right() - width, area.y},
                                                {area.x, area.bottom() - height},
                                                {area.right() - width, area.bottom() - height}};
    for (const Rect& r : taken)
        for (const auto& corner : {std::pair{r.right(), r.y}, std::pair{r.x, r.bottom()},
                                   std::pair{r.x - width, r.y}, std::pair{r.x, r.y - height}})
            corners.push_back(corner);
    // Overlaps are added window by window, so ground under two taken windows counts twice. A 100
    // by 100 place at 0,0 and an equal window at 60,70 share 40 * 30 = 1200.
    auto covered = [&](const Rect& place) {
        int64_t sum = 0;
        for (const Rect& r : taken) {
            const int w = std::min(place.right(), r.right()) - std::max(place.x, r.x);
            const int h = std::min(place.bottom(), r.bottom()) - std::max(place.y, r.y);
            if (w > 0 && h > 0) sum += int64_t(w) * h;
        }
        return sum;
    };
    Rect best{area.x, area.y, width, height};
    int64_t least = covered(best);
    for (const auto& [x, y] : corners) {
        const Rect place{std::clamp(x, area.x, area.right() - width),
                         std::clamp(y, area.y, area.bottom() - height), width, height};
        const int64_t cover = covered(place);
        if (cover < least || (cover == least && (place.y < best.y || (place.y == best.y && place.x < best.x)))) {
            best = place;
            least = cover;
        }
    }
    return best;
}

std::optional<std::vector<Rect>> tileWithoutOverlap(const Rect& area,
                                                    const std::vector<Size>& least) {
    std::vector<size_t> order(least.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return int64_t(least[a].width) * least[a].height > int64_t(least[b].width) * least[b].height;
    });
    std::vector<Rect> places(least.size());
    std::vector<Rect> taken;
    for (const size_t i : order) {
        // The same size as least and wanted rules out a cut place. One window without a place ends
        // the tiling, as earlier ones are not moved.
        const std::optional<Rect> place = freePlace(area, taken, least[i], least[i]);
        if (!place) return std::nullopt;
        places[i] = *place;
        taken.push_back(*place);
    }
    // Growth changes places itself, so each window measures against neighbours already grown and
    // no gap is claimed twice. The width is set before the height, so that roomBelow looks under
    // the widened window.
    for (const size_t i : order) {
        std::vector<Rect> others;
        for (size_t j = 0; j < places.size(); ++j)
            if (j != i) others.push_back(places[j]);
        places[i].width = roomRight(area, places[i], others) - places[i].x;
        places[i].height = roomBelow(area, places[i], others) - places[i].y;
    }
    return places;
}

} // namespace velk::ui
