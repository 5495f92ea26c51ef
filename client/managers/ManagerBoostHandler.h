#pragma once

// ManagerBoostHandler: the map scene's service of manager powers. It keeps one BoostHandler per
// manager of the map that was current when it started, each with the countdown of its running power
// and of its running cooldown (read from the manager's stats, so against server time), checks them
// every frame and tells the widgets that follow a manager (IBoostHandlerListener) and the bus
// (GameEvents::ManagersDataChanged on "") of every change: activation (active), the power's end
// (cooling down, then the production rate read again) and the cooldown's end (neither). A power's end
// and its cooldown's end are reported on two different frames.
//
//   if (ManagerBoostHandler* powers = m_ManagerBoostHandler->Reference())
//       powers->GetBoostHandler(manager)->ActivatePower("World");
//
// The client never decides whether a power may start: a press always sends the command, and the
// countdowns read back afterwards hold the script's decision. A command the script refuses is logged
// and announced nowhere (no event, listener call, sound or analytics).

#include "core/AnimationKey.h"
#include "core/BaseReference.h"
#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

class ITimer;
class ManagerBoostHandlerReference;

class ManagerBoostHandler final : public Engine::Behaviour
{
public:
    static constexpr const char* COMMAND_ACTIVATE_MANAGER_POWER = "CommandActivateManagerPower";
    static constexpr const char* COMMAND_ACTIVATE_ALL_MANAGER_POWERS = "CommandActivateAllManagerPowers";
    static constexpr const char* GET_ACTIVE_VIP_POWERS = "GetActiveVIPPowers";

    class BoostHandler
    {
    public:
        // Widgets that follow one manager's power. Calls arrive on the main thread, from the handler's
        // per-frame check or from an activation; a listener may remove itself while being called.
        class IBoostHandlerListener
        {
        public:
            virtual ~IBoostHandlerListener() = default;
            virtual void OnBoostActivated() = 0;
            virtual void OnBoostTimerElapsed() = 0;
            virtual void OnCooldownTimerElapsed() = 0;
        };

        static const AnimationKey START_MANAGER;

        explicit BoostHandler(MapsTuning::Manager& manager);
        ~BoostHandler();
        BoostHandler(const BoostHandler&) = delete;
        BoostHandler& operator=(const BoostHandler&) = delete;

        // Appends unless already present.
        void AddListener(IBoostHandlerListener* listener);
        void RemoveListener(IBoostHandlerListener* listener);
        bool HasListener(const IBoostHandlerListener* listener) const;

        // Sends the activation with the screen the player acted from ("World" for the sign over a
        // station, "" when no screen is open). True when the script started the power.
        bool ActivatePower(const std::string& screenName);
        // The local part of an activation whose command was already sent.
        void PostBoost(double vipMultiplier);
        // The per-frame check; called by the owning ManagerBoostHandler.
        void Update();

        MapsTuning::Manager& Manager() const { return *m_Manager; }
        // Null when none is known or after its end was handled.
        ITimer* BoostTimer() const { return m_BoostTimer.get(); }
        ITimer* CooldownTimer() const { return m_CooldownTimer.get(); }
        // The power runs: a power countdown is present and has not elapsed.
        bool BoostRunning() const;
        // The cooldown runs (and the power does not).
        bool CooldownRunning() const;
        // Neither runs.
        bool BoostAvailable() const;

    private:
        void ReadTimers();
        void Notify(void (IBoostHandlerListener::*operation)());
        void Announce(double vipMultiplier, const std::string& stationID, int stationIndex);
        static double ActiveVIPMultiplier();

        std::vector<IBoostHandlerListener*> m_BoostListeners;
        MapsTuning::Manager* m_Manager;
        std::unique_ptr<ITimer> m_BoostTimer;
        std::unique_ptr<ITimer> m_CooldownTimer;
    };

    ManagerBoostHandler();
    ~ManagerBoostHandler() override;

    // The handler of that manager of the current map's records; null while the handlers are not built
    // or for a manager of another map.
    BoostHandler* GetBoostHandler(const MapsTuning::Manager* manager) const;
    BoostHandler* GetBoostHandler(const std::string& managerID) const;
    // The handlers in the map's manager order (empty before the component has started).
    std::vector<BoostHandler*> Handlers() const;
    // Activates the listed powers with one command; each started power is announced as one activation.
    // Answers how many started.
    int BoostAllManagers(const std::vector<BoostHandler*>& handlers, const std::string& screenName);

    // Registers the component type "ManagerBoostHandler" and the asset type
    // "ManagerBoostHandlerReference".
    static void RegisterType();

    Engine::WeakRef<ManagerBoostHandlerReference> m_ManagerBoostHandler;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BuildHandlers();

    std::unique_ptr<BaseReference<ManagerBoostHandler>> m_ManagerBoostHandlerReference;
    // Keeps the manager records the handlers point at alive across a map switch.
    std::shared_ptr<MapsTuning::Map> m_Map;
    std::vector<std::unique_ptr<BoostHandler>> m_BoostHandlers;
    bool m_Started = false;
};
