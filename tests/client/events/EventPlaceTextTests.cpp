#include "events/EventPlaceText.h"

#include <gtest/gtest.h>

namespace
{
// Places ending in 11, 12 and 13 read "th" like every place but those ending in 1, 2 and 3.
TEST(EventPlaceTextTest, ThePlaceTakesItsSuffixFromItsLastDigitsOutsideTheTeens)
{
    const struct
    {
        std::int64_t rank;
        const char* id;
    } cases[] = {{0, "YOU_FINISHED_ST"}, {1, "YOU_FINISHED_ND"},  {2, "YOU_FINISHED_RD"},
                 {3, "YOU_FINISHED"},    {10, "YOU_FINISHED"},    {11, "YOU_FINISHED"},
                 {12, "YOU_FINISHED"},   {20, "YOU_FINISHED_ST"}, {110, "YOU_FINISHED"}};
    for (const auto& c : cases)
        EXPECT_EQ(EventPlaceText::LocalizationID(c.rank), c.id) << "rank " << c.rank;
}
} // namespace
