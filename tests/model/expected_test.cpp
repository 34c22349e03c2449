/*
 * Pins down a result type that holds either a value or an error message. A success has an empty
 * message, and a failure can be built from a text or from a failed Status. The helper half() gives
 * both outcomes for the first tests; the later ones check access through the arrow and the star,
 * and that values and whole results move.
 */
#include "model/expected.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velk {
namespace {

// The value path relies on an implicit conversion from int: 8 gives 4, while 7 gives the message
// "7 is odd".
Expected<int> half(int n) {
    if (n % 2 != 0) return Expected<int>::failure(std::to_string(n) + " is odd");
    return n / 2;
}

TEST(Status, EmptyMessageIsSuccess) {
    EXPECT_TRUE(Status{}.ok());
    const Status failed = Status::failure("The file could not be read.");
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error, "The file could not be read.");
}

TEST(Expected, AValueIsOkWithoutAMessage) {
    const Expected<int> r = half(8);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), 4);
    EXPECT_EQ(*r, 4);
    EXPECT_TRUE(r.error().empty());
    EXPECT_TRUE(r.status().ok());
}

TEST(Expected, AFailureCarriesItsMessage) {
    const Expected<int> r = half(7);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "7 is odd");
    EXPECT_FALSE(r.status().ok());
    EXPECT_EQ(r.status().error, "7 is odd");

    const Expected<std::string> fromStatus = Status::failure("refused");
    EXPECT_FALSE(fromStatus.ok());
    EXPECT_EQ(fromStatus.error(), "refused");
}

struct Named {
    std::string name;
    std::vector<std::string> notes;
};

TEST(Expected, MembersAreReachedThroughTheArrow) {
    Expected<Named> r = Named{"Lakeview", {"a note"}};
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->name, "Lakeview");
    r->notes.push_back("another");
    EXPECT_EQ(r.value().notes.size(), 2u);
    (*r).name = "Hill Prep";
    EXPECT_EQ(r->name, "Hill Prep");
}

TEST(Expected, TheValueMovesOut) {
    // A unique_ptr cannot be copied, so this test compiles only while the value is moved both in
    // and out.
    Expected<std::unique_ptr<int>> r = std::make_unique<int>(5);
    ASSERT_TRUE(r.ok());
    std::unique_ptr<int> taken = std::move(r).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 5);

    Expected<std::vector<int>> list = std::vector<int>(1000, 3);
    const int* data = list->data();
    std::vector<int> moved = *std::move(list);
    EXPECT_EQ(moved.data(), data); // the buffer moved, nothing was copied
}

TEST(Expected, TheWholeResultMoves) {
    // std::vector moves its elements when it grows only if their move constructor cannot throw;
    // otherwise it copies those that can be copied.
    static_assert(std::is_nothrow_move_constructible_v<Expected<std::string>>);
    static_assert(std::is_nothrow_move_assignable_v<Expected<std::string>>);
    Expected<std::string> r = std::string(100, 'x');
    Expected<std::string> other = std::move(r);
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(*other, std::string(100, 'x'));

    Expected<std::string> failed = Expected<std::string>::failure("no");
    // Assigning a failure over a success must replace the state as well as the message.
    other = std::move(failed);
    EXPECT_FALSE(other.ok());
    EXPECT_EQ(other.error(), "no");
}

} // namespace
} // namespace velk
