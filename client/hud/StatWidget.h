#pragma once

// StatWidget: a name and value row for stat lists (StatWidgetList), with a backing that can be tinted
// and a best mark.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

class StatWidget final : public Engine::Behaviour
{
public:
    // Backing alpha 0.5 when tinted, else 0.
    void TintBacking(bool tint);
    // The backing's alpha only.
    void SetAlpha(float alpha);
    void SetName(const std::string& name);
    void SetStat(const std::string& stat);
    // Shows or hides the best mark; the backing becomes opaque.
    void MarkBest(bool best);

    // Registers the component type "StatWidget" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_Backing;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_StatLabel;
    Engine::WeakRef<Engine::GameObject> m_Best;
};
