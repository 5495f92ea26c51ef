// The custom-map editor on the bundled "Map_Custom" scene: placing stations on plots (with the camera
// gliding to them), building and taking them away, dragging built stations with recorded touches
// inside the map's bounds and on a grid. The build menu in the bundled game: MapEditorBuildMenuTests.

#include "support/WorldViewTest.h"

#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/InputHandler.h"
#include "world/MapEditorBuildMenuHudButton.h"
#include "world/MapEditorManager.h"
#include "world/MapEditorManagerUtils.h"
#include "world/MapEditorSelectAndMove.h"
#include "world/MapEditorStationBlockout.h"

#include "core/EventManager.h"
#include "core/GameEvents/CameraEvents.h"

#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/World/Camera.h"
#include "Engine/World/LayerMask.h"

#include <string>
#include <vector>

namespace
{
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::PointerScript;
using WorldViewTests::WorldViewTest;

// Plots of the bundled map, in child order, and the stations' collider size.
const std::vector<Vector3> kPlots = {
    {-20.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}};
// A station's position is its minimum corner, not its centre: on the first plot, at -20, 10, it
// covers x -20 to -16 and z 10 to 14.
constexpr float kStationSize = 4.0f;

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f)
{
    return (a - b).Magnitude() <= tolerance;
}

class MapEditorTest : public WorldViewTest
{
protected:
    void SetUp() override
    {
        WorldViewTest::SetUp();
        Engine::SceneManager::LoadScene("Map_Custom");
        m_Input = MakeWorldInput();
        m_Manager = Engine::FindObjectOfType<MapEditorManager>();
        m_Tool = Engine::FindObjectOfType<MapEditorSelectAndMove>();
        m_Camera = Engine::FindObjectOfType<CameraHandler>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers unchecked.
        ASSERT_NE(m_Manager, nullptr);
        ASSERT_NE(m_Tool, nullptr);
        ASSERT_NE(m_Camera, nullptr);
        Frames(1);
    }

    // Projects through the camera as it stands at the call, so the result goes stale once the
    // camera moves or zooms.
    Vector2 ScreenOfGround(Vector3 ground) const { return ScreenOf(*m_Camera->GetCamera(), ground); }

    // Places and builds a station, then lets the camera settle.
    Engine::GameObject* Build(const std::string& key)
    {
        // The pointer is read before BuildItem because building ends the placement. The 40 frames
        // outlast the camera's glide, so points projected afterwards match the view that the
        // touches meet.
        m_Manager->SpawnItem(key);
        Engine::GameObject* station = m_Manager->GetCurrentlySpawnedItem();
        m_Manager->BuildItem();
        Frames(40);
        return station;
    }

    // A finger that comes down on a ground point, moves to another and lifts.
    void Drag(Vector3 from, Vector3 to, int frames = 6)
    {
        // Both points are projected before Run plays the first frame, so a camera that pans during
        // the drag does not shift the target.
        PointerScript()
            .Press(ScreenOfGround(from))
            .MoveTo(ScreenOfGround(to), frames)
            .Release()
            .Run(Runtime());
    }

    InputHandler* m_Input = nullptr;
    MapEditorManager* m_Manager = nullptr;
    MapEditorSelectAndMove* m_Tool = nullptr;
    CameraHandler* m_Camera = nullptr;
};

TEST_F(MapEditorTest, PlacingAStationPutsACopyOnTheFirstFreePlotAndGlidesTheCameraThere)
{
    EXPECT_EQ(m_Manager->GetBuildItemKeys(),
              (std::vector<std::string>{"Bar", "DriveIn", "MovieTheater", "Washroom"}));
    ASSERT_EQ(m_Manager->GetStationBlockouts().size(), kPlots.size());

    m_Manager->SpawnItem("Bar");
    Engine::GameObject* bar = m_Manager->GetCurrentlySpawnedItem();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MapEditorManagerUtils::GetActiveItemId(), "Bar");
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), kPlots[0]));
    EXPECT_EQ(bar->GetLayer(), Engine::World::LayerMask::kIgnoreRaycastLayer);
    EXPECT_EQ(bar->GetTransform()->GetParent()->GetGameObject()->GetName(), "Stations");
    EXPECT_TRUE(m_Camera->IsLerping());
    Frames(40);
    EXPECT_TRUE(Near(m_Camera->GetTransform()->GetPosition(), kPlots[0]));
    EXPECT_EQ(m_Camera->GetCamera()->GetOrthographicSize(), m_Camera->m_focusFovMax)
        << "zoom 40 within the focus range";

    // Only the first placement of a menu visit glides the camera.
    m_Manager->SpawnItem("DriveIn");
    // The first glide ended within the 40 frames above, so a lerp seen here could only come from
    // the second placement.
    EXPECT_FALSE(m_Camera->IsLerping());
}

TEST_F(MapEditorTest, ChoosingAgainReusesTheCopyAndAnotherItemHidesItBelowTheGround)
{
    m_Manager->SpawnItem("Bar");
    Engine::GameObject* bar = m_Manager->GetCurrentlySpawnedItem();
    m_Manager->DespawnItem();
    m_Manager->SpawnItem("Bar");
    EXPECT_EQ(m_Manager->GetCurrentlySpawnedItem(), bar) << "one placed copy per key";
    EXPECT_TRUE(bar->GetActiveSelf());

    m_Manager->DespawnItem();
    m_Manager->SpawnItem("Washroom");
    // The copy left behind is parked 10 units under the map and made inactive, not destroyed, so
    // it still counts as one of the two spawned stations below.
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), {0.0f, -10.0f, 0.0f}));
    EXPECT_FALSE(bar->GetActiveSelf());
    EXPECT_EQ(m_Manager->GetSpawnedStations().size(), 2u);

    m_Manager->SpawnItem("Carousel");
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Warning, "no station template for 'Carousel'"));
}

TEST_F(MapEditorTest, BuildingTakesThePlotUntilNoneIsFreeAndEachKeyKeepsOneCopy)
{
    std::vector<Engine::GameObject*> built;
    // Each station takes the first vacant plot, so this order puts built[i] on kPlots[i], as the
    // loop below expects.
    for (const char* key : {"Bar", "DriveIn", "MovieTheater", "Washroom"})
        built.push_back(Build(key));
    for (std::size_t i = 0; i < kPlots.size(); ++i)
    {
        EXPECT_TRUE(Near(built[i]->GetTransform()->GetPosition(), kPlots[i])) << "station " << i;
        EXPECT_FALSE(m_Manager->GetStationBlockouts()[i]->GetIsVacant()) << "plot " << i;
    }
    EXPECT_EQ(m_Manager->GetBuiltStations(), built);

    // Every plot is taken: choosing a built key again moves its one copy to the plots' parent, and
    // building it again lists it once.
    m_Manager->SpawnItem("Bar");
    EXPECT_EQ(m_Manager->GetCurrentlySpawnedItem(), built[0]) << "one copy per key";
    EXPECT_TRUE(Near(built[0]->GetTransform()->GetPosition(), Vector3::Zero()));
    EXPECT_EQ(m_Manager->GetSpawnedStations().size(), 4u);
    // This ends the placement, which leaves the next BuildItem with nothing to build.
    m_Manager->BuildItem();
    EXPECT_EQ(m_Manager->GetBuiltStations(), built);

    // Nothing is being placed now: there is nothing to build.
    m_Manager->BuildItem();
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Warning, "nothing is being placed"));
    EXPECT_EQ(m_Manager->GetBuiltStations(), built);
}

TEST_F(MapEditorTest, ADragMovesABuiltStationOverTheGroundAndLocksTheCameraMeanwhile)
{
    Engine::GameObject* bar = Build("Bar");
    const Vector3 cameraAt = m_Camera->GetTransform()->GetPosition();
    // The script has no Release, so the finger stays down and the selection and the camera lock
    // can be read in mid-drag.
    PointerScript()
        .Press(ScreenOfGround({-18.0f, 0.0f, 12.0f}))
        .MoveTo(ScreenOfGround({-10.0f, 0.0f, 13.0f}), 6)
        .Run(Runtime());
    EXPECT_TRUE(m_Tool->IsSelected());
    EXPECT_TRUE(m_Camera->GetLockPanning());
    PointerScript().Release().Run(Runtime());
    EXPECT_FALSE(m_Tool->IsSelected());
    EXPECT_FALSE(m_Camera->GetLockPanning());
    // The station moves by the pointer's travel instead of jumping to the pointer: -18, 12 to -10,
    // 13 is +8 and +1, which takes -20, 10 to -12, 11.
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), {-12.0f, 0.0f, 11.0f}, 1e-2f))
        << bar->GetTransform()->GetPosition().x << ", " << bar->GetTransform()->GetPosition().z;
    EXPECT_TRUE(Near(m_Camera->GetTransform()->GetPosition(), cameraAt)) << "the camera did not pan";

    // A touch outside every built station pans the camera instead.
    Drag({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -5.0f});
    // The station now covers x -12 to -8 and z 11 to 15, so the touch at the origin missed it.
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), {-12.0f, 0.0f, 11.0f}, 1e-2f));
}

TEST_F(MapEditorTest, DraggingStaysHalfAUnitInsideTheMinimumEdgesAndAStationInsideTheMaximumOnes)
{
    Engine::GameObject* bar = Build("Bar");
    // Unlimited, the travel of -11.9 and -41.9 would put the station at -31.9 on both axes; it is
    // held at -29.5, half a unit inside the edge at -30.
    Drag({-18.0f, 0.0f, 12.0f}, {-29.9f, 0.0f, -29.9f}, 4);
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), {-29.5f, 0.0f, -29.5f}))
        << bar->GetTransform()->GetPosition().x << ", " << bar->GetTransform()->GetPosition().z;

    bar->GetTransform()->SetPosition({20.0f, 0.0f, 20.0f});
    m_Camera->LerpTo({20.0f, 0.0f, 20.0f}, 40.0f, -1.0f);
    // The travel of 7.9 would end at 27.9, but the position is the minimum corner, so it stops at
    // 30 - 4 = 26, where the far corner meets the edge.
    Drag({22.0f, 0.0f, 22.0f}, {29.9f, 0.0f, 29.9f}, 4);
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), {30.0f - kStationSize, 0.0f, 30.0f - kStationSize}))
        << bar->GetTransform()->GetPosition().x << ", " << bar->GetTransform()->GetPosition().z;
}

TEST_F(MapEditorTest, EdgesAndTwoFingersSelectNothing)
{
    // The edges themselves count as outside: x -20 is the minimum edge, and z 14 in the next check
    // is the maximum one, 10 + 4. A point 0.01 inside both is within.
    EXPECT_FALSE(
        MapEditorSelectAndMove::IsPointWithinBounds({-20.0f, 0.0f, 12.0f}, -20.0f, 10.0f, 4.0f, 4.0f));
    EXPECT_FALSE(
        MapEditorSelectAndMove::IsPointWithinBounds({-18.0f, 0.0f, 14.0f}, -20.0f, 10.0f, 4.0f, 4.0f));
    EXPECT_TRUE(
        MapEditorSelectAndMove::IsPointWithinBounds({-19.99f, 0.0f, 13.99f}, -20.0f, 10.0f, 4.0f, 4.0f));

    Engine::GameObject* bar = Build("Bar");
    PointerScript().Press(ScreenOfGround({-15.9f, 0.0f, 12.0f})).Release().Run(Runtime());
    EXPECT_FALSE(m_Tool->IsSelected()) << "just past the far edge";

    // Both fingers land on the station and the second travels 12 units, so it is the second finger
    // that keeps the station on its plot. The last argument of Press and MoveTo is the finger.
    PointerScript()
        .Press(ScreenOfGround({-18.0f, 0.0f, 12.0f}), 0)
        .Press(ScreenOfGround({-17.0f, 0.0f, 12.0f}), 1)
        .MoveTo(ScreenOfGround({-5.0f, 0.0f, 12.0f}), 4, 1)
        .Release(0)
        .Release(1)
        .Run(Runtime());
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), kPlots[0]));
}

TEST_F(MapEditorTest, TheGridStepMovesWholeStepsPerAxisOnly)
{
    Engine::GameObject* bar = Build("Bar");
    // The plot covers x -20 to -14 and z 10 to 16. A station exactly at the plot's position would
    // share its minimum edges; the 0.5 offset puts it strictly inside.
    const Vector3 inside = kPlots[0] + Vector3{0.5f, 0.0f, 0.5f};
    bar->GetTransform()->SetPosition(inside);
    PointerScript().Press(ScreenOfGround({-17.0f, 0.0f, 12.0f})).Run(Runtime());
    ASSERT_TRUE(m_Tool->IsSelected());
    EXPECT_TRUE(m_Tool->IsWithinStationBlockoutBounds())
        << "a 4 by 4 station strictly inside its 6 by 6 plot";
    // An axis needs a full unit of movement: 0.6 and -0.9 both fall short, so nothing moves and
    // the result is false.
    EXPECT_FALSE(m_Tool->ApplySnapToGridMovement(0.6f, -0.9f));
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), inside));
    // One moving axis is enough for true: 0.6 is dropped and 1.2 gives one step of 1 on z.
    EXPECT_TRUE(m_Tool->ApplySnapToGridMovement(0.6f, 1.2f));
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), inside + Vector3{0.0f, 0.0f, 1.0f}));
    // Even three units of movement give a single step: -3.0 moves x by -1.
    EXPECT_TRUE(m_Tool->ApplySnapToGridMovement(-3.0f, 0.0f));
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), inside + Vector3{-1.0f, 0.0f, 1.0f}));
    // x is now -20.5, beyond the plot's edge at -20, while z, 11.5 to 15.5, still fits.
    EXPECT_FALSE(m_Tool->IsWithinStationBlockoutBounds()) << "its corner left the plot";
    PointerScript().Release().Run(Runtime());
}

TEST_F(MapEditorTest, TheMouseDragSnapsInsideAPlotAndMovesFreelyOutsideIt)
{
    Engine::GameObject* bar = Build("Bar");
    const Vector3 inside = kPlots[0] + Vector3{0.5f, 0.0f, 0.5f};
    bar->GetTransform()->SetPosition(inside);
    m_Tool->m_applySnapMovement = true;
    m_Tool->HandleMouseInput(true, true, false, ScreenOfGround({-17.0f, 0.0f, 12.0f}));
    ASSERT_TRUE(m_Tool->IsSelected());
    m_Tool->HandleMouseInput(false, true, false, ScreenOfGround({-16.5f, 0.0f, 12.4f}));
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), inside)) << "less than a step";
    // Movement short of a step is kept, not lost: from the previous point, -16.5, this is only
    // 0.7, but from the press at -17 it is 1.2, enough for one step.
    m_Tool->HandleMouseInput(false, true, false, ScreenOfGround({-15.8f, 0.0f, 12.0f}));
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), inside + Vector3{1.0f, 0.0f, 0.0f}));

    // Out of the plot the drag follows the pointer freely, without the 0.5 margin.
    bar->GetTransform()->SetPosition({-28.0f, 0.0f, 0.0f});
    // The pointer goes 4.2 to the left of its last point, which would carry the station from -28
    // to -32.2; it stops at -30, the map's edge itself, where a touch drag stops at -29.5. The
    // pointer's z is unchanged, so the station's stays 0.
    m_Tool->HandleMouseInput(false, true, false, ScreenOfGround({-20.0f, 0.0f, 12.0f}));
    EXPECT_TRUE(Near(bar->GetTransform()->GetPosition(), {-30.0f, 0.0f, 0.0f}))
        << bar->GetTransform()->GetPosition().x << ", " << bar->GetTransform()->GetPosition().z;
    m_Tool->HandleMouseInput(false, false, true, ScreenOfGround({-20.0f, 0.0f, 12.0f}));
    EXPECT_FALSE(m_Tool->IsSelected());
}

TEST_F(MapEditorTest, TheHudButtonIsHiddenOffTheEditorMap)
{
    Engine::GameObject* button = Engine::GameObject::Create("MapEditorButton");
    auto* hud = button->AddComponent<MapEditorBuildMenuHudButton>();
    hud->OnMapChanged();
    // The editor scene is loaded by SetUp, yet the answer is false: it follows the current map,
    // not the loaded scene.
    EXPECT_FALSE(MapEditorManagerUtils::GetIsMapEditor()) << "no map is current";
    EXPECT_FALSE(button->GetActiveSelf());
}
} // namespace
