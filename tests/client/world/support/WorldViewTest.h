#pragma once

// WorldViewTests::WorldViewTest: a fresh engine runtime over the bundled package (its shaders, quality
// rule sets, the custom map and its resources) with a data folder of the test's own, the world's view
// types registered and a 1080 x 2340 portrait screen. Builders make what a map scene holds: the full-
// screen world-input element under a canvas with an event system, and a camera rig.
//
//   class MyTest : public WorldViewTests::WorldViewTest {};
//   TEST_F(MyTest, Pans) {
//       MakeWorldInput();
//       CameraHandler* camera = MakeCameraRig();
//       Engine::UI::PointerScript().Press(Centre()).MoveTo({540, 870}, 10).Release().Run(Runtime());
//   }
//
// Frames advance with a fixed delta of 1/60 s; nothing sleeps.

#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class CameraHandler;
class InputHandler;

namespace Engine::World
{
class Camera;
}

namespace WorldViewTests
{
inline constexpr int kScreenWidth = 1080;
inline constexpr int kScreenHeight = 2340;
inline constexpr float kFrame = 1.0f / 60.0f;

class WorldViewTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Engine::Runtime& Runtime() { return *m_Runtime; }
    void Frames(int count = 1) { m_Runtime->AdvanceFrames(count, kFrame); }
    static Engine::Vector2 Centre() { return {kScreenWidth / 2.0f, kScreenHeight / 2.0f}; }

    // The shared touch list, written by a full-screen InputUIToWorld under a screen canvas with an
    // event system (as the UI's root holds it).
    InputHandler* MakeWorldInput();
    // A rig at the origin with an orthographic camera child at (0, 30, -30) looking down at 45
    // degrees at the rig's floor point; the handler reads the shared touch list and publishes itself
    // through the shared reference asset.
    CameraHandler* MakeCameraRig(float size = 10.0f);
    // The screen point where the camera sees a world point.
    static Engine::Vector2 ScreenOf(const Engine::World::Camera& camera, Engine::Vector3 world);

    std::filesystem::path m_Data;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    std::unique_ptr<Engine::LogCapture> m_Log;
};
} // namespace WorldViewTests
