#pragma once

// ScreenManager: the screens of the main scene, in layers. Here: the live manager and its active
// screen, which the conditions read; the layers are scene data (engine objects implementing
// IScreenHandler), and the pushes, popups and back-key handling arrive with the UI framework.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <array>

class IScreenHandler;
class ScreenBase;

class ScreenManager : public Engine::Behaviour
{
public:
    enum class Layer
    {
        MainScreen,
        HalfScreen,
        Popups,
        NewFullScreens,
        NewFullScreenPopups,
        NewPopups,
        EventRewardPopups,
        GenericPopups,
        DebugScreen,
    };

    // The live manager, or null before its scene object exists and after it is destroyed.
    static ScreenManager* Instance();

    // The active screen of the first layer that has one, in the order HalfScreen, MainScreen, Popups,
    // EventRewardPopups, NewPopups, NewFullScreens, NewFullScreenPopups, GenericPopups; null when
    // none has. The debug layer is not consulted.
    ScreenBase* ActiveScreen() const;

    // The engine object (implementing IScreenHandler) that holds a layer: scene data.
    void SetLayer(Layer layer, Engine::Object* handler);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    IScreenHandler* Handler(Layer layer) const;

    std::array<Engine::WeakRef<Engine::Object>, 9> m_Layers;
};
