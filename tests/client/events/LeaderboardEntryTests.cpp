// The leaderboard row as the leaderboard screen fills it: the bundled row prefab under the HUD, filled
// from JSON entries the way the list's row descriptions fill it.

#include "support/GameScreenWorld.h"

#include "ui/LeaderboardEntry.h"
#include "ui/LeaderboardEntryInitializer.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"

#include "Engine/GameObject.h"
#include "Engine/Object.h"
#include "Engine/Resources.h"
#include "Engine/UI/Image.h"

#include <gtest/gtest.h>

namespace
{
// Each test makes its own row from the prefab and fills it from small JSON entries, without
// opening the leaderboard screen.
class LeaderboardEntryTest : public ParkTest::GameScreenWorld
{
protected:
    LeaderboardEntry* MakeRow()
    {
        auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/LeaderboardEntry");
        // ASSERT cannot be used in a function that returns a value, so the failure is noted here
        // and the null return lets the caller's ASSERT_NE stop the test.
        EXPECT_NE(prefab, nullptr);
        if (prefab == nullptr)
            return nullptr;
        // Instantiate appends "(Clone)" to the prefab's name, which is why the tests look under
        // "LeaderboardEntry(Clone)".
        Engine::GameObject* made = Engine::Instantiate(prefab, Find("ScreenCanvas/HUD")->GetTransform());
        return made->GetComponent<LeaderboardEntry>();
    }
    static Engine::Color ColorAt(const std::string& path)
    {
        return Find(path)->GetComponent<Engine::UI::Image>()->GetColor();
    }
    // The rank goes in as received, counted from zero, so Entry(3, ...) is fourth place.
    static QSDK::JSONNode Entry(std::int64_t rank, const std::string& id)
    {
        return QSDK::JSONNode::ParseJSON(R"({"rank": )" + std::to_string(rank) + R"(, "id": ")" + id +
                                         R"(", "user_data": {"name": "Greta", "score": 1234567}})");
    }
};

TEST_F(LeaderboardEntryTest, PlacesFromOneWithThePodiumColoursAndTheUsersLabel)
{
    LeaderboardEntry* row = MakeRow();
    ASSERT_NE(row, nullptr);
    const std::string base = "ScreenCanvas/HUD/LeaderboardEntry(Clone)/";
    const Engine::Color gold{1.0f, 0.84f, 0.0f, 1.0f};
    const Engine::Color plain{0.95f, 0.95f, 0.97f, 1.0f};
    const Engine::Color user{1.0f, 0.93f, 0.6f, 1.0f};

    // Fills the row straight from the JSON through the static call. The second half goes through a
    // stored description instead, as the list does.
    LeaderboardEntryInitializer::InitializeEntry(*row, Entry(0, "someone"), "CustomersServed");
    EXPECT_EQ(TextAt(base + "RankBacking/Rank"), "1");
    EXPECT_EQ(ColorAt(base + "RankBacking"), gold);
    EXPECT_EQ(TextAt(base + "Name"), "Greta");
    EXPECT_EQ(ColorAt(base + "Backing"), plain);
    EXPECT_TRUE(Shown(base + "CustomersIcon"));
    EXPECT_FALSE(Shown(base + "EarningsIcon"));

    // The player's own team ID is what marks the entry as the user's. Rank 3 becomes place 4, just
    // past the podium, so the rank backing turns plain.
    LeaderboardEntryInitializer mine(Entry(3, GameManager::Instance()->TeamID()), "TotalEarnings");
    EXPECT_TRUE(mine.IsUser);
    EXPECT_EQ(mine.Rank, 4);
    // The same row is filled again, so this also checks that the gold backing, the name and the
    // customers icon of the first filling are replaced, as a reused row needs.
    mine.Initialize(*row);
    EXPECT_EQ(TextAt(base + "RankBacking/Rank"), "4");
    EXPECT_EQ(ColorAt(base + "RankBacking"), plain);
    EXPECT_EQ(TextAt(base + "Name"), "You");
    EXPECT_EQ(ColorAt(base + "Backing"), user);
    EXPECT_FALSE(Shown(base + "CustomersIcon"));
    EXPECT_TRUE(Shown(base + "EarningsIcon"));
}

TEST_F(LeaderboardEntryTest, EntriesOrderByPlace)
{
    const LeaderboardEntryInitializer first(Entry(0, "a"), "");
    const LeaderboardEntryInitializer second(Entry(1, "b"), "");
    EXPECT_LT(first.CompareTo(second), 0);
    EXPECT_GT(second.CompareTo(first), 0);
    // Comparing an entry with itself gives zero; a lower rank sorts first.
    EXPECT_EQ(first.CompareTo(first), 0);
    // Both the rank and the ID are required: an entry lacking either one is rejected.
    EXPECT_FALSE(LeaderboardEntryInitializer::IsValidEntry(QSDK::JSONNode::ParseJSON(R"({"id": "a"})")));
    EXPECT_FALSE(LeaderboardEntryInitializer::IsValidEntry(QSDK::JSONNode::ParseJSON(R"({"rank": 0})")));
    EXPECT_TRUE(LeaderboardEntryInitializer::IsValidEntry(Entry(0, "a")));
}
} // namespace
