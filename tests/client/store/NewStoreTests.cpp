// The store screen on the booted game, as the game opens it: by a store link or by showing its screen id
// with push arguments; closed by its close button (a tap through the hit test) or by the close event.
// The sections stand and show as tuning "store_layout"."SectionLayout" says.

#include "support/StoreSession.h"

#include "core/EventManager.h"
#include "core/GameEvents/StoreEvents.h"
#include "store/EStoreSection.h"
#include "store/NewStore.h"
#include "offers/SalesOffersManager.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace StoreTest
{
namespace
{
using Store::EStoreSection;

ScreenIDObject* StoreID()
{
    return Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
}

NewStore* StoreScreen()
{
    ScreenIDObject* id = StoreID();
    return id != nullptr ? id->GetScreen<NewStore>() : nullptr;
}

std::string Dump()
{
    return Engine::UI::ViewTree::Capture().ToString();
}

// Where a section stands among the placed sections; -1 when it has no place.
int Place(const NewStore& store, EStoreSection section)
{
    const std::vector<EStoreSection> order = store.SectionOrder();
    const auto it = std::find(order.begin(), order.end(), section);
    return it != order.end() ? static_cast<int>(it - order.begin()) : -1;
}

int ShownAssistantTiles()
{
    int shown = 0;
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    for (const char* type : {"Banker", "Ad_Pass", "Market_Guru", "Franchise_Assistant"})
        if (const Engine::UI::ViewNode* tile = tree.Find(std::string("Content/Assistants/Grid/") + type);
            tile != nullptr && tile->Visible)
            ++shown;
    return shown;
}

std::string Layout(const std::string& sectionLayout)
{
    return R"({"SectionLayout": )" + sectionLayout +
           R"(, "Assistants": ["Banker", "Ad_Pass", "Market_Guru", "Franchise_Assistant"],
              "SAO": [], "EventSAO": [], "GoldPacks": ["gems_small"],
              "AdPassTokenPacks": ["adtokens_small"], "Banker": ["Banker"], "AdExec": ["Ad_Pass"],
              "MarketingGuru": ["Market_Guru"], "Franchise": ["Franchise_Assistant"]})";
}

// ---- the layout, one booted game per table row ------------------------------------------------------

struct LayoutCase
{
    const char* name;
    const char* sectionLayout;
    // Expected shown, and where each listed section stands counted from the end (1: last).
    bool assistantsShown;
    bool specialOffersCounted;
    int assistantsFromEnd;
    int specialOffersFromEnd;
    int warnings;
};

class NewStoreLayoutTest : public StoreSession, public ::testing::WithParamInterface<LayoutCase>
{
protected:
    Options GetStoreOptions() const override
    {
        Options options;
        options.Tuning = {{"store_layout", Layout(GetParam().sectionLayout)}};
        return options;
    }
};

TEST_P(NewStoreLayoutTest, SectionsStandInLayoutOrderAndOnlyACountOtherThanZeroShowsThem)
{
    const LayoutCase& c = GetParam();
    RunCommand("team.setdefault('Inventory', {}).pop('Banker', None)");
    Engine::LogCapture log;
    EventManager::Raise(GameEvents::GoToStoreLink(EStoreSection::Assistants));
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("Store"); })) << Dump();
    NewStore* store = StoreScreen();
    ASSERT_NE(store, nullptr);

    EXPECT_EQ(store->SectionShown(EStoreSection::Assistants), c.assistantsShown) << Dump();
    EXPECT_EQ(ShownAssistantTiles() > 0, c.assistantsShown);
    EXPECT_EQ(store->SectionCount(EStoreSection::SpecialOffers) != 0, c.specialOffersCounted);
    if (!c.specialOffersCounted)
    {
        EXPECT_FALSE(store->SectionShown(EStoreSection::SpecialOffers));
    }
    // A section the layout does not list stays hidden (the daily reward section is never listed here).
    EXPECT_FALSE(store->SectionShown(EStoreSection::DailyReward));
    const int placed = static_cast<int>(store->SectionOrder().size());
    if (c.assistantsFromEnd > 0)
    {
        EXPECT_EQ(Place(*store, EStoreSection::Assistants), placed - c.assistantsFromEnd);
    }
    if (c.specialOffersFromEnd > 0)
    {
        EXPECT_EQ(Place(*store, EStoreSection::SpecialOffers), placed - c.specialOffersFromEnd);
    }
    const auto skipped = std::count_if(log.GetLines().begin(), log.GetLines().end(),
                                       [](const Engine::LogLine& line)
                                       {
                                           return line.Type == Engine::LogType::Warning &&
                                                  (line.Text.find("names no store section") != std::string::npos ||
                                                   line.Text.find("has no count") != std::string::npos);
                                       });
    EXPECT_EQ(skipped, c.warnings);
}

const LayoutCase kLayouts[] = {
    {"count 1", R"([["Assistants", 1], ["Premium", 0], ["SpecialOffers", 1]])", true, true, 3, 1, 0},
    {"count 5 shows as count 1", R"([["Assistants", 5], ["Premium", 0], ["SpecialOffers", 5]])", true, true, 3, 1, 0},
    {"count 0 hides", R"([["Assistants", 0], ["SpecialOffers", 1]])", false, true, 2, 1, 0},
    {"SAO only moves the special offers", R"([["Assistants", 1], ["Premium", 0], ["SAO", 1]])", true, false, 3, 1, 0},
    {"names that are no section are skipped", R"([["Default", 1], ["Bogus", 1], ["Assistants", 1]])", true, false, 1, 0, 2},
    {"an entry without a count is skipped", R"([["SpecialOffers", "many"], ["Assistants", 1]])", true, false, 1, 0, 1},
    {"no layout shows nothing", R"([])", false, false, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Layouts, NewStoreLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& layout)
                         {
                             std::string name = layout.param.name;
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// ---- the bundled layout ----------------------------------------------------------------------------

class NewStoreScreenTest : public StoreSession
{
protected:
    void SetUp() override
    {
        StoreSession::SetUp();
        if (HasFatalFailure())
            return;
        m_Adjusted = EventManager::AddListener<GameEvents::StoreLinkAdjusted>(
            EventManager::EventDelegate<GameEvents::StoreLinkAdjusted>(
                [this](const GameEvents::StoreLinkAdjusted&) { ++m_Adjustments; }));
    }
    void TearDown() override
    {
        m_Adjusted.Remove();
        StoreSession::TearDown();
    }
    bool Open(const ScreenInitInfo& arguments)
    {
        StoreID()->Show(arguments);
        return PumpUntil([] { return ShownPopup("Store"); });
    }
    bool CloseByTap()
    {
        // A popup that went leaves its touch blocker until its fade is over, as for a person.
        PumpUntil([this] { return CheckTapRegistered("Store/Close").Pressable; }, 120);
        if (!TapRegistered("Store/Close"))
            return false;
        return PumpUntil([] { NewStore* store = StoreScreen(); return store != nullptr && !store->IsPushed(); });
    }
    EventManager::EventListenerHandle m_Adjusted;
    int m_Adjustments = 0;
};

// The bundled layout lists every section the screen places, in its order.
TEST_F(NewStoreScreenTest, TheBundledLayoutPlacesEverySectionInItsOrder)
{
    ASSERT_TRUE(Open({EStoreSection::Assistants})) << Dump();
    const NewStore* store = StoreScreen();
    const std::vector<EStoreSection> expected{
        EStoreSection::DailyReward,  EStoreSection::SpecialOffers, EStoreSection::Assistants,
        EStoreSection::PosterChests, EStoreSection::Collectibles,  EStoreSection::Consumables,
        EStoreSection::Premium,      EStoreSection::CashAdvancePacks, EStoreSection::AdPassTokens};
    EXPECT_EQ(store->SectionOrder(), expected);
    for (const EStoreSection section : {EStoreSection::DailyReward, EStoreSection::Assistants, EStoreSection::Premium})
        EXPECT_TRUE(store->SectionShown(section)) << Store::ToString(section) << "\n" << Dump();
    // The poster boxes wait for the collectibles tutorial.
    EXPECT_FALSE(store->SectionShown(EStoreSection::PosterChests));
}

// Push arguments: element 0 is the section (anything else reads as Default, with a warning); the keys
// follow, each with its value; values of the wrong type and strings that are no key are skipped.
TEST_F(NewStoreScreenTest, PushArgumentsFollowTheConvention)
{
    struct Case
    {
        const char* name;
        ScreenInitInfo arguments;
        EStoreSection section;
        Store::EStoreAssistant assistant;
        std::string specialOffer;
        bool warned;
        // The assistant offer's tile was clicked: its purchase popup shows over the store.
        bool assistantPopup = false;
    };
    const Case cases[] = {
        {"none", {}, EStoreSection::Default, Store::EStoreAssistant::None, "", false},
        {"a section", {EStoreSection::Premium}, EStoreSection::Premium, Store::EStoreAssistant::None, "", false},
        {"a section's name, not a section", {std::string("Assistants")}, EStoreSection::Default,
         Store::EStoreAssistant::None, "", true},
        {"an int, not a section", {4}, EStoreSection::Default, Store::EStoreAssistant::None, "", true},
        {"keys with values",
         {EStoreSection::Assistants, std::string(NewStore::SPECIAL_OFFER_TO_OPEN), std::string("sao_x"),
          std::string(NewStore::ASSISTANT_OFFER_TO_OPEN), Store::EStoreAssistant::MarketingGuru},
         EStoreSection::Assistants, Store::EStoreAssistant::MarketingGuru, "sao_x", false, true},
        {"no key and non-strings skipped",
         {EStoreSection::Consumables, 7, std::string("Unknown"), std::string(NewStore::SPECIAL_OFFER_TO_OPEN),
          std::string("sao_y")},
         EStoreSection::Consumables, Store::EStoreAssistant::None, "sao_y", false},
        {"a value of the wrong type",
         {EStoreSection::Consumables, std::string(NewStore::ASSISTANT_OFFER_TO_OPEN), 3},
         EStoreSection::Consumables, Store::EStoreAssistant::None, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        ASSERT_TRUE(Open(c.arguments)) << Dump();
        const NewStore* store = StoreScreen();
        EXPECT_EQ(store->Section(), c.section);
        EXPECT_EQ(store->AssistantOffer(), c.assistant);
        EXPECT_EQ(store->SpecialOfferToOpen(), c.specialOffer);
        EXPECT_EQ(log.Contains(Engine::LogType::Warning, "the first push argument is not a store section"),
                  c.warned);
        EXPECT_EQ(PumpUntil([] { return ShownPopup("AssistantsPopup"); }, 60), c.assistantPopup);
        if (c.assistantPopup)
        {
            EXPECT_EQ(TextAt("AssistantsPopup/Title"), "Market Guru") << Dump();
            ASSERT_TRUE(TapRegistered("Popups/AssistantsPopup/Close"));
            ASSERT_TRUE(PumpUntil([] { return ShownPopup("Store"); })) << Dump();
        }
        ASSERT_TRUE(CloseByTap()) << Dump();
    }
}

// A link while the store is down opens it at the section; while it is up the store only scrolls. Every
// scroll request is followed by StoreLinkAdjusted one frame later, not at once.
TEST_F(NewStoreScreenTest, ALinkOpensAHiddenStoreAndOnlyScrollsAShownOne)
{
    EventManager::Raise(GameEvents::GoToStoreLink(EStoreSection::Assistants));
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("Store"); })) << Dump();
    NewStore* store = StoreScreen();
    EXPECT_EQ(store->Section(), EStoreSection::Assistants);
    EXPECT_EQ(store->ReturnScreen(), nullptr);
    EXPECT_EQ(store->ScrolledTo(), EStoreSection::Assistants);

    m_Adjustments = 0;
    EventManager::Raise(GameEvents::GoToStoreLink(EStoreSection::DailyReward));
    EXPECT_EQ(m_Adjustments, 0);
    EXPECT_EQ(store->ScrolledTo(), EStoreSection::DailyReward);
    Frames(1);
    EXPECT_EQ(m_Adjustments, 1);
    Frames(30);
    EXPECT_EQ(m_Adjustments, 1);
    EXPECT_TRUE(ShownPopup("Store"));
    // Scrolling is no new push: the section the push asked for stays.
    EXPECT_EQ(store->Section(), EStoreSection::Assistants);
}

// Closed by the close event the store shows nothing again; closed by its button it shows its return
// screen.
TEST_F(NewStoreScreenTest, TheCloseEventDoesNotShowTheReturnScreen)
{
    ScreenIDObject* back = Engine::Resources::Load<ScreenIDObject>("ui/ids/MarketingBoost");
    ASSERT_NE(back, nullptr);
    struct Case
    {
        const char* name;
        bool byEvent;
    };
    for (const Case c : {Case{"closed by its button", false}, Case{"closed by the close event", true}})
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open({EStoreSection::Default, std::string(NewStore::RETURN_SCREEN), back})) << Dump();
        EXPECT_EQ(StoreScreen()->ReturnScreen(), back);
        if (c.byEvent)
        {
            EventManager::Raise(GameEvents::CloseStoreEvent());
            ASSERT_TRUE(PumpUntil([] { return !StoreScreen()->IsPushed(); }));
        }
        else
            ASSERT_TRUE(CloseByTap()) << Dump();
        Frames(60);
        EXPECT_EQ(ShownPopup("MarketingBoost"), !c.byEvent) << Dump();
        if (ShownPopup("MarketingBoost"))
        {
            back->GetScreen<ScreenBase>()->Close();
            ASSERT_TRUE(PumpUntil([] { return !ShownPopup("MarketingBoost"); }));
        }
    }
}
// A push at Default scrolls to the daily reward section while a new game's first reward is claimable and
// no tutorial runs; a push at a section scrolls there whatever the reward.
TEST_F(NewStoreScreenTest, DefaultScrollsToAClaimableDailyReward)
{
    struct Case
    {
        const char* name;
        EStoreSection pushed;
        EStoreSection scrolled;
    };
    const Case cases[] = {
        {"Default", EStoreSection::Default, EStoreSection::DailyReward},
        {"a section", EStoreSection::Assistants, EStoreSection::Assistants},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Adjustments = 0;
        ASSERT_TRUE(Open({c.pushed})) << Dump();
        EXPECT_EQ(StoreScreen()->ScrolledTo(), c.scrolled);
        EXPECT_EQ(m_Adjustments, 1) << "one scroll request, answered a frame later";
        ASSERT_TRUE(CloseByTap()) << Dump();
    }
}

// Without a return screen, a store closed by its button shows the sales offer the offers remember (and
// so forgets it); closed by the close event it leaves the remembered offer alone.
TEST_F(NewStoreScreenTest, WithoutAReturnScreenTheRememberedOfferShowsAgainUnlessClosedByTheEvent)
{
    for (const bool byEvent : {false, true})
    {
        SCOPED_TRACE(byEvent ? "closed by the close event" : "closed by its button");
        SalesOffersManager::SetLastDisplayedOffer("sao_gems_welcome", "Store", nullptr, nullptr);
        ASSERT_TRUE(Open({EStoreSection::Default})) << Dump();
        if (byEvent)
        {
            EventManager::Raise(GameEvents::CloseStoreEvent());
            ASSERT_TRUE(PumpUntil([] { return !StoreScreen()->IsPushed(); }));
        }
        else
            ASSERT_TRUE(CloseByTap()) << Dump();
        Frames(10);
        EXPECT_EQ(SalesOffersManager::LastDisplayedOfferID().empty(), !byEvent);
        SalesOffersManager::SetLastDisplayedOffer("", "", nullptr, nullptr);
        Frames(60);
    }
}

} // namespace
} // namespace StoreTest
