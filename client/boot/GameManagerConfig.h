#pragma once

// GameManagerConfig: the developer configuration asset of the boot ("GameManagerConfig" among the
// built-in resources, through Vantor::ConfigSystem): automatic boot (default on) and local tuning
// (default off). Nothing in the game reads them; developer tools do. Toggling notifies the
// listeners with the changed field's name and the asset. Listeners may be added and removed from
// any thread: the list is replaced whole, by compare-and-swap.
//
//   config->PropertyChanged.Add([](const GameManagerConfig& sender, std::string_view field) { ... });
//   config->ToggleAutoBoot();   // "m_AutoBoot"

#include "vantor/VantorConfigBase.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class GameManagerConfig : public Vantor::VantorConfigBase
{
public:
    using Handler = std::function<void(const GameManagerConfig& sender, std::string_view propertyName)>;

    // A property-changed notification.
    class PropertyChangedEvent
    {
    public:
        using HandlerId = std::uint64_t;

        HandlerId Add(Handler handler);
        void Remove(HandlerId id);
        // Calls every handler of the list as it is now.
        void Raise(const GameManagerConfig& sender, std::string_view propertyName) const;

    private:
        struct Entry
        {
            HandlerId Id;
            Handler Call;
        };
        using List = std::vector<Entry>;

        std::atomic<std::shared_ptr<const List>> m_Handlers{std::make_shared<const List>()};
        std::atomic<HandlerId> m_NextId{1};
    };

    PropertyChangedEvent PropertyChanged;
    bool m_AutoBoot = true;
    // The developer build's automatic tutorial (DeveloperAutoTutorial) presses the tutorial popups.
    bool m_AutoTutorial = true;
    bool m_UseLocalTuning = false;

    void ToggleAutoBoot();
    void ToggleLocalTuning();

    static void RegisterType();

protected:
    void OnPropertyChanged(std::string_view propertyName) { PropertyChanged.Raise(*this, propertyName); }
};
