#pragma once

// LightCustomShadowResolution: on a light, keeps the light's shadow-map size at the quality profile's
// ShadowResolution setting. It reads the setting when created and again at every change of that
// setting; a missing value, one that does not parse or one outside the accepted sizes gives 1024.

#include "vantor/QualitySettingsManager.h"

#include "Engine/Behaviour.h"

#include <array>

namespace Vantor
{
class LightCustomShadowResolution final : public Engine::Behaviour
{
public:
    static constexpr int DefaultShadowResolution = 1024;
    static constexpr std::array<int, 6> m_resolutionValues = {128, 256, 512, 1024, 2048, 4096};

    // The accepted size a setting text names, else the default.
    static int ResolutionFromSetting(const std::string& value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetResolution();

    QualitySettingsManager::Callback<QualitySettingsProfile::SettingType, const std::string&>::Id m_Listener =
        0;
};
} // namespace Vantor
