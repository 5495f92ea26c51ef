// The karaoke from its bundled prefab: singers take the microphones and the music plays while anyone
// sings; with every microphone taken customers dance while there is room on the floor; a newcomer who
// finds neither queues and, at the head, takes the first place that frees; a karaoke whose floor is
// switched off sends everyone without a microphone to the line.

#include "support/StationContract.h"

#include "simulation/Customer.h"
#include "stations/Crowd.h"
#include "stations/Karaoke.h"
#include "stations/KaraokeBehaviour.h"
#include "stations/Line.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using State = KaraokeBehaviour::KaraokeState;

// Each test places the prefab, hands it customers who are already heading there, and steps the
// world until a visit reaches a given state or the station hands the customer back. The behaviour
// component on the customer shows the visit (state, microphone, floor, line), while the station
// shows its capacity and its music. SetUp must succeed first, because the helpers work on the
// station pointer it stores.
class KaraokeTest : public StationContract::StationContractWorld
{
protected:
    void SetUp() override
    {
        StationContractWorld::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function, so without this
        // check the prefab would be placed in a world that was not set up.
        if (HasFatalFailure())
            return;
        m_Karaoke = dynamic_cast<Karaoke*>(PlaceStation("Assets/Stations/Karaoke.prefab"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_Karaoke
        // without checking it.
        ASSERT_NE(m_Karaoke, nullptr);
    }

    static KaraokeBehaviour* Visit(Customer* customer) { return customer->GetComponent<KaraokeBehaviour>(); }
    bool MusicPlays() const { return m_Karaoke->m_AudioEmitter.Get()->IsPlaying(); }

    // A customer handed over as it heads for the karaoke.
    Customer* Arrive()
    {
        Customer* customer = PrepareCustomer();
        // EXPECT, because the ASSERT macros need a function that returns void; a refused handover
        // is recorded and the customer is still returned.
        EXPECT_TRUE(customer->HandOverToBehaviour("KaraokeBehaviour", m_Karaoke,
                                                  Station::StationBehaviourType::HeadToStation));
        return customer;
    }

    Karaoke* m_Karaoke = nullptr;
};

TEST_F(KaraokeTest, TheMusicPlaysFromTheFirstSingersArrivalUntilTheLastSingerHasLeft)
{
    ASSERT_EQ(m_Karaoke->GetMicrophones().size(), 2u);
    Customer* first = Arrive();
    ASSERT_TRUE(RunUntil([&] { return Visit(first)->GetKaraokeState() == State::SingOrDance; }, 10.0f));
    EXPECT_TRUE(MusicPlays());
    // The head start keeps the second singer busy after the first has been handed back.
    RunSeconds(1.0f);
    Customer* second = Arrive();
    // No frame has run since the arrival, so the microphone is assigned at the handover and not on
    // reaching it.
    ASSERT_NE(Visit(second)->GetMic(), nullptr);
    ASSERT_TRUE(RunUntilHandedBack({first}, m_Karaoke, 10.0f));
    EXPECT_NE(Visit(second)->GetKaraokeState(), State::JoinLine);
    EXPECT_TRUE(MusicPlays()) << "the second singer still sings";
    ASSERT_TRUE(RunUntilHandedBack({second}, m_Karaoke, 10.0f));
    RunFrames(2);
    EXPECT_FALSE(MusicPlays()) << "nobody sings any more";
    EXPECT_EQ(Bookings("Karaoke"), 2);
}

TEST_F(KaraokeTest, DancersFillTheRoomLeftByTheMicrophonesAndANewcomerQueuesForTheFirstPlaceThatFrees)
{
    ASSERT_EQ(m_Karaoke->GetMaxDancers(), 2) << "four at once, two of them at microphones";
    std::vector<Customer*> customers;
    for (int i = 0; i < 4; ++i)
        customers.push_back(Arrive());
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(Visit(customers[static_cast<std::size_t>(i)])->GetMic(), nullptr);
    for (int i = 2; i < 4; ++i)
        EXPECT_NE(Visit(customers[static_cast<std::size_t>(i)])->GetDanceFloor(), nullptr);
    Customer* newcomer = Arrive();
    EXPECT_EQ(Visit(newcomer)->GetKaraokeState(), State::JoinLine);
    ASSERT_NE(Visit(newcomer)->GetStationLine(), nullptr);

    ASSERT_TRUE(
        RunUntil([&] { return Visit(customers[2])->GetKaraokeState() == State::SingOrDance; }, 10.0f));
    // Either dance number will do; 0 means not dancing, as the check after the handback shows.
    const int dance = customers[2]->GetAnimator()->GetInteger(KaraokeBehaviour::DANCE_FLOOR);
    EXPECT_TRUE(dance == 1 || dance == 2) << dance;
    ASSERT_TRUE(
        RunUntil([&] { return Visit(newcomer)->GetKaraokeState() == State::WaitForFreeMicOrDance; }, 10.0f));

    ASSERT_TRUE(RunUntil([&] { return Visit(newcomer)->GetKaraokeState() == State::GoToMicOrDance; }, 10.0f));
    // Singers and dancers may finish in any order, so either kind of place is accepted.
    EXPECT_TRUE(Visit(newcomer)->GetMic() != nullptr || Visit(newcomer)->GetDanceFloor() != nullptr);
    EXPECT_EQ(Visit(newcomer)->GetStationLine(), nullptr) << "it left the line";
    customers.push_back(newcomer);
    ASSERT_TRUE(RunUntilHandedBack(customers, m_Karaoke, 20.0f));
    EXPECT_EQ(customers[2]->GetAnimator()->GetInteger(KaraokeBehaviour::DANCE_FLOOR), 0) << "the dance ends";
    EXPECT_EQ(Bookings("Karaoke"), 5);
    EXPECT_TRUE(LeakedSpots(m_Karaoke).empty());
}

TEST_F(KaraokeTest, WithTheDanceFloorSwitchedOffEveryoneWithoutAMicrophoneQueues)
{
    // Only the object is deactivated; the station still returns the floor, which lets the last
    // check count its people.
    m_Karaoke->GetDanceFloor()->GetGameObject()->SetActive(false);
    Arrive();
    Arrive();
    Customer* third = Arrive();
    EXPECT_EQ(Visit(third)->GetKaraokeState(), State::JoinLine);
    EXPECT_EQ(m_Karaoke->GetDanceFloor()->GetNumPeopleInLine(), 0);
}
} // namespace
