#pragma once

// StatsExpandablePanel: a collapsible block of the stats screen: its toggle opens and closes the
// expandable that holds the block's content list; the owner steps it every frame and lays the lists
// out again while it moves.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class Expandable;
class Toggle;
class VerticalList;

class StatsExpandablePanel final : public Engine::Behaviour
{
public:
    // Toggle on (silently), its callback replaced by OnToggleOpen, content laid out, snapped open.
    void Initialize();
    void Reposition();
    void OnToggleOpen(bool on);
    // One step of the expandable: true while it still moves.
    bool UpdateExpandable();
    // Snaps the expandable to its current state.
    void ForceUpdate();

    // Registers the component type "StatsExpandablePanel" and its fields.
    static void RegisterType();

    Engine::WeakRef<VerticalList> m_Parent;
    Engine::WeakRef<VerticalList> m_Content;
    Engine::WeakRef<Expandable> m_Expandable;
    Engine::WeakRef<Toggle> m_OpenToggle;
};
