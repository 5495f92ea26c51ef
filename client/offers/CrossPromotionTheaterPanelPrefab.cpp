/*
 * Gives the panel access to the view's widgets and passes the button's press to whatever callback
 * the panel has set. The widgets are weak references, so each getter returns null once its widget
 * is unassigned or destroyed, and callers test the result before use.
 */
#include "offers/CrossPromotionTheaterPanelPrefab.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

Engine::UI::Text* CrossPromotionTheaterPanelPrefab::TagLine() const
{
    return m_TagLine.Get();
}

Engine::UI::Text* CrossPromotionTheaterPanelPrefab::Description() const
{
    return m_Description.Get();
}

Engine::UI::Image* CrossPromotionTheaterPanelPrefab::Icon() const
{
    return m_Icon.Get();
}

void CrossPromotionTheaterPanelPrefab::PlayNow()
{
    // Copied: the callback may replace itself.
    if (std::function<void()> callback = OnPlayNow)
        callback();
}

void CrossPromotionTheaterPanelPrefab::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CrossPromotionTheaterPanelPrefab>(
        "CrossPromotionTheaterPanelPrefab")
        .Field("m_TagLine", &CrossPromotionTheaterPanelPrefab::m_TagLine)
        .Field("m_Description", &CrossPromotionTheaterPanelPrefab::m_Description)
        .Field("m_Icon", &CrossPromotionTheaterPanelPrefab::m_Icon);
    // The button method is registered by name, separately from the fields, so renaming the C++
    // method leaves the registered name as it was.
    Engine::UI::EventMethodRegistry::Register<CrossPromotionTheaterPanelPrefab>(
        "PlayNow", &CrossPromotionTheaterPanelPrefab::PlayNow);
}
