// The assistants service over the script's inventory: which record counts on an event map and on other
// maps, limited ownership, the product that sells an assistant, and the offer's conditions.
#include "EconomyServiceWorld.h"

#include "economy/AssistantsManager.h"

#include <gtest/gtest.h>

#include <string>

namespace EconomyTest
{
namespace
{
class AssistantsServiceTest : public EconomyServiceWorld
{
protected:
    // What GetAssistantData(type) says: "owned", "limited" or "none".
    static std::string Holding(const std::string& type)
    {
        const QSDK::JSONNode record = AssistantsManager::GetAssistantData(type);
        // Full ownership is asked first, so a record that carries both flags reads as "owned";
        // "limited" therefore means that the item is held for a time only.
        if (record.Get(AssistantsManager::HAS_ITEM).GetBool())
            return "owned";
        return record.Get(AssistantsManager::HAS_ITEM_PREFIX).GetBool() ? "limited" : "none";
    }
};

TEST_F(AssistantsServiceTest, TheRecordThatCountsFollowsTheKindOfMap)
{
    // Each row sets the kind of map, the tuning flag and the inventory, then names the holding
    // expected for "Banker". Two rows differ only in the flag: with a limited Event_Banker and a
    // plain Banker on an event map, the answer is "owned" while regular assistants count there,
    // and "limited" once they are switched off.
    const struct
    {
        const char* name;
        bool eventMap;
        bool regularOffInEvents;
        const char* team; // python on `team`
        const char* holding;
    } cases[] = {
        {"regular map, plain item owned", false, false, "team['Inventory']['Banker'] = 1", "owned"},
        {"regular map, plain item limited, no fallback", false, false,
         "team['LimitedItems'] = {'Banker': qsdk.now() + 60}", "limited"},
        {"regular map, non-event variant", false, false, "team['Inventory']['Non_Event_Banker'] = 1",
         "owned"},
        {"regular map, non-event variant limited", false, false,
         "team['LimitedItems'] = {'Non_Event_Banker': qsdk.now() + 60}", "limited"},
        {"regular map, an event variant does not count", false, false,
         "team['Inventory']['Event_Banker'] = 1", "none"},
        {"event map, event variant", true, false, "team['Inventory']['Event_Banker'] = 1", "owned"},
        {"event map, plain item as fallback", true, false, "team['Inventory']['Banker'] = 1", "owned"},
        {"event map, limited event item, plain owned", true, false,
         "team['LimitedItems'] = {'Event_Banker': qsdk.now() + 60}; team['Inventory']['Banker'] = 1",
         "owned"},
        {"event map, regular off, plain owned", true, true, "team['Inventory']['Banker'] = 1", "none"},
        {"event map, regular off, limited event item", true, true,
         "team['LimitedItems'] = {'Event_Banker': qsdk.now() + 60}; team['Inventory']['Banker'] = 1",
         "limited"},
        {"limited ownership that ended", false, false, "team['LimitedItems'] = {'Banker': qsdk.now() - 1}",
         "none"},
    };
    for (const auto& c : cases)
    {
        PatchTuning("assistants", {{"RegularAssistantsDisabledInEvents", c.regularOffInEvents}});
        // Initialised again after the patch and before the query, so that initialisation sees this
        // case's flag.
        AssistantsManager::InitializeAssistants();
        // Clears all three variants and the limited items, so nothing carries over from the row
        // before. The row's own script has to run after this, or its items would be wiped.
        RunCommand(
            std::string(
                "for key in ('Banker', 'Event_Banker', 'Non_Event_Banker'): team['Inventory'].pop(key, "
                "None)\nteam['LimitedItems'] = {}\nteam['ActiveMapData']['IsEvent'] = ") +
            (c.eventMap ? "True" : "False"));
        RunCommand(c.team);
        EXPECT_EQ(Holding("Banker"), c.holding) << c.name;
    }
}

// Follows one 90 second ownership through its end: after 60 seconds 30 remain, and after 31 more
// the clock stands at 91, one second past the end, so it no longer counts. Moving the server time
// replaces real waiting.
TEST_F(AssistantsServiceTest, ALimitedOwnershipCountsDownOnServerTimeAndThenNoLongerCounts)
{
    RunCommand("team['LimitedItems'] = {'Ad_Pass': qsdk.now() + 90}");
    EXPECT_EQ(AssistantsManager::GetAssistantData("Ad_Pass").Get("item_prefix_time_remaining").GetLong(), 90);
    EXPECT_TRUE(AssistantsManager::HasAssistantOrLimited("Ad_Pass"));
    MoveServerTime(60);
    EXPECT_EQ(AssistantsManager::GetAssistantData("Ad_Pass").Get("item_prefix_time_remaining").GetLong(), 30);
    MoveServerTime(31);
    EXPECT_FALSE(AssistantsManager::HasAssistantOrLimited("Ad_Pass"));
    EXPECT_DOUBLE_EQ(AssistantsManager::GetAssistantPower("Banker", true), 7200)
        << "the cap without the Banker";
    EXPECT_DOUBLE_EQ(AssistantsManager::GetAssistantTypePower("Market_Guru"), 2);
}

// Walks through the combinations in turn: not owned, owned with upgrades off, owned with upgrades
// on, and another assistant not owned with upgrades on. Only the third gives the upgrade product.
TEST_F(AssistantsServiceTest, TheProductSoldIsTheUpgradeOnlyWhenOwnedAndUpgradesAreOn)
{
    // Starts as true so that the false expected after the first call proves the function writes
    // its second argument even when the assistant is not owned.
    bool has = true;
    EXPECT_EQ(AssistantsManager::GetAssistantProductID("Market_Guru", has), "assistant_market_guru");
    EXPECT_FALSE(has);
    RunCommand("team['Inventory']['Market_Guru'] = 1");
    EXPECT_EQ(AssistantsManager::GetAssistantProductID("Market_Guru", has), "assistant_market_guru")
        << "upgrades off: still the product";
    EXPECT_TRUE(has);
    PatchTuning("assistants", {{"upgrade_assistants_enabled", true}});
    // The patched switch is followed by a new initialisation before the product is asked for
    // again; the inventory is unchanged, so the switch alone accounts for the different answer.
    AssistantsManager::InitializeAssistants();
    EXPECT_EQ(AssistantsManager::GetAssistantProductID("Market_Guru", has), "assistant_market_guru_upgrade");
    // Upgrades are still on here, which shows that the switch is not enough without ownership. It
    // also turns the flag from true back to false.
    EXPECT_EQ(AssistantsManager::GetAssistantProductID("Banker", has), "assistant_banker") << "not owned";
    EXPECT_FALSE(has);
    EXPECT_TRUE(AssistantsManager::IsAssistantUnlocked("Market_Guru")) << "no conditions";
    // Covers the second way of having no conditions: an object that is present but empty must
    // unlock the assistant just as the unpatched tuning does.
    PatchTuning("assistants",
                {{"assistants", {{"Market_Guru", {{"display_conditions", nlohmann::json::object()}}}}}});
    EXPECT_TRUE(AssistantsManager::IsAssistantUnlocked("Market_Guru")) << "empty conditions";
}
} // namespace
} // namespace EconomyTest
