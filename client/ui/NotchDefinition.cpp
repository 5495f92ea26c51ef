/*
 * Compares the device's safe area with the full screen at one chosen edge. On and Dimensions read
 * the screen afresh at each call and keep nothing, so a caller that needs the same strip later has
 * to store it.
 */
#include "ui/NotchDefinition.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Rect.h"
#include "Engine/Screen.h"

bool NotchDefinition::On() const
{
    const Engine::Rect safe = Engine::Screen::GetSafeArea();
    const float width = static_cast<float>(Engine::Screen::GetWidth());
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    switch (m_Location)
    {
    case Location::Top:
        return safe.y + safe.height != height;
    case Location::Bottom:
        return safe.y > 0.0f;
    case Location::Left:
        return safe.x > 0.0f;
    case Location::Right:
        return safe.x + safe.width != width;
    }
    // Reached only when m_Location holds a number outside the enum; it then counts as no strip.
    return false;
}

Engine::Vector2 NotchDefinition::Dimensions() const
{
    const Engine::Rect safe = Engine::Screen::GetSafeArea();
    const float width = static_cast<float>(Engine::Screen::GetWidth());
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    switch (m_Location)
    {
    case Location::Top:
        // With a height of 2000 and a safe area from y 100 that is 1800 high, the strip is 2000 -
        // 1900 = 100.
        return {0.0f, height - (safe.y + safe.height)};
    case Location::Bottom:
        return {0.0f, -safe.y};
    case Location::Left:
        return {-safe.x, 0.0f};
    case Location::Right:
        return {width - (safe.x + safe.width), 0.0f};
    }
    return {};
}

void NotchDefinition::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<NotchDefinition>("NotchDefinition")
        .Field("m_Location", &NotchDefinition::m_Location);
}
