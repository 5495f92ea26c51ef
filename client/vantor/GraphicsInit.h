#pragma once

// GraphicsInit: the common library's graphics at start-up. Register registers the graphics types
// (quality rule sets and profiles, the light's shadow resolution, the render effects) for resource and
// scene files, and adds the start-up hook that brings up the quality settings manager before the first
// scene loads, so the device's profile is in force when the first scene is built.
//
//   Vantor::GraphicsInit::Register();   // once, in the client's process start-up, after CommonInit
//
// RegisterTypes alone is idempotent; tests that read such files call it.

namespace Vantor
{
class GraphicsInit
{
public:
    GraphicsInit() = delete;

    static void Register();
    static void RegisterTypes();
    // Creates the quality settings manager (and so applies the device's profile).
    static void InitQualitySettings();
};
} // namespace Vantor
