#pragma once

// EventsButton: the HUD's live-events button. Off an event map and while live events are unlocked it
// counts down to the end of the running event that ends soonest (the joined ones and the active ones),
// else to the start of the coming event that starts soonest (behind a lock sprite); with neither it
// hides and waits for the next moment that could show one. A press opens the running event's start
// presentation (GameEvents::ShowEventStartedPresentation), or the events list when the shown event is
// coming or there is none. The countdown of a running event reaching 0 runs the map's post-load popup
// chain once; a coming one raises GameEvents::EventTimerUp. It reads EventsManager and changes no state.
//
// Checks again on map changes and event state changes, and at once when made after the boot flow.
// The countdown report is sent once per showing of a running event (again after the object was off).

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class DynamicListItem;
class ScreenIDObject;
class SpriteAssetLookup;

class EventsButton final : public Engine::Behaviour
{
public:
    static constexpr const char* LOCK_SPRITE = "Lock";
    static constexpr const char* SPRITE_TAG = "<sprite name=\"{0}\">";

    void CheckIsEvent(bool isUpdate);
    void ShowButton(bool show);
    void OnEventButtonPressed();
    Engine::Coroutine LoadButtonImage(std::string buttonID);

    // The followed event: none (not checked, hidden by the unlock or the map), "" while waiting for
    // nothing, else its key.
    const std::optional<std::string>& TimerEventKey() const { return m_TimerEventKey; }
    bool IsComingSoon() const { return m_IsComingSoon; }
    bool IsWaiting() const { return m_IsWaiting; }
    bool UpdateCheckAllowed() const { return m_UpdateCheckAllowed; }
    bool AnalyticEventSent() const { return m_AnalyticEventSent; }

    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_ButtonAssetLookup;
    Engine::WeakRef<ScreenIDObject> m_EventsListScreenID;
    Engine::WeakRef<Engine::GameObject> m_EventInfoButton;
    Engine::WeakRef<Engine::UI::Text> m_TimerText;
    Engine::WeakRef<Engine::UI::Image> m_ButtonImage;
    Engine::WeakRef<Engine::Sprite> m_DefaultButtonImage;
    Engine::WeakRef<DynamicListItem> m_DynamicListItem;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

private:
    std::int64_t CurrentCountdown() const;
    void SetTimerText(const std::string& text);
    void SetButtonSprite(Engine::Sprite* sprite);

    std::optional<std::string> m_TimerEventKey;
    bool m_IsComingSoon = false;
    bool m_IsWaiting = false;
    bool m_UpdateCheckAllowed = true;
    bool m_AnalyticEventSent = false;
    EventManager::EventListenerHandle m_Handle;
    EventManager::EventListenerHandle m_StateHandle;
};
