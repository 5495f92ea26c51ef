// Billboards on the game-screen fixture: a billboard made as a map scene places it (two alternative
// models, each a quad with a mesh renderer under a parent, a tap collider), the posters owned through
// the team's collectibles as the scripts keep them, the cross-fade read back from the shown model's
// property block, and the tap through the map camera.

#include "support/GameScreenWorld.h"

#include "simulation/BillboardPoster.h"
#include "simulation/Customer.h"

#include "collectibles/CollectiblesPopup.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "simulation/EmojiData.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "simulation/SimManager.h"
#include "ui/ScreenIDObject.h"

#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Time.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/Sprite.h"
#include "Engine/Texture.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/MeshRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace
{
// Exercises a billboard from its first frame to its tap, in a map with a camera and with an extra
// event poster overlaid. Ownership is written into the team data, so a billboard reads it when it
// starts or when a PosterUnlocked event is raised. The fade is then followed through the indexes
// of two slots and the _Lerp value in the shown model's property block, where 0 shows slot 0 and 1
// shows slot 1. The seed counter is shared by the billboards and outlives a test, so it is reset
// on both sides of each one.
class BillboardPosterTest : public ParkTest::GameScreenWorld
{
protected:
    // A map scene with its camera, for the tap.
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        // An event poster beside the bundled ones.
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/simulation/BillboardMap");
        options.m_Scene = "StationScreenMap";
        return options;
    }
    void SetUp() override
    {
        // Puts the counter back to 10, so the draws of a test do not depend on how many billboards
        // earlier tests made.
        BillboardPoster::ResetSeedForTests();
        GameScreenWorld::SetUp();
        // A fatal failure in the base set-up returns from that function alone; without this check
        // the lines below would run on a half-built world.
        if (HasFatalFailure())
            return;
        // MakeBillboard hands these three objects to the billboard, so they must exist before it
        // is called. The two emoji assets get no content here: the tests tell them apart by
        // address.
        m_NoPoster = Engine::Texture2D::Create(4, 4, "NoPoster");
        m_NoEmoji = Engine::DataAsset::Create<EmojiData>();
        m_HasEmoji = Engine::DataAsset::Create<EmojiData>();
        // Puts the default ownership check in this service slot, since the ownership test calls it
        // and expects an answer from the team data.
        SimManager::GetServices().OwnsPosters = SimManager::DefaultServices().OwnsPosters;
    }
    void TearDown() override
    {
        BillboardPoster::ResetSeedForTests();
        GameScreenWorld::TearDown();
    }
    void Own(const std::string& poster)
    {
        // setdefault creates the dictionary only when it is missing, so posters added earlier
        // stay. The id is pasted between single quotes and must not contain one. A billboard that
        // already runs is not told here: the tests raise PosterUnlocked themselves.
        RunCommand("team.setdefault('Collectibles', {})['" + poster + "'] = {'level': 1, 'progress': 0}");
    }
    // A billboard as a map scene places it, started on the next frame.
    BillboardPoster* MakeBillboard(const std::string& name = "Billboard")
    {
        Engine::GameObject* board = Engine::GameObject::Create(name);
        board->GetTransform()->SetPosition({-12.0f, 0.0f, 0.0f}); // clear of the map's stations
        board->AddComponent<Engine::World::BoxCollider>();
        std::vector<Engine::WeakRef<Engine::GameObject>> models;
        for (const char* model : {"ModelA", "ModelB"})
        {
            Engine::GameObject* holder = Engine::GameObject::Create(model);
            // With false the holder keeps its local transform, so both models sit at the board's
            // position rather than staying at the world origin.
            holder->GetTransform()->SetParent(board->GetTransform(), false);
            Engine::GameObject* quad = Engine::GameObject::Create("Quad");
            quad->GetTransform()->SetParent(holder->GetTransform(), false);
            quad->AddComponent<Engine::World::MeshRenderer>();
            // The list takes the quad, while the tests read the active flag on its parent, ModelA
            // or ModelB: showing a model means switching the holder.
            models.emplace_back(quad);
        }
        auto* billboard = board->AddComponent<BillboardPoster>();
        // The fields are filled after AddComponent but before the first frame, because the
        // billboard starts in that frame and needs its models and fallback texture then.
        billboard->m_billboardPosters = models;
        billboard->m_noPosterTexture = m_NoPoster;
        billboard->m_noPosterEmoji = m_NoEmoji;
        billboard->m_hasPosterEmoji = m_HasEmoji;
        billboard->m_postersScreen = Engine::Resources::Load<ScreenIDObject>("ui/ids/Collectables");
        // Posters owned before this frame are in the slots when the function returns; later ones
        // need the event.
        RunFrames(1);
        return billboard;
    }
    static Engine::World::MaterialPropertyBlock Block(const BillboardPoster* billboard)
    {
        // Stays empty when no model is shown, so a missing renderer yields default values instead
        // of a crash.
        Engine::World::MaterialPropertyBlock block;
        if (const Engine::World::MeshRenderer* renderer = billboard->BillboardRenderer())
            renderer->GetPropertyBlock(block);
        return block;
    }
    // The poster id shown in slot 0 or 1.
    static std::string Shown(const BillboardPoster* billboard, int slot)
    {
        const int index = slot == 0 ? billboard->Poster1Index() : billboard->Poster2Index();
        // at() throws for an index outside the list; a negative one becomes a huge size_t and is
        // caught the same way.
        return billboard->OwnedPosters().at(static_cast<std::size_t>(index));
    }
    // Runs frames until the fade under way, or the next one, has ended (at most 10 s).
    void UntilFadeEnds(BillboardPoster* billboard)
    {
        // Passes at once if a fade is already running. 600 frames are the 10 s at 60 frames a
        // second; the end of the fade then gets up to 120 more.
        ASSERT_TRUE(FramesUntil([&] { return billboard->IsCrossfading(); }, 600));
        ASSERT_TRUE(FramesUntil([&] { return !billboard->IsCrossfading(); }, 120));
    }

    Engine::Texture2D* m_NoPoster = nullptr;
    EmojiData* m_NoEmoji = nullptr;
    EmojiData* m_HasEmoji = nullptr;
};

TEST_F(BillboardPosterTest, WithoutPostersTheNoPosterTextureShowsAndNothingFades)
{
    BillboardPoster* billboard = MakeBillboard();
    ASSERT_NE(billboard->BillboardRenderer(), nullptr);
    EXPECT_THAT(billboard->OwnedPosters(), ::testing::IsEmpty());
    EXPECT_EQ(Block(billboard).GetTexture("_Poster0"), m_NoPoster);
    EXPECT_EQ(billboard->GetEmojiData(), m_NoEmoji);
    // One of the two models is shown, the other hidden.
    const int shown = (Find("Billboard/ModelA")->GetActiveSelf() ? 1 : 0) +
                      (Find("Billboard/ModelB")->GetActiveSelf() ? 1 : 0);
    // Which model is shown is drawn at random, so the sum accepts either one, but neither none (0)
    // nor both (2).
    EXPECT_EQ(shown, 1);
    // Longer than the 10 s within which the other tests expect a fade to begin, so a fade would
    // have had time to show up.
    RunSeconds(12.0f);
    EXPECT_FALSE(billboard->IsCrossfading());
    EXPECT_EQ(Block(billboard).GetFloat("_Lerp"), 0.0f);
}

TEST_F(BillboardPosterTest, TheOwnedPostersAreTheMainOnesByGroupThenTheEventOnes)
{
    // The event poster is owned first, so finding it last in the result cannot come from the order
    // of insertion.
    for (const char* poster : {"Poster_EventTest", "Poster_Space", "Poster_Popcorn"})
        Own(poster);
    RunCommand("team['Collectibles']['Poster_Haunted'] = {'level': 0, 'progress': 1}"); // listed, not owned
    EXPECT_THAT(BillboardPoster::ReadOwnedPosters(),
                UnorderedElementsAre("Poster_Space", "Poster_Popcorn", "Poster_EventTest"));
    EXPECT_EQ(BillboardPoster::ReadOwnedPosters().back(), "Poster_EventTest") << "the event posters come last";
    const QSDK::JSONNode events = Call("GetEventPostersData").GetJSONNode();
    EXPECT_EQ(events.Get("OwnedCount").GetLong(), 1);
    // Owned posters are nested by group and then by id. The event poster is the Rare one here, so
    // a Rare group in the main data below would mean that it had been counted on both sides.
    EXPECT_TRUE(events.Get({"Owned", "Rare", "Poster_EventTest"}).IsObject());
    EXPECT_FALSE(Call("GetMainPostersData").GetJSONNode().Get({"Owned", "Rare"}).IsObject())
        << "no main Rare poster is owned";
    EXPECT_TRUE(SimManager::GetServices().OwnsPosters());
}

TEST_F(BillboardPosterTest, TheFirstUnlockShowsAtOnceAndTheSecondAlternatesWithIt)
{
    BillboardPoster* billboard = MakeBillboard();
    Own("Poster_Haunted");
    // No frame runs between the event and the checks, so the billboard has to update its list,
    // slot and emoji while handling the event.
    EventManager::Raise(GameEvents::PosterUnlocked());
    EXPECT_THAT(billboard->OwnedPosters(), ElementsAre("Poster_Haunted"));
    EXPECT_EQ(billboard->Poster1Index(), 0);
    EXPECT_EQ(billboard->GetEmojiData(), m_HasEmoji);
    RunSeconds(7.0f);
    EXPECT_FALSE(billboard->IsCrossfading()) << "one poster stays";

    Own("Poster_Popcorn");
    EventManager::Raise(GameEvents::PosterUnlocked());
    ASSERT_EQ(billboard->OwnedPosters().size(), 2u);
    // The new poster goes into the free second slot and the one on show keeps its index.
    EXPECT_EQ(billboard->Poster2Index(), 1);
    UntilFadeEnds(billboard);
    EXPECT_EQ(Block(billboard).GetFloat("_Lerp"), 1.0f) << "slot 1 shown";
    EXPECT_EQ(billboard->CrossfadeDirection(), BillboardPoster::ECrossfadeDirection::Left);
    UntilFadeEnds(billboard);
    EXPECT_EQ(Block(billboard).GetFloat("_Lerp"), 0.0f) << "back to slot 0: the two alternate";
    EXPECT_EQ(billboard->CrossfadeDirection(), BillboardPoster::ECrossfadeDirection::Right);
    // With two posters there is no spare to refill the hidden slot from, so both indexes stay and
    // only _Lerp moves: 0 to 1, then back to 0.
    EXPECT_EQ(billboard->Poster1Index(), 0);
    EXPECT_EQ(billboard->Poster2Index(), 1);
}

TEST_F(BillboardPosterTest, WithThreePostersEachFadeRevealsTheSlotRefilledBeforeIt)
{
    for (const char* poster : {"Poster_Popcorn", "Poster_Haunted", "Poster_Space"})
        Own(poster);
    BillboardPoster* billboard = MakeBillboard();
    ASSERT_EQ(billboard->OwnedPosters().size(), 3u);
    const std::string a = Shown(billboard, 0);
    const std::string b = Shown(billboard, 1);
    ASSERT_NE(a, b);
    ASSERT_EQ(billboard->AvailablePosterIndexes().size(), 1u);
    // Kept as an id, because the spare list changes with each refill: after the first fade it
    // holds a instead of c.
    const std::string c = billboard->OwnedPosters()[static_cast<std::size_t>(billboard->AvailablePosterIndexes()[0])];

    // Slots and spare go from (a, b) with c left, to (c, b) with a left, to (c, a) with b left.
    // The refill hits the slot that has just been hidden, so the visible poster does not change.
    UntilFadeEnds(billboard);
    EXPECT_EQ(Block(billboard).GetFloat("_Lerp"), 1.0f) << b << " is visible";
    EXPECT_EQ(Shown(billboard, 1), b);
    EXPECT_EQ(Shown(billboard, 0), c) << "slot 0 was refilled";
    UntilFadeEnds(billboard);
    EXPECT_EQ(Block(billboard).GetFloat("_Lerp"), 0.0f) << c << " is visible";
    EXPECT_EQ(Shown(billboard, 0), c);
    EXPECT_EQ(Shown(billboard, 1), a) << "slot 1 was refilled with the one left";

    // A poster unlocked during a fade keeps the shown slots and joins the draws.
    Own("Poster_Monster");
    ASSERT_TRUE(FramesUntil([&] { return billboard->IsCrossfading(); }, 600));
    // Read once the fade is running and before the event, as these are the two slots the event
    // must not disturb.
    const int first = billboard->Poster1Index();
    const int second = billboard->Poster2Index();
    EventManager::Raise(GameEvents::PosterUnlocked());
    EXPECT_EQ(billboard->Poster1Index(), first);
    EXPECT_EQ(billboard->Poster2Index(), second);
    // Four posters are owned and two are in the slots, which leaves two to draw from; neither may
    // be one on show, or a fade could lead to the same poster.
    EXPECT_EQ(billboard->AvailablePosterIndexes().size(), 2u);
    for (const int index : billboard->AvailablePosterIndexes())
        EXPECT_TRUE(index != first && index != second);
}

TEST_F(BillboardPosterTest, EachBillboardDrawsFromItsOwnGeneratorSeeded10Then29)
{
    for (const char* poster : {"Poster_Popcorn", "Poster_Haunted", "Poster_Space", "Poster_Monster"})
        Own(poster);
    // Reading the seed does not advance it; making a billboard does, by 19: 10, 29, 48.
    EXPECT_EQ(BillboardPoster::NextSeed(), 10);
    Engine::Random::InitState(1);
    const BillboardPoster* first = MakeBillboard("First");
    EXPECT_EQ(BillboardPoster::NextSeed(), 29);
    MakeBillboard("Second");
    EXPECT_EQ(BillboardPoster::NextSeed(), 48);

    // The draws follow the billboard's seed alone, whatever the shared generator holds.
    BillboardPoster::ResetSeedForTests();
    Engine::Random::InitState(999);
    const BillboardPoster* again = MakeBillboard("Again");
    // First has run just three frames by now, one for each billboard made, and the comparison
    // relies on it still holding its opening draw.
    EXPECT_EQ(again->Poster1Index(), first->Poster1Index());
    EXPECT_EQ(again->Poster2Index(), first->Poster2Index());
    EXPECT_EQ(again->AvailablePosterIndexes(), first->AvailablePosterIndexes());
    EXPECT_EQ(Find("Again/ModelA")->GetActiveSelf(), Find("First/ModelA")->GetActiveSelf());
}

TEST_F(BillboardPosterTest, MakingABillboardLeavesTheSharedGeneratorAlone)
{
    for (const char* poster : {"Poster_Popcorn", "Poster_Haunted", "Poster_Space"})
        Own(poster);
    // With the park paused, a frame draws nothing from the shared generator.
    SimManager::GetServices().PauseSim = [] { return true; };
    Engine::Random::InitState(77);
    const Engine::Random::State seeded = Engine::Random::GetState();
    // A control run without billboards: if the state moves here, something else draws, and the
    // final comparison would prove nothing about them.
    RunFrames(2);
    ASSERT_EQ(Engine::Random::GetState().s, seeded.s) << "the paused park drew: the check cannot be made";
    MakeBillboard("First");
    MakeBillboard("Second");
    RunFrames(2);
    EXPECT_EQ(Engine::Random::GetState().s, seeded.s) << "the billboards drew from the shared generator";
}

TEST_F(BillboardPosterTest, ResizePosterMapsTheSlotOntoTheSpritesRectangleFromTheTop)
{
    Engine::Texture2D* atlas = Engine::Texture2D::Create(200, 100, "Atlas");
    struct Case
    {
        Engine::Rect rect;
        Engine::Vector4 st;
    };
    // Scale is the rectangle's size over the texture's; the x offset is x / 200, and the y offset
    // is measured from the top, 1 - (y + height) / 100. The last case gives 50 / 200 = 0.25, 60 /
    // 100 = 0.6, 150 / 200 = 0.75 and 1 - 80 / 100 = 0.2.
    const Case cases[] = {
        {{0, 0, 200, 100}, {1.0f, 1.0f, 0.0f, 0.0f}},
        {{50, 0, 100, 50}, {0.5f, 0.5f, 0.25f, 0.5f}},
        {{0, 50, 100, 50}, {0.5f, 0.5f, 0.0f, 0.0f}},
        {{150, 20, 50, 60}, {0.25f, 0.6f, 0.75f, 0.2f}},
    };
    for (const Case& c : cases)
    {
        const Engine::Sprite* sprite = Engine::Sprite::Create(atlas, c.rect);
        const Engine::Vector4 st = BillboardPoster::ResizePoster(sprite);
        EXPECT_FLOAT_EQ(st.x, c.st.x) << c.rect.x << "," << c.rect.y;
        EXPECT_FLOAT_EQ(st.y, c.st.y) << c.rect.x << "," << c.rect.y;
        EXPECT_FLOAT_EQ(st.z, c.st.z) << c.rect.x << "," << c.rect.y;
        EXPECT_FLOAT_EQ(st.w, c.st.w) << c.rect.x << "," << c.rect.y;
    }
    // A null sprite falls back to the whole texture, scale 1 with no offset.
    const Engine::Vector4 none = BillboardPoster::ResizePoster(nullptr);
    EXPECT_EQ(none.x, 1.0f);
    EXPECT_EQ(none.z, 0.0f);
}

TEST_F(BillboardPosterTest, ATapOpensTheMainPostersOnceTheCollectiblesTutorialIsComplete)
{
    BillboardPoster* billboard = MakeBillboard();
    // True before the tutorial is done as well: the billboard takes the tap and the tutorial
    // decides whether the screen opens.
    EXPECT_TRUE(billboard->CanSelect());
    EXPECT_EQ(billboard->Priority(), 2);
    ASSERT_TRUE(TapWorld(billboard->GetGameObject()));
    // Gives a screen time to appear, so that its absence means something.
    RunFrames(30);
    EXPECT_FALSE(ScreenShown("Collectables")) << "before the collectibles tutorial";
    EXPECT_FALSE(ScreenShown("StationDisplay")) << "the tap was the billboard's";

    RunCommand("team.setdefault('Tutorial', {}).setdefault('Completed', {})['Tutorial_Collectibles'] = 1");
    ASSERT_TRUE(TapWorld(billboard->GetGameObject()));
    ASSERT_TRUE(UntilShown("Collectables")) << ViewText();
    auto* screen = Engine::Resources::Load<ScreenIDObject>("ui/ids/Collectables")->GetScreen<CollectiblesPopup>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->FocusedPanel(), screen->m_MainPostersPanel.Get());
}
// A look lasts the look time: a customer registered 2.5 s before ends its look on the first frame on
// which its timer, less each frame's time, reaches 0 (not a frame later); two customers registered in
// one frame end in the same frame, and one registered earlier ends first.
TEST_F(BillboardPosterTest, ALookEndsOnTheFirstFrameItsTimerReachesZeroAndLooksOfOneFrameEndTogether)
{
    BillboardPoster* billboard = MakeBillboard();
    const auto customer = [](const char* name)
    {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetPosition({-12.0f, 0.0f, -2.0f});
        object->AddComponent<Engine::Navigation::NavMeshAgent>();
        return object->AddComponent<Customer>();
    };
    Customer* first = customer("First");
    Customer* second = customer("Second");
    Customer* third = customer("Third");
    const auto looking = [&](const Customer* c)
    {
        const auto& list = billboard->CustomersLooking();
        return std::any_of(list.begin(), list.end(), [&](const Engine::WeakRef<Customer>& l) { return l.Get() == c; });
    };
    // timers holds the test's own countdown for each customer, expectedEnd the frame on which that
    // reaches 0, and ended the frame on which the customer was first missing from the billboard's
    // list.
    std::map<const Customer*, float> timers;
    std::map<const Customer*, int> expectedEnd;
    std::map<const Customer*, int> ended;
    billboard->AddNewCustomerLookingAtBillboard(first);
    // Copied from the billboard at registration, so the test follows its look time without
    // repeating the number.
    timers[first] = billboard->m_lookAtTimer;
    for (int frame = 1; frame <= 400 && ended.size() < 3; ++frame)
    {
        // Frames 1 to 19 have run for the first customer alone, so its look must end before the
        // other two.
        if (frame == 20)
        {
            billboard->AddNewCustomerLookingAtBillboard(second);
            billboard->AddNewCustomerLookingAtBillboard(third);
            timers[second] = timers[third] = billboard->m_lookAtTimer;
        }
        RunFrames(1);
        // Read after the frame has run, so it is the time step the billboard has just used.
        const float delta = Engine::Time::GetDeltaTime();
        // The count check comes first, so a finished countdown is neither reduced further nor
        // given a later frame.
        for (auto& [c, timer] : timers)
            if (!expectedEnd.count(c) && (timer -= delta) <= 0.0f)
                expectedEnd[c] = frame;
        // A customer not yet registered is missing from the list too; requiring an entry in timers
        // keeps the second and third from counting as ended before frame 20.
        for (const Customer* c : {first, second, third})
            if (timers.count(c) && !ended.count(c) && !looking(c))
                ended[c] = frame;
    }
    // Must stop the test here, since operator[] below would insert frame 0 for a customer whose
    // look had not ended.
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(ended[first], expectedEnd[first]);
    EXPECT_EQ(ended[second], expectedEnd[second]);
    EXPECT_EQ(ended[second], ended[third]);
    EXPECT_LT(ended[first], ended[second]);
    EXPECT_EQ(billboard->GetNumberOfCustomersLooking(), 0);
}
} // namespace
