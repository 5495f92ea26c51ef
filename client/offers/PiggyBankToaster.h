#pragma once

// PiggyBankToaster: the HUD toaster of the piggy banks, in one of two modes (m_NotificationOnly). The
// increment toaster shows each increment of a bank in arrival order: "+" and the amount counting down
// into the bank, or "FULL" once the bank is full (after "game" -> "PiggyBankConstants" ->
// "FullDisplayCount" full attempts, only every "FullDisplayInterval"-th; an interval below 1 shows none
// of the later ones). The reminder, once a full purchasable bank is known, shows its amount or "FULL"
// every "ReminderInterval" seconds of frame time on the bare HUD outside live events, on the first frame
// without a screen once the interval has passed. A tap on the shown toaster opens the store's offers.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class CanvasGroup;
class Image;
class Text;
} // namespace Engine::UI
class ScreenIDObject;
class UIRegister;

class PiggyBankToaster final : public Engine::Behaviour
{
public:
    static constexpr const char* TRANSITION_IN = "Base Layer.Transition In";
    static constexpr const char* TRANSITION_OUT = "Base Layer.Transition Out";
    static constexpr const char* UNLOCK_EVENT = "Unlock";
    static constexpr const char* FILL_EVENT = "PiggyBankFill";

    struct NotificationData
    {
        std::string piggyId;
        std::int64_t increment = 0;
        std::int64_t startAmount = 0;
        std::int64_t maxAmount = 0;
    };

    // The toaster's button: while the content shows, GameEvents::GoToStoreLink(SAO).
    void OnPressed();

    bool IsRunning() const { return m_running; }
    bool CanPurchase() const { return m_CanPurchase; }
    const std::string& CurrentAmount() const { return m_CurAmount; }
    int ShowAttemptCount() const { return m_ToasterShowAttemptCount; }
    // Increments waiting or on show (the head is the one on show).
    std::size_t QueueSize() const { return m_queue.size(); }
    // The texts the toaster has shown, in order, since it was last shown (a shown entry's first text).
    const std::vector<std::string>& ShownTexts() const { return m_ShownTexts; }

    // Registers the component type "PiggyBankToaster", its fields and its button method.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_questScreenID;
    Engine::WeakRef<Engine::GameObject> m_content;
    Engine::WeakRef<Engine::UI::CanvasGroup> m_CanvasGroup;
    Engine::WeakRef<Engine::UI::Image> m_IncrementLabelRect;
    Engine::Color m_FullColor{1, 0.8f, 0.2f, 1};
    Engine::Color m_NotFullColor{0.3f, 0.8f, 0.3f, 1};
    Engine::WeakRef<Engine::UI::Text> m_incrementLabel;
    float m_preFillTime = 2.0f;
    float m_fillTime = 1.0f;
    float m_postFillTime = 2.0f;
    bool m_NotificationOnly = false;
    Engine::WeakRef<UIRegister> m_UIRegister;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ReadConstants();
    void ShowContent(bool shown);
    bool ReadyCheck(const std::string& bankId);
    void OnUnlocked();
    void OnIncrement(const std::string& bankId, std::int64_t increment);
    void SetLabel(const std::string& text, bool full);
    Engine::Coroutine WaitForAnimation(const char* state);
    Engine::Coroutine DisplayIncrements();
    Engine::Coroutine DisplayReminder(std::string text);

    Engine::WeakRef<Engine::Animator> m_animator;
    bool m_running = false;
    std::string m_FullString = "FULL";
    int m_ToasterShowAttemptCount = 0;
    int m_FullDisplayCount = 0;
    int m_FullDisplayInterval = 0;
    int m_ReminderInterval = 0;
    float m_DelayCounter = 0.0f;
    std::string m_CurAmount;
    bool m_CanPurchase = false;
    std::deque<NotificationData> m_queue;
    std::vector<std::string> m_ShownTexts;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
