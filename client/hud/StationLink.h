#pragma once

// StationLink: a station row of the manager preferences panel: the station's icon, name and colour
// footer. Pressing the row of the manager's assigned station (its "assigned" mark shown, a station id
// and an index of 0 or more) closes the manager screens of the main layer, opens that instance's
// upgrade screen (after the pop-out of another instance's upgrade screen open on the half layer,
// leaving the very same instance's open) and closes the screen that holds the row. The assigned and
// likes marks follow the flags given to Initialize, and the row's button takes presses exactly when a
// press acts. The scene binds the button's click to OnPress.

#include "core/AnimationKey.h"
#include "ui/ScreenInitInfo.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class ColorLookup;
class MapStationIconsLookup;
class ScreenIDObject;
class UIRegistry;

class StationLink final : public Engine::Behaviour
{
public:
    void Initialize(const std::string& stationID, bool assigned, bool likes, std::int32_t stationIndex,
                    bool extractFromTuning);
    void OnPress();
    void PushStationDisplay();

    // A press would act (the button takes presses exactly then).
    bool CanPress() const;

    // Registers the component type "StationLink", its fields and OnPress.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_StationDisplay;
    Engine::WeakRef<ScreenIDObject> m_ManagerDisplay;
    Engine::WeakRef<ScreenIDObject> m_ManagersOfficeDisplay;
    Engine::WeakRef<ColorLookup> m_StationColors;
    Engine::WeakRef<MapStationIconsLookup> m_MapStationIconsLookup;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Image> m_Footer;
    Engine::WeakRef<Engine::UI::Text> m_StationName;
    Engine::WeakRef<Engine::GameObject> m_Assigned;
    Engine::WeakRef<Engine::GameObject> m_Likes;
    Engine::WeakRef<AnimatedButton> m_AnimatedButton;

protected:
    void OnDestroy() override;

private:
    ScreenInitInfo StationDisplayInfo() const;
    void RemovePopListener();

    std::string m_StationID;
    std::int32_t m_StationIndex = -1;
    // The pop listener added to an open upgrade screen of another instance, until it fires.
    std::shared_ptr<const std::function<void(Engine::Transform*)>> m_PopListener;
    std::vector<AnimationKey> m_PopListenerPath;
    Engine::WeakRef<UIRegistry> m_PopListenerRegistry;
};
