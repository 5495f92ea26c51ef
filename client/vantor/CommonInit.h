#pragma once

// CommonInit: the common library's start-up. Register installs its two hooks with the engine's
// start-up: before the first scene loads, the configuration files are loaded
// (Vantor::CommonConfig); after it, nothing more is needed.
//
//   Vantor::CommonInit::Register();   // once, in the client's process start-up

namespace Vantor
{
class CommonInit
{
public:
    CommonInit() = delete;

    static void Register();

    static void InitConfigFiles();
    static void InitBeforeSceneLoad();
    static void InitAfterSceneLoad();
};
} // namespace Vantor
