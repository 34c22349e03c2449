#include "ui/window_places.h"

#include <gtest/gtest.h>

namespace velk::ui {
namespace {

TEST(WindowPlacesTest, ANewWindowTakesTheHighestLeftmostFreeCorner) {
    const Rect area{0, 0, 1600, 940};
    const Rect entry{0, 0, 920, 440};
    const struct {
        const char* what;
        std::vector<Rect> taken;
        Size least;
        Size wanted;
        std::optional<Rect> place;
    } cases[] = {
        {"an empty frame", {}, {100, 100}, {500, 300}, Rect{0, 0, 500, 300}},
        {"beside the window open", {entry}, {200, 200}, {290, 370}, Rect{920, 0, 290, 370}},
        {"below when the side is too narrow", {entry}, {200, 200}, {900, 300}, Rect{0, 440, 900, 300}},
        {"shorter, where nothing fits whole",
         {entry, {920, 0, 290, 370}, {1210, 0, 290, 290}},
         {300, 200},
         {520, 720},
         Rect{920, 370, 520, 570}},
        {"no room at all", {{0, 0, 1600, 940}}, {100, 100}, {200, 200}, std::nullopt},
        {"bigger than the area", {}, {1700, 100}, {1700, 100}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Rect> place = freePlace(area, c.taken, c.least, c.wanted);
        EXPECT_EQ(place, c.place) << c.what;
        if (!place) continue;
        for (const Rect& other : c.taken) EXPECT_FALSE(place->intersects(other)) << c.what;
    }
}

// A small frame without room: Roster Entry goes where it hides the least of Game Entry, the
// corner away from its team lists and rows.
TEST(WindowPlacesTest, WithoutRoomAWindowCoversTheLeast) {
    const Rect area{0, 0, 1024, 660};
    const Rect entry{0, 0, 920, 440};
    EXPECT_FALSE(freePlace(area, {entry}, {290, 370}, {290, 370}));
    EXPECT_EQ(leastCoveringPlace(area, {entry}, {290, 370}), (Rect{734, 290, 290, 370}));
    // Nothing taken: the top left; too big: cut to the area.
    EXPECT_EQ(leastCoveringPlace(area, {}, {300, 200}), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(leastCoveringPlace(area, {entry}, {2000, 2000}), area);
}

TEST(WindowPlacesTest, TileKeepsEveryWindowWholeOrSaysItCannot) {
    // A laptop's frame: Game Entry, Roster Entry, Divisions and a print window.
    const Rect area{0, 0, 1366, 690};
    const std::vector<Size> least = {{920, 440}, {290, 370}, {280, 290}, {650, 170}};
    const std::optional<std::vector<Rect>> places = tileWithoutOverlap(area, least);
    ASSERT_TRUE(places);
    ASSERT_EQ(places->size(), least.size());
    for (size_t i = 0; i < places->size(); ++i) {
        const Rect& r = (*places)[i];
        EXPECT_TRUE(area.contains(r)) << i;
        EXPECT_GE(r.width, least[i].width) << i;
        EXPECT_GE(r.height, least[i].height) << i;
        for (size_t j = i + 1; j < places->size(); ++j)
            EXPECT_FALSE(r.intersects((*places)[j])) << i << " and " << j;
    }
    EXPECT_EQ((*places)[0], (Rect{0, 0, 920, 440})); // the largest first, at the corner

    // Two windows that need the whole height each cannot tile.
    EXPECT_FALSE(tileWithoutOverlap(area, {{900, 600}, {900, 600}}));
    EXPECT_EQ(tileWithoutOverlap(area, {}), std::vector<Rect>{});
}

} // namespace
} // namespace velk::ui
