/*
 * Turns the stored ShadowResolution text into a shadow-map size for the light on the same object.
 * Awake subscribes to setting changes and sets the size once; later changes reach SetResolution
 * through the listener, which OnDestroy removes.
 */
#include "vantor/LightCustomShadowResolution.h"

#include "Engine/GameObject.h"
#include "Engine/World/Light.h"

#include <algorithm>
#include <charconv>

namespace Vantor
{
int LightCustomShadowResolution::ResolutionFromSetting(const std::string& value)
{
    int parsed = 0;
    const char* end = value.data() + value.size();
    const auto [last, error] = std::from_chars(value.data(), end, parsed);
    // The whole text must be a listed number: "2048" gives 2048, while "2048px" stops early, "300"
    // is not in the list and "" has no digits, so all three give 1024.
    if (value.empty() || error != std::errc() || last != end ||
        std::find(m_resolutionValues.begin(), m_resolutionValues.end(), parsed) == m_resolutionValues.end())
        return DefaultShadowResolution;
    return parsed;
}

void LightCustomShadowResolution::Awake()
{
    if (QualitySettingsManager* manager = QualitySettingsManager::Instance())
    {
        // The listener holds a weak reference, so a call arriving after the component has gone
        // finds null and does nothing.
        Engine::WeakRef<LightCustomShadowResolution> self = this;
        m_Listener = manager->OnGraphicsSettingChanged.Add(
            [self](QualitySettingsProfile::SettingType setting, const std::string&)
            {
                LightCustomShadowResolution* light = self.Get();
                if (light != nullptr && setting == QualitySettingsProfile::SettingType::ShadowResolution)
                    light->SetResolution();
            });
    }
    SetResolution();
}

void LightCustomShadowResolution::OnDestroy()
{
    if (QualitySettingsManager* manager = QualitySettingsManager::ExistingInstance())
        manager->OnGraphicsSettingChanged.Remove(m_Listener);
}

void LightCustomShadowResolution::SetResolution()
{
    Engine::World::Light* light = GetGameObject()->GetComponent<Engine::World::Light>();
    if (light == nullptr)
        return;
    // Without a manager the text is empty, which ResolutionFromSetting turns into the default.
    const QualitySettingsManager* manager = QualitySettingsManager::ExistingInstance();
    const std::string value =
        manager != nullptr ? manager->GetSettingValue(QualitySettingsProfile::SettingType::ShadowResolution)
                           : "";
    light->SetShadowCustomResolution(ResolutionFromSetting(value));
}
} // namespace Vantor
