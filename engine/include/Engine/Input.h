#pragma once
// Input: keys of the (virtual) device. The platform side (tests, the app) presses and releases keys
// between frames; game code asks during a frame. A press is "down" during the next frame only and
// held until released. The platform's back key is KeyCode::Escape.
//
//   Engine::Input::PressKey(Engine::KeyCode::Escape);   // test: the player taps back
//   runtime.Tick(dt);                                    // in Update: GetKeyDown(Escape) is true
//   Engine::Input::ReleaseKey(Engine::KeyCode::Escape);

namespace Engine
{
enum class KeyCode
{
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
};

class Input
{
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
};
} // namespace Engine
