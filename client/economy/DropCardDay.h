#pragma once

// DropCardDay: one cell of a drop-card calendar: the day's number and premium amount, marked claimed
// (check mark, disabled backing, no shade) or missed (missed mark, disabled backing), and in the bonus
// look when a repeat purchase doubles it (AddQuantity adds the bonus beside the amount). A negative
// index is the row's empty cell: it shows its empty content and nothing else.
//
//   day->Initialize(i, perDay, false, state == Claimed, state == Missed);
//   if (i < repeatBonus) day->AddQuantity(perDay);

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <cstdint>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

class DropCardDay final : public Engine::Behaviour
{
public:
    void Initialize(int index, int qnty, bool isOverlapping, bool is_complete, bool is_missed);
    void AddQuantity(int qnty);

    int64_t QuantityValue() const { return m_QuantityValue; }
    int64_t BonusQuantityValue() const { return m_BonusQuantityValue; }
    bool IsCompleted() const { return m_IsCompleted; }
    bool HasMissed() const { return m_HasMissed; }

    // Registers the component type "DropCardDay" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_OverlappingBacking;
    Engine::WeakRef<Engine::UI::Image> m_HeaderBacking;
    Engine::Color m_HeaderSpriteColor = Engine::Color::White();
    Engine::Color m_BonusHeaderSpriteColor = Engine::Color::White();
    Engine::WeakRef<Engine::UI::Text> m_DayText;
    Engine::WeakRef<Engine::UI::Text> m_QuantityText;
    Engine::WeakRef<Engine::GameObject> m_Content;
    Engine::WeakRef<Engine::GameObject> m_EmptyContent;
    Engine::WeakRef<Engine::GameObject> m_CheckMark;
    Engine::WeakRef<Engine::GameObject> m_MissedMark;
    Engine::WeakRef<Engine::UI::Image> m_Shade;
    Engine::WeakRef<Engine::UI::Image> m_Backing;
    Engine::Color m_BackingDisabledColor = Engine::Color::White();

private:
    int64_t m_QuantityValue = -1;
    int64_t m_BonusQuantityValue = -1;
    bool m_IsCompleted = false;
    bool m_HasMissed = false;
};
