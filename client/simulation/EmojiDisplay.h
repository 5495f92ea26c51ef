#pragma once

// EmojiDisplay: the emoji bubble on a person's (or a car's) panel. ShowEmoji shows an emoji for its
// time when it is enabled and its chance draw succeeds, replacing one already shown; the owner's tick
// calls OnUpdate for the countdown. An angry effect can play at a mount while the bubble shows.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class EmojiData;

namespace Engine
{
class GameObject;
class Transform;
namespace World
{
class SpriteRenderer;
}
} // namespace Engine

class EmojiDisplay : public Engine::Behaviour
{
public:
    void ShowEmoji(EmojiData* emoji, bool enableFX);
    // The countdown of one tick; at 0 the bubble hides, the angry effect goes back and the emoji is
    // forgotten.
    void OnUpdate();
    // The countdown runs (ClearEmoji hides the bubble but leaves the countdown running).
    bool IsShowing() const { return m_Timer > 0.0f; }
    bool IsShowing(const EmojiData* data) const;
    void ClearEmoji();
    // The emoji shown; null when none is.
    EmojiData* GetEmojiData() const;

    // Registers the component type "EmojiDisplay" and its fields for prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::World::SpriteRenderer> m_EmojiSpriteRenderer;
    Engine::WeakRef<Engine::Transform> m_AngryFXMount;

private:
    void SetBubbleShown(bool shown);
    void ReleaseAngryFX();

    Engine::WeakRef<Engine::GameObject> m_AngryFX;
    float m_Timer = 0.0f;
    Engine::WeakRef<EmojiData> m_EnojiData;
};
