#pragma once

// WelcomeTutorial: the tutorial screen of a new player's first minutes on the first map. Its steps come
// from tuning like every tutorial's; these custom steps stage the opening with the tutorial's cars,
// which the map's simulation prepares while the tutorial holds the park ("PauseSim"):
//
//   "SpawnPeopleFromCar"        camera on car 0, popup, its customers get out, camera on the one
//                               furthest along world x
//   "GoToConsessions"           car 1's customer placed at the ticket booth (its service time forced by
//                               "FirstStationActionTime" when above 0), camera cut after
//                               "CutToFirstStationDelay", popup; waits for the first sale at
//                               "FirstStation" and for a customer at the head of "SecondStation"'s line
//   "SecondCar"                 optionally waits for the step's "WaitForScreenPop" screen (while quests
//                               claim themselves), then a third car with the step's "NumberOfPeople"
//   "SpawnPeopleFromSecondCar"  the ordinary step, then the park goes back to normal play
//
// The tutorial's record ("tutorials" "Tutorials" <id>) gives "FirstStation", "SecondStation",
// "CutToFirstStationDelay" and "FirstStationActionTime" (seconds). A map without the booth or the cars
// is logged, and the step goes on without them.

#include "tutorials/TutorialBase.h"

#include "core/EventManager.h"

#include <string>

namespace GameEvents
{
struct CostomerActionAtStation;
struct ReachedHeadOfLine;
} // namespace GameEvents

class WelcomeTutorial : public TutorialBase
{
public:
    static constexpr const char* FIRST_STATION = "FirstStation";
    static constexpr const char* SECOND_STATION = "SecondStation";
    static constexpr const char* CUT_TO_FIRST_STATION_DELAY = "CutToFirstStationDelay";
    static constexpr const char* FIRST_STATION_ACTION_TIME = "FirstStationActionTime";
    static constexpr const char* NUMBER_OF_PEOPLE = "NumberOfPeople";
    // The camera's glide onto the booth's customer, and the pause after it (seconds of game time).
    static constexpr float CUT_TO_CUSTOMER_TIME = 0.75f;
    // State steps tried while bringing the booth's customer to its line before giving up.
    static constexpr int MAX_STATE_STEPS = 16;

    const std::string& FirstStation() const { return m_FirstStation; }
    const std::string& SecondStation() const { return m_SecondStation; }
    float CutToFirstStationDelay() const { return m_CutToFirstStationDelay; }
    float FirstStationActionTime() const { return m_FirstStationActionTime; }
    bool FirstTicketSold() const { return m_ContinueFlag; }
    bool ReachedConcessionLine() const { return m_ReachedConcessionLineFlag; }

    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnDestroy() override;
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine SpawnPeopleFromCar();
    Engine::Coroutine GoToConsessions();
    Engine::Coroutine SecondCar();
    Engine::Coroutine SpawnPeopleFromSecondCar();

    void FirstTicketSales(const GameEvents::CostomerActionAtStation& e);
    void FirstConcessionsStands(const GameEvents::ReachedHeadOfLine& e);
    void StopFollowing();

    std::string m_FirstStation;
    std::string m_SecondStation;
    float m_CutToFirstStationDelay = -1.0f;
    float m_FirstStationActionTime = -1.0f;
    bool m_ReachedConcessionLineFlag = false;
    EventManager::EventListenerHandle m_TicketSalesHandle;
    EventManager::EventListenerHandle m_ConcessionsHandle;
};
