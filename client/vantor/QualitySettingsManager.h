#pragma once

// QualitySettingsManager: picks and applies the graphics quality profile of the device. Created by the
// common start-up before the first scene loads, it lives for the whole process. At creation it logs
// the graphics hardware, records the screen's resolution, chooses the first matching rule of the
// platform's rule set (Android, iOS, or the default set) and applies that rule's default profile.
// Later profiles are applied only on request (the developer menu), by their index in the rule:
//
//   auto* quality = Vantor::QualitySettingsManager::Instance();
//   for (int i = 0; i < quality->GetNumQualityProfiles(); ++i) { quality->GetQualityProfileByIndex(i); }
//   quality->ApplyQualityProfileByIndex(2);
//   auto id = quality->OnGraphicsSettingChanged.Add([](SettingType type, const std::string& value) {});
//   quality->OnGraphicsSettingChanged.Remove(id);
//
// Applying a profile writes its ancestors' settings and then its own into the values in force; these
// accumulate over every applied profile (a type stays until a later profile sets it again), and all
// of them are applied each time, in the order each type was first stored. A parent chain that loops
// is cut where it would repeat, with a warning. The screen resolution setting only ever lowers the
// resolution recorded at creation (-1 restores it). Main thread only; the callbacks run inside
// ApplyQualitySetting and ApplyQualityProfile.

#include "vantor/QualitySettingsMatchRule.h"
#include "vantor/QualitySettingsProfile.h"
#include "vantor/Singleton.h"

#include "Engine/Screen.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vantor
{
class QualitySettingsManager final : public Singleton<QualitySettingsManager>
{
public:
    using SettingType = QualitySettingsProfile::SettingType;

    // A multicast callback: listeners added and removed by id, called in the order they were added.
    // The list is copied for each call, so a listener may add or remove listeners while it runs.
    template <class... Args> class Callback
    {
    public:
        using Id = std::uint64_t;
        Id Add(std::function<void(Args...)> listener)
        {
            m_Listeners.emplace_back(++m_LastId, std::move(listener));
            return m_LastId;
        }
        void Remove(Id id)
        {
            std::erase_if(m_Listeners, [id](const auto& entry) { return entry.first == id; });
        }
        bool HasListeners() const { return !m_Listeners.empty(); }
        void Invoke(Args... args) const
        {
            const auto listeners = m_Listeners;
            for (const auto& entry : listeners)
                entry.second(args...);
        }

    private:
        std::vector<std::pair<Id, std::function<void(Args...)>>> m_Listeners;
        Id m_LastId = 0;
    };

    // The platform's rule set and its first matching rule; none without a set or a match.
    std::optional<QualitySettingsMatchRule> FindMatchingQualitySettings() const;
    int GetNumQualityProfiles() const;
    QualitySettingsProfile* GetQualityProfileByIndex(int index) const;
    int GetQualityProfileIndexByProfile(const QualitySettingsProfile* profile) const;
    void ApplyQualityProfileByIndex(int index);
    void ApplyQualityProfile(QualitySettingsProfile* profile);
    void ApplyQualitySetting(SettingType setting, const std::string& value);
    // The value in force; empty text when no applied profile set it.
    std::string GetSettingValue(SettingType setting) const;

    void SetScreenResolution(int resolution);
    void SetTargetFramerate(int framesPerSecond);
    void SetVsyncEnabled(bool enabled);
    void SetShadowsEnabled(bool enabled);
    void SetShadowNumCascades(int cascades);
    void SetLodBias(float bias);
    // Taken up elsewhere (lights, the post-process) or not used on this platform: nothing happens.
    void SetShadowResolution(int) {}
    void SetPostBloomEnabled(bool) {}
    void SetPostColorGradingEnabled(bool) {}
    void SetCustomShaderLevel(const std::string&) {}

    // The rule chosen at creation, or null.
    const QualitySettingsMatchRule* MatchedRule() const { return m_MatchedRule ? &*m_MatchedRule : nullptr; }
    const Engine::Resolution& OriginalScreenResolution() const { return m_OriginalScreenResolution; }
    int LastAppliedProfileIndex() const { return m_LastAppliedProfileIndex; }
    QualitySettingsProfile* LastAppliedProfile() const { return m_LastAppliedProfile.Get(); }
    // The values in force, in the order each type was first stored.
    const std::vector<std::pair<SettingType, std::string>>& CurrentQualitySettings() const
    {
        return m_currentQualitySettings;
    }

    Callback<SettingType, const std::string&> OnGraphicsSettingChanged;
    Callback<QualitySettingsProfile*> OnGraphicsProfileChanged;

protected:
    void Awake() override;

private:
    void LogHardware() const;
    void StoreSetting(SettingType setting, const std::string& value);

    std::optional<QualitySettingsMatchRule> m_MatchedRule;
    Engine::Resolution m_OriginalScreenResolution;
    int m_LastAppliedProfileIndex = -1;
    Engine::WeakRef<QualitySettingsProfile> m_LastAppliedProfile;
    std::vector<std::pair<SettingType, std::string>> m_currentQualitySettings;
};
} // namespace Vantor
