/*
 * Fills a preference card in one call: the icon and its tint from the preference, the bonus text
 * from the rarity's row in tuning. The two halves are independent, so a missing icon does not stop
 * the text, nor missing tuning the icon.
 */
#include "managers/PreferenceDisplay.h"

#include "core/GameDocuments.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "qsdk/JSONNode.h"
#include "ui/ColorObject.h"
#include "ui/LocalizationManager.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void PreferenceDisplay::Initialize(const std::string& preferenceID, const std::string& rarity, bool satisfied)
{
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        Engine::WeakRef<Engine::World::Sprite> found;
        SpriteLookup* icons = m_PreferenceLookup.Get();
        // Assigned even when the lookup fails: null clears the sprite, so a reused card does not
        // keep the icon of another preference.
        icon->SetSprite(icons != nullptr && icons->TryGetValue(preferenceID, found) ? found.Get() : nullptr);
        // Only the tint tells a satisfied preference from an unsatisfied one; the bonus text is
        // the same for both.
        icon->SetColor(
            ColorObject::ToColor(satisfied ? m_PreferenceMatchingColor.Get() : m_PreferenceColor.Get()));
    }
    // The lookups are chained without checks in between; a missing document, rarity or entry shows
    // up below as a node that is not a number.
    const QSDK::JSONNode row = GameDocuments::GetTuning(MANAGERS).Get(RARITY).Get(rarity);
    const QSDK::JSONNode base = row.Get(static_cast<std::int64_t>(BASE_TIME_INDEX));
    const QSDK::JSONNode divisor = row.Get(static_cast<std::int64_t>(TIME_DECREASE_INDEX));
    if (Engine::UI::Text* modifier = m_Modifier.Get())
    {
        // The zero test guards the division. With a base of 60 and a divisor of 4 the localized
        // bonus format receives "15"; with 0 the text is emptied and an error logged.
        if (base.IsNumber() && divisor.IsNumber() && divisor.GetDouble() != 0.0)
            modifier->SetText(StringExtension::FormatSafe(
                LocalizationManager::Get(m_BonusID),
                NumberFormat::ToGeneral(base.GetDouble() / divisor.GetDouble(), 15)));
        else
        {
            Engine::Debug::LogError("PreferenceDisplay: no benefits of the rarity \"" + rarity + "\" in tuning");
            modifier->SetText(std::string());
        }
    }
    // Hidden on every call, whatever the value of satisfied, so a check mark left active in the
    // prefab does not show.
    if (Engine::GameObject* check = m_CheckMark.Get())
        check->SetActive(false);
}

void PreferenceDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PreferenceDisplay>("PreferenceDisplay")
        .Field("m_PreferenceLookup", &PreferenceDisplay::m_PreferenceLookup)
        .Field("m_Icon", &PreferenceDisplay::m_Icon)
        .Field("m_Modifier", &PreferenceDisplay::m_Modifier)
        .Field("m_CheckMark", &PreferenceDisplay::m_CheckMark)
        .Field("m_BonusID", &PreferenceDisplay::m_BonusID)
        .Field("m_PreferenceColor", &PreferenceDisplay::m_PreferenceColor)
        .Field("m_PreferenceMatchingColor", &PreferenceDisplay::m_PreferenceMatchingColor);
}
