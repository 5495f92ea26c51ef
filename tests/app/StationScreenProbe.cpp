// marquee_station_probe: the marquee program with a look at the station screen, for tests that run it
// as a real process on a data folder an earlier run played. Once the park is up it taps the movie
// theater in the world as a finger does (through the tap driver, at the point the map camera shows
// it), and when the theater's station screen shows it prints one line per upgrade button, then ends
// its look; the run goes on to its end:
//
//   probe: MovieTheater 0 Screen level 1
//   probe: station screen read

#include "App.h"
#include "TapDriver.h"

#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"

#include <cstdio>
#include <string>

namespace
{
constexpr const char* STATION_OBJECT = "Theater";
constexpr const char* STATION_SCREEN_CLOSE = "StationDisplay/Close";
constexpr const char* BUTTONS = "StationDisplay/Upgrades/Content/Upgrade";
constexpr const char* UPGRADE_PATHS = "StationDisplay/Upgrade/MovieTheater/";

class StationScreenProbe final : public Engine::Behaviour
{
protected:
    void Update() override
    {
        if (m_Done)
            return;
        // The frames run by themselves: the tap is dispatched in the next one.
        const Marquee::Player::TapDriver driver([](int) {});
        if (!m_Tapped)
        {
            const Engine::GameObject* theater = Engine::GameObject::Find(STATION_OBJECT);
            if (theater != nullptr && Marquee::Player::TapDriver::CheckWorld(theater).Pressable)
                m_Tapped = static_cast<bool>(driver.TapWorld(theater));
            return;
        }
        // The screen is read once it shows: the popups the game opens meanwhile (offline earnings, a
        // tutorial) may cover its close button, but not what it reads.
        if (!Marquee::Player::TapDriver::ShownRegistered(STATION_SCREEN_CLOSE))
            return;
        const Engine::UI::ViewTree view = Marquee::Player::TapDriver::View();
        for (int i = 0; i < 16; ++i)
        {
            const std::string button = BUTTONS + std::to_string(i);
            const Engine::UI::ViewNode* node = view.Find(button);
            const Engine::UI::ViewNode* level = view.Find(button + "/Level/Label");
            if (node == nullptr || level == nullptr || !node->Active ||
                node->RegistryPath.rfind(UPGRADE_PATHS, 0) != 0)
                continue;
            std::printf("probe: MovieTheater 0 %s level %s\n",
                        node->RegistryPath.substr(std::string(UPGRADE_PATHS).size()).c_str(), level->Text.c_str());
        }
        std::puts("probe: station screen read");
        std::fflush(stdout);
        m_Done = true;
    }

private:
    bool m_Tapped = false;
    bool m_Done = false;
};
} // namespace

int main(int argc, char** argv)
{
    Engine::Runtime::AddStartupHook(Engine::StartupStage::AfterSceneLoad, "StationScreenProbe",
                                    []
                                    {
                                        Engine::GameObject* holder = Engine::GameObject::Create("StationScreenProbe");
                                        holder->AddComponent<StationScreenProbe>();
                                        Engine::DontDestroyOnLoad(holder);
                                    });
    return Marquee::App::Main(argc, argv);
}
