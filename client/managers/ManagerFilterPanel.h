#pragma once

// ManagerFilterPanel: one collapsible panel of the manager filter: its toggles, a count label
// ("on/total") that follows every switch, and an open toggle that opens and closes the body along its
// curves. The filter steps the bodies every frame (UpdateExpandable).

#include "Engine/Behaviour.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/WeakRef.h"

#include <cstddef>
#include <map>

namespace Engine::UI
{
class Text;
}
class Expandable;
class ManagerFilterToggle;
class ManagerFilterToggleList;
class Toggle;
class VerticalList;

class ManagerFilterPanel final : public Engine::Behaviour
{
public:
    void Initialize();
    // Hooks OnToggle to every toggle of the list (once each) and lays the content out.
    void Reposition();
    void CountActiveToggles();
    void OnToggle(bool on);
    void OnToggleOpen(bool on);
    // Steps the body; true while it is still opening or closing.
    bool UpdateExpandable();

    ManagerFilterToggleList* ToggleList() const;

    // Registers the component type "ManagerFilterPanel" and its fields.
    static void RegisterType();

    Engine::WeakRef<ManagerFilterToggleList> m_ToggleList;
    Engine::WeakRef<VerticalList> m_Content;
    Engine::WeakRef<Engine::UI::Text> m_FilterCountLabel;
    Engine::WeakRef<Expandable> m_Expandable;
    Engine::WeakRef<Toggle> m_OpenToggle;

private:
    using ListenerID = Engine::UI::UIEvent<bool>::ListenerID;

    std::map<const ManagerFilterToggle*, ListenerID> m_ToggleListeners;
    ListenerID m_OpenListener{};
    bool m_OpenHooked = false;
};
