#pragma once

// RateUsPrompt: the prompt that asks whether the player enjoys the game, then leads to the store page
// (to rate) or to the support FAQ. It arms tuning "game"."UnlockConditions"."RateApp" (set i has the
// target "RateApp" + i) at every GameEvents::PostOfflineEarnings and WarmBootCompleteEvent; a set that
// holds pushes the prompt 1 s later, unless the player chose to rate ("RateUsRate" non-zero) or it has
// popped out as many times as there are sets ("RateUsDisplayCount"). Each pop-out counts once and
// raises GameEvents::PlayerPrefsUpdated. A stored preference of another type than an integer reads as
// missing. The store link is opened only when the link policy allows it.
//
// Scene data: the three pages (question, not enjoying, rate), the text and the portrait.

#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
}
namespace GameEvents
{
struct PostOfflineEarnings;
struct WarmBootCompleteEvent;
} // namespace GameEvents
template <class T> class UnlockConditions;
class LocToText;

class RateUsPrompt final : public ScreenBase
{
public:
    static constexpr const char* RATE_US_DISPLAY_COUNT = "RateUsDisplayCount";
    static constexpr const char* RATE_US_RATE = "RateUsRate";
    static constexpr const char* RATE_US_REMIND_LATER = "RateUsRemindLater";
    static constexpr const char* TARGET_PREFIX = "RateApp";

    struct RateUsSubscreen
    {
        Engine::WeakRef<Engine::Sprite> ExecSprite;
        std::string DescriptionId;
        std::vector<Engine::WeakRef<Engine::GameObject>> ActiveButtons;
    };

    RateUsPrompt();
    ~RateUsPrompt() override;

    void OnBootComplete();
    void OnShowConditionsMet(const std::string& id);
    void ShowSubscreen(RateUsSubscreen* subscreen);
    void OnEnjoying();
    void OnNotEnjoying();
    void OnRateUs();
    void OnRequestSupport();
    void OnRemindLater();
    void Close() override;

    int MaxTriggerCount() const { return m_maxTriggerCount; }
    std::size_t PendingSets() const { return m_DisplayConditions != nullptr ? m_DisplayConditions->size() : 0; }
    const RateUsSubscreen* CurrentSubscreen() const { return m_currentSubscreen; }

    // Registers the component type "RateUsPrompt", its fields, the record "RateUsPrompt.RateUsSubscreen"
    // and its button methods.
    static void RegisterType();

    RateUsSubscreen m_IntroSubscreen;
    RateUsSubscreen m_SupportSubscreen;
    RateUsSubscreen m_RateUsSubscreen;
    Engine::WeakRef<LocToText> m_DescriptionText;
    Engine::WeakRef<Engine::UI::Image> m_ExecImage;

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;
    void OnDestroy() override;

private:
    using Sets = std::map<std::string, std::unique_ptr<UnlockConditions<std::string>>>;

    void OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings& e);
    void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent& e);
    static void SetButtonsShown(const RateUsSubscreen& subscreen, bool shown);
    // Closes through the base close and reports the choice; false (nothing done) while the prompt
    // cannot close, so that a second tap during the pop reports nothing.
    bool CloseAndReport(bool rated);

    std::unique_ptr<Sets> m_DisplayConditions;
    int m_maxTriggerCount = 0;
    RateUsSubscreen* m_currentSubscreen = nullptr;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};

ENGINE_STRUCT_FIELDS(RateUsPrompt::RateUsSubscreen)
