// The custom-map editor in the bundled game: the developer's switch to "Map_Custom" makes it the editor
// map, and its build menu is a screen of the main layer, opened through its id and used by taps on the
// game's screen canvas: choosing items places their stations, the build button builds and closes, and
// closing without building takes the placed station away.

#include "support/EventRecorder.h"
#include "support/MapWorld.h"

#include "core/AnimationKey.h"
#include "core/GameEvents/CameraEvents.h"
#include "ui/AnimatedButton.h"
#include "ui/IScreenHandler.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandler.h"
#include "world/MapEditorBuildMenu.h"
#include "world/MapEditorBuildMenuDetailsBar.h"
#include "world/MapEditorBuildMenuItem.h"
#include "world/MapEditorManager.h"
#include "world/MapEditorManagerUtils.h"
#include "world/MapEditorStationBlockout.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using MarqueeTest::MapWorld;

namespace
{
// Boots the game, switches it to the custom map and drives the build menu with simulated taps,
// checking each step on the screen and in the MapEditorManager. A tap at an element's centre goes
// through the event system to an item; the manager then holds the station placed for it, and the
// camera may be asked to focus on it. The build button turns the current station into a built one
// and closes the menu, while leaving by the back key takes it away. Open has to come before any
// item or button is looked up, because it waits until the menu stands still.
const std::vector<std::string> kKeys = {"Bar", "DriveIn", "MovieTheater", "Washroom"};

// Counts matching lines, not matches: a line that holds the text twice counts once. The type must
// match too, so an error with the same text is left out.
std::size_t Lines(const Engine::LogCapture& log, Engine::LogType type, const std::string& text)
{
    std::size_t count = 0;
    for (const Engine::LogLine& line : log.GetLines())
        if (line.Type == type && line.Text.find(text) != std::string::npos)
            ++count;
    return count;
}

std::string PathText(const UIRegister* entry)
{
    // A missing register becomes a readable text, so a failed comparison prints it instead of
    // crashing on null.
    return entry != nullptr ? UIRegister::PathToString(entry->GetPath()) : "<no register>";
}

// The name of the state the button's animator shows, and whether it shows that state's end.
std::string ButtonState(const MapEditorBuildMenuItem* item)
{
    const auto* button = dynamic_cast<const AnimatedButton*>(item->m_animatedButton.Get());
    UIAnimator* animator = button != nullptr ? button->Animator() : nullptr;
    const UIAnimator::AnimationState* state = animator != nullptr ? animator->GetCurrentState() : nullptr;
    if (state == nullptr)
        return "<none>";
    // The suffix makes a comparison with a bare name such as "Enable" check two things: the state
    // is the right one and its animation has ended.
    return state->GetName() + (animator->IsAnimating() ? " (playing)" : "");
}

class MapEditorBuildMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_World = std::make_unique<MapWorld>();
        ASSERT_TRUE(m_World->BootToMap());
        ASSERT_TRUE(m_World->SwitchToMap(MapEditorManagerUtils::MAP_EDITOR_TUNING_ID));
        ASSERT_TRUE(Engine::SceneManager::GetSceneByName("Map_Custom").IsLoaded());
        // The manager and the camera are looked up only after the switch, once the custom map's
        // scene is known to be loaded. Found earlier, they could be missing or belong to the map
        // that was left.
        m_Manager = Engine::FindObjectOfType<MapEditorManager>();
        m_Camera = Engine::FindObjectOfType<CameraHandler>();
        ASSERT_NE(m_Manager, nullptr);
        ASSERT_NE(m_Camera, nullptr);
        // Created last, so focus requests made during the boot and the switch are not in its
        // count. The tests rely on this when they expect exactly one or two.
        m_Focus = std::make_unique<MarqueeTest::EventRecorder<GameEvents::FocusCameraEvent>>();
    }

    void Frames(int count) { m_World->Session().PumpFrames(count); }

    static ScreenIDObject* MenuID()
    {
        return Engine::Resources::Load<ScreenIDObject>("ui/ids/MapEditorBuildMenu");
    }

    // Opens the menu through its id, as the HUD's build button does, and waits until it is in.
    MapEditorBuildMenu* Open()
    {
        ScreenIDObject* id = MenuID();
        // EXPECT with an explicit return stands in for ASSERT, which cannot be used in a function
        // that returns a value. Callers therefore check the result for null themselves.
        EXPECT_NE(id, nullptr) << "the bundled id of the build menu";
        if (id == nullptr)
            return nullptr;
        id->Show();
        auto* menu = id->GetScreen<MapEditorBuildMenu>();
        EXPECT_NE(menu, nullptr) << "the main layer makes the menu from its lookup";
        if (menu == nullptr)
            return nullptr;
        // Being pushed is not enough: while the transition runs the elements may still move, and a
        // tap aimed at a centre read too early could miss.
        EXPECT_TRUE(
            m_World->Session().PumpUntil([menu] { return menu->IsPushed() && !menu->IsTransitioning(); }));
        return menu;
    }

    static Engine::Vector2 CentreOf(const Engine::Component* component)
    {
        const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(component->GetGameObject());
        // Without a RectTransform the result is a fixed point with negative coordinates instead of
        // a null dereference. The component itself must not be null.
        return rect != nullptr ? rect->GetWorldRect().Center() : Engine::Vector2{-1.0f, -1.0f};
    }

    // A finger's tap at the centre of the element, through the event system; then the frame that
    // dispatches it and one more.
    void Tap(const Engine::Component* component)
    {
        Engine::UI::PointerInput::Tap(CentreOf(component));
        Frames(2);
    }

    // Searches only the items the menu shows now and gives null for an unknown key. Tap does not
    // accept null, so pass the result on directly only for a key that is sure to be shown.
    static MapEditorBuildMenuItem* Item(MapEditorBuildMenu* menu, const std::string& key)
    {
        for (MapEditorBuildMenuItem* item : menu->GetShownItems())
            if (item->GetItemId() == key)
                return item;
        return nullptr;
    }

    static Engine::GameObject* BuildButton(MapEditorBuildMenu* menu)
    {
        // The button is reached through its register in the details bar, the same component whose
        // path the tests read. Either link may be null, which gives a null button.
        const MapEditorBuildMenuDetailsBar* bar = menu->m_buildDetailsBar.Get();
        const UIRegister* entry = bar != nullptr ? bar->m_buildButtonRegister.Get() : nullptr;
        return entry != nullptr ? entry->GetGameObject() : nullptr;
    }

    // Declared before the recorder, so it is destroyed after it: members go in reverse order, and
    // the recorder is gone before the world it listens to.
    std::unique_ptr<MapWorld> m_World;
    // The camera focus requests since the map came up.
    std::unique_ptr<MarqueeTest::EventRecorder<GameEvents::FocusCameraEvent>> m_Focus;
    MapEditorManager* m_Manager = nullptr;
    CameraHandler* m_Camera = nullptr;
};

TEST_F(MapEditorBuildMenuTest, TheSwitchToTheCustomMapMakesItTheEditorMapUntilTheNextSwitch)
{
    EXPECT_TRUE(MapEditorManagerUtils::GetIsMapEditor());
    // Compares the order as well as the content. kKeys is in alphabetical order, and the menu is
    // later held to the same list.
    EXPECT_EQ(m_Manager->GetBuildItemKeys(), kKeys);
    EXPECT_EQ(m_World->Recorded().OkPopups.size(), 0u) << "the map needs no bundle";

    ASSERT_TRUE(m_World->SwitchToMap("Map_001"));
    EXPECT_FALSE(MapEditorManagerUtils::GetIsMapEditor());
}

TEST_F(MapEditorBuildMenuTest, TheMenuOpensOnTheMainLayerWithAnItemPerTemplateInTextOrder)
{
    // Capturing starts before the menu is opened because the warnings counted at the end are
    // logged while its items are made.
    Engine::LogCapture log;
    MapEditorBuildMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ScreenManager::Instance()->MainScreen()->ActiveScreen(), menu);
    EXPECT_TRUE(menu->m_scrollRect.Get()->GetEnabled()) << "scrolling is on once the menu is in";

    const std::vector<MapEditorBuildMenuItem*> items = menu->GetShownItems();
    std::vector<std::string> shown;
    for (MapEditorBuildMenuItem* item : items)
    {
        shown.push_back(item->GetItemId());
        EXPECT_EQ(item->m_itemName.Get()->GetText(), item->GetItemId());
        EXPECT_EQ(PathText(item->m_UIRegister.Get()), "MapEditor/BuildMenu/BuildItem/" + item->GetItemId())
            << "the item id is the item's dynamic key";
        EXPECT_EQ(ButtonState(item), "Enable");
        // The hit test names what would take a click at that point. Equality with the item's own
        // path shows that no other element lies over its centre and takes the tap instead.
        EXPECT_EQ(Engine::UI::HitTest::At(CentreOf(item)).ClickHandler,
                  Engine::UI::HitTest::PathOf(item->GetGameObject()))
            << item->GetItemId() << " takes a tap";
    }
    EXPECT_EQ(shown, kKeys);
    // The registry must lead to the very same rect as the menu's item, which shows that the item
    // was registered under its key and not just labelled with it.
    EXPECT_EQ(Engine::Resources::Load<UIRegistry>("ui/UIRegistry")
                  ->GetRectTransform({"MapEditor", "BuildMenu", "BuildItem", "MovieTheater"}),
              Engine::UI::RectTransform::Of(Item(menu, "MovieTheater")->GetGameObject()));
    // One warning is expected for each copy, so four keys give four. Items prepared in advance
    // would lower the count.
    EXPECT_EQ(Lines(log, Engine::LogType::Warning, "Increasing list size during runtime"), kKeys.size())
        << "the items are copied from the template on demand";
}

TEST_F(MapEditorBuildMenuTest, TappedItemsPlaceTheirStationsAndTheBuildButtonBuildsAndCloses)
{
    MapEditorBuildMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    MapEditorBuildMenuItem* theater = Item(menu, "MovieTheater");
    ASSERT_NE(theater, nullptr);
    Tap(theater);
    EXPECT_EQ(menu->GetSelectedBuildItem(), theater);
    EXPECT_TRUE(theater->IsSelected());
    EXPECT_FALSE(theater->m_hitbox.Get()->GetRaycastTarget()) << "the chosen item takes no touches";
    EXPECT_FALSE(theater->m_animatedButton.Get()->Interactive());
    EXPECT_EQ(ButtonState(theater), "Release") << "the chosen item shows its released look";
    EXPECT_EQ(Engine::UI::HitTest::At(CentreOf(theater)).ClickHandler, "") << "a second tap reaches nothing";
    // Kept for later: after the next choice the same object is examined again, to see that it was
    // hidden and not destroyed.
    Engine::GameObject* placed = m_Manager->GetCurrentlySpawnedItem();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetName(), "MovieTheater(Clone)");
    EXPECT_TRUE(m_Camera->IsLerping()) << "the camera glides to the placed station";
    ASSERT_EQ(m_Focus->Count(), 1u);
    EXPECT_EQ(m_Focus->Records()[0].m_Position, placed->GetTransform()->GetPosition());
    const MapEditorBuildMenuDetailsBar* bar = menu->m_buildDetailsBar.Get();
    EXPECT_EQ(bar->m_itemNameLabel.Get()->GetText(), "MovieTheater");
    EXPECT_EQ(bar->m_itemDescriptionLabel.Get()->GetText(), "MovieTheater");
    // The last part of the path follows the choice: MovieTheater here, Bar after the next tap.
    // Code that finds the button by its path must use the key of the item chosen at that moment.
    EXPECT_EQ(PathText(bar->m_buildButtonRegister.Get()), "MapEditor/BuildMenu/Build/MovieTheater");

    // Another choice: the first item is released and its station hidden below the ground.
    Tap(Item(menu, "Bar"));
    EXPECT_FALSE(theater->IsSelected());
    EXPECT_TRUE(theater->m_hitbox.Get()->GetRaycastTarget());
    EXPECT_EQ(ButtonState(theater), "Enable");
    EXPECT_FALSE(placed->GetActiveSelf());
    // Deselecting does two things to the station, switching it off and lowering it to y = -10, so
    // both are checked.
    EXPECT_EQ(placed->GetTransform()->GetPosition().y, -10.0f);
    EXPECT_EQ(PathText(bar->m_buildButtonRegister.Get()), "MapEditor/BuildMenu/Build/Bar");
    // The count is still the 1 from the theater: placing the Bar in the same visit sends no second
    // request.
    EXPECT_EQ(m_Focus->Count(), 1u) << "only the first placement of a visit glides the camera";

    Engine::GameObject* build = BuildButton(menu);
    ASSERT_NE(build, nullptr);
    Tap(build->GetComponent<AnimatedButton>());
    // Closing takes some frames, so the test waits for the menu's object to become inactive. The
    // object still exists afterwards, which is why the captured pointer can be read.
    ASSERT_TRUE(m_World->Session().PumpUntil([menu] { return !menu->GetGameObject()->GetActiveSelf(); }))
        << "building closes the menu";
    EXPECT_EQ(ScreenManager::Instance()->MainScreen()->ActiveScreen(), nullptr);
    // Two stations were placed but only the one chosen last is built. The fatal check also guards
    // the index 0 below.
    ASSERT_EQ(m_Manager->GetBuiltStations().size(), 1u);
    Engine::GameObject* built = m_Manager->GetBuiltStations()[0];
    EXPECT_EQ(built->GetName(), "Bar(Clone)");
    EXPECT_TRUE(built->GetActiveSelf()) << "closing keeps a built station";
    // Building also takes up the plot: the first blockout is no longer vacant.
    EXPECT_FALSE(m_Manager->GetStationBlockouts()[0]->GetIsVacant());
}

TEST_F(MapEditorBuildMenuTest, ClosingWithoutBuildingTakesThePlacedStationAwayAndTheNextChoiceGlidesAgain)
{
    MapEditorBuildMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    Tap(Item(menu, "DriveIn"));
    Engine::GameObject* placed = m_Manager->GetCurrentlySpawnedItem();
    ASSERT_NE(placed, nullptr);
    Frames(40);
    // Leaves by the back key's handler, called directly and not through a tap, so nothing has been
    // built when the menu closes.
    menu->OnAndroidBack();
    ASSERT_TRUE(m_World->Session().PumpUntil([menu] { return !menu->GetGameObject()->GetActiveSelf(); }));
    // The station is only deactivated, so the pointer stays valid and can be compared after the
    // menu is opened again.
    EXPECT_FALSE(placed->GetActiveSelf());
    EXPECT_EQ(m_Manager->GetCurrentlySpawnedItem(), nullptr);
    EXPECT_TRUE(m_Manager->GetBuiltStations().empty());

    // Opened again: the menu starts unselected, and the same choice reuses the one copy of the
    // station and glides the camera again.
    ASSERT_EQ(Open(), menu);
    EXPECT_EQ(ButtonState(Item(menu, "DriveIn")), "Enable");
    Tap(Item(menu, "DriveIn"));
    // The same pointer as in the first visit: choosing the item again wakes the existing copy and
    // makes no second one.
    EXPECT_EQ(m_Manager->GetCurrentlySpawnedItem(), placed);
    EXPECT_TRUE(placed->GetActiveSelf());
    // The recorder is not cleared between visits: one request from the first and one from the
    // second make 2.
    EXPECT_EQ(m_Focus->Count(), 2u) << "the camera glides again";
}
} // namespace
