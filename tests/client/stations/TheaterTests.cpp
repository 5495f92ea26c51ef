// The theater's film cycle on the station contract fixture: the first seated viewer starts the film,
// the film ends in the dirty phase with both movie statistics raised, a cleaning restarts the cycle
// and the cleaning service cleans on its own after its delay.

#include "support/StationContract.h"

#include "managers/SimManager.h"
#include "simulation/Customer.h"
#include "stations/Line.h"
#include "stations/Marquee.h"
#include "stations/Theater.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/World/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <string>

namespace
{
class TheaterTest : public StationContract::StationContractWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = StationContract::StationContractWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/MovieMap");
        return options;
    }

    void SetUp() override
    {
        StationContract::StationContractWorld::SetUp();
        if (HasFatalFailure())
            return;
        Script().Record({"IncrementMapStat"});
        PlaceStation("Assets/Stations/TicketBooth.prefab");
        m_Theater = dynamic_cast<Theater*>(PlaceStation("Assets/Stations/Theater.prefab", {20, 0, 20}));
        ASSERT_NE(m_Theater, nullptr);
        SimManager* sim = SimManager::Instance();
        sim->RemoveCustomEventMapPrefabData(m_Theater->GetGameObject(), ECustomEventPrefabType::Station);
        sim->m_Theaters.emplace_back(m_Theater);
    }

    // A ticket holder seated in a free seat, as the theater behaviour seats one.
    Customer* SeatViewer()
    {
        Customer* viewer = PrepareCustomer();
        m_Theater->PurchaseTicket(viewer);
        Line* seat = m_Theater->FindSeat(viewer);
        EXPECT_NE(seat, nullptr);
        if (seat != nullptr)
            viewer->Sit(seat);
        m_Theater->ArePeopleInTheater = true;
        return viewer;
    }

    bool RunUntilState(Theater::TheaterState state, float maxSeconds)
    {
        return RunUntil([&] { return m_Theater->GetTheaterState() == state; }, maxSeconds);
    }

    Theater* m_Theater = nullptr;
};

TEST_F(TheaterTest, AFilmRunsFromTheFirstSeatedViewerToTheDirtyPhase)
{
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::WaitingForPeople);
    RunSeconds(2.0f);
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::WaitingForPeople) << "nobody sat";

    SeatViewer();
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::MoviePlaying, 1.0f));
    EXPECT_GT(m_Theater->GetTimeRemaining(), 0.0f);
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingToBeCleaned, 15.0f));
    EXPECT_FALSE(m_Theater->ArePeopleInTheater);
    const auto calls = Script().Calls("IncrementMapStat");
    ASSERT_EQ(calls.size(), 2u);

    // Without a cleaning service the theater stays dirty until someone cleans it.
    RunSeconds(5.0f);
    EXPECT_TRUE(m_Theater->IsWaitingToBeCleaned());
    EXPECT_GT(m_Theater->GetDirtyTime(), 4.0f);
    m_Theater->MarkAsCleaned();
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::WaitingForPeople);
    EXPECT_EQ(m_Theater->GetDirtyTime(), 0.0f);

    // The second film: the waiting count is 0 (an empty line at cleaning), so one viewer starts it.
    SeatViewer();
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingToBeCleaned, 15.0f));
    EXPECT_EQ(Script().Calls("IncrementMapStat").size(), 4u);
    const auto& shown = MapsTuning::CurrentMap()->NumberOfMoviesShown();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->at("All"), 2);
    EXPECT_EQ(shown->at("Theater"), 2);
}

TEST_F(TheaterTest, TheCleaningServiceCleansAfterItsDelay)
{
    SimManager::Instance()->SetAutoCleanActive(true);
    SeatViewer();
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingToBeCleaned, 15.0f));
    RunSeconds(2.5f);
    EXPECT_TRUE(m_Theater->IsWaitingToBeCleaned()) << "the delay is 3 s";
    ASSERT_TRUE(RunUntilState(Theater::TheaterState::WaitingForPeople, 1.0f));
    EXPECT_EQ(m_Theater->GetDirtyTime(), 0.0f);
}
// After a load a theater with seated people resumes its film with the sound on; one whose sound cannot
// play still resumes, with the failure logged.
TEST_F(TheaterTest, AFilmRepopulatedIntoItsPlayingStateStartsItsSound)
{
    auto* emitter = m_Theater->GetGameObject()->AddComponent<Engine::Audio::AudioEventEmitter>();
    emitter->SetEvent("event:/SoundEffects/Emitter/KaraokeBar");
    m_Theater->m_AudioEmitter = emitter;
    m_Theater->ArePeopleInTheater = true;
    m_Theater->Repopulate();
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::MoviePlaying);
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_LE(m_Theater->GetTimeRemaining(), 10.0f);

    emitter->Stop();
    emitter->SetEvent("event:/NoSuchFilm");
    Engine::LogCapture log;
    m_Theater->Repopulate();
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::MoviePlaying);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Failed to play audio event"));
}

// The sign shows a prefix over a title and keeps them until its countdown drops below 0.
TEST_F(TheaterTest, TheMarqueeShowsAPrefixOverATitleAndChangesOnItsTimer)
{
    Engine::GameObject* sign = Engine::GameObject::Create("Marquee");
    auto* label = sign->AddComponent<Engine::World::TextMesh>();
    auto* marquee = sign->AddComponent<Marquee>();
    marquee->m_Text = label;
    RunFrames(1);
    const std::vector<std::string> texts = {"Now Showing", "Coming Soon"};
    const auto isPair = [&](const std::string& text)
    {
        const auto cut = text.find('\n');
        if (cut == std::string::npos)
            return false;
        const std::vector<std::string>& titles = marquee->GetMovieTitles();
        return std::find(texts.begin(), texts.end(), text.substr(0, cut)) != texts.end() &&
               std::find(titles.begin(), titles.end(), text.substr(cut + 1)) != titles.end();
    };
    ASSERT_EQ(marquee->GetMovieTitles().size(), 3u);
    EXPECT_TRUE(isPair(label->GetText())) << label->GetText();
    label->SetText("");
    RunSeconds(1.5f);
    EXPECT_EQ(label->GetText(), "") << "the countdown of 2 s has not run out";
    RunSeconds(1.0f);
    EXPECT_TRUE(isPair(label->GetText())) << label->GetText();
}
} // namespace
