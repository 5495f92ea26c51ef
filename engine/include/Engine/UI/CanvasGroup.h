#pragma once
// CanvasGroup: alpha, interactable and blocks-raycasts for an object and everything below it. The
// effective value at an object combines every enabled group from the object up to the root (alpha
// multiplied, the flags and-ed), stopping after a group with m_IgnoreParentGroups.
//
//   auto* group = panel->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
//   group->SetAlpha(0.5f);
//   group->SetBlocksRaycasts(false);         // taps go through the panel to what lies behind
//   float a = Engine::UI::CanvasGroup::GetEffectiveAlpha(child);
//
// Alpha 0 does not stop raycasts by itself; blocks-raycasts false does. Interactable false leaves
// raycasts alone but makes selectables (buttons, toggles) refuse clicks.

#include "Engine/Behaviour.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class CanvasGroup final : public Behaviour
{
public:
    // In [0, 1] (a file's value out of range is clamped when read).
    float GetAlpha() const { return m_Alpha < 0.0f ? 0.0f : (m_Alpha > 1.0f ? 1.0f : m_Alpha); }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // The combined values at an object (1 / true without groups).
    static float GetEffectiveAlpha(const GameObject* gameObject);
    static bool GetEffectiveInteractable(const GameObject* gameObject);
    static bool GetEffectiveBlocksRaycasts(const GameObject* gameObject);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::Registration;
    void Changed();

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};
} // namespace Engine::UI
