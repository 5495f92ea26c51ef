#pragma once

// Theater: a movie theater station. Tickets are sold (and booked) at the ticket booth; the theater
// keeps its ticket holders, seats one customer per seat line and books nothing itself.
//
// Ticket capacity: seats x the capacity multiplier (tuning "gameplay" -> "theater" ->
// "capactiyModifier", default 1), truncated toward zero. GetCapacity (free tickets) and IsAtCapacity
// agree on that truncated count, so a fractional multiplier never sells a ticket it did not report.
//
// Film cycle: WaitingForPeople until someone sits, WaitingToStart until enough are seated (as many as
// queued when the last cleaning ended, or every seat), MoviePlaying for the station's SDK duration
// (sped up by its manager, with the progress ring over the theater), then WaitingToBeCleaned until
// MarkAsCleaned: a staff cleaner that claims it (the public field Cleaner), its own special cleaner
// robot, the cleaning service after "AutoCleanDelay". While dirty, a customer waiting in its line shows
// the complaint emoji now and then. Each film shown raises "IncrementMapStat" for "moviesShown" and
// "moviesShown<station id>".
//
// Ticket holders are the customers that bought a ticket for it and have not yet seen their film; one
// that went back to the pool no longer counts, so a lost customer never takes a ticket away.

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <vector>

class Cleaner;
class Customer;
class EmojiData;
class Line;
class SpecialTheaterCleaner;
class WorldRadialFill;

namespace Engine
{
class GameObject;
class Transform;
namespace Audio
{
class AudioEventEmitter;
}
} // namespace Engine

class Theater : public Station
{
public:
    enum class EMovieGenre : int
    {
        None = 0,
        Horror = 1,
        Comedy = 2,
        Action = 3,
        Romance = 4,
        Drama = 5,
        Thanksgiving = 6,
        Christmas = 7,
    };

    // The phase of the film cycle.
    enum class TheaterState : int
    {
        WaitingForPeople = 0,
        WaitingToStart = 1,
        MoviePlaying = 2,
        WaitingToBeCleaned = 3,
    };

    TheaterState GetTheaterState() const { return m_TheaterState; }
    bool IsWaitingToBeCleaned() const { return m_TheaterState == TheaterState::WaitingToBeCleaned; }
    // The dirty phase is over (also outside it: the cycle restarts): the theater waits for people
    // again and the head of its line is sent in.
    virtual void MarkAsCleaned();
    // Seconds left of the start countdown or of the film; 0 in the other phases.
    float GetTimeRemaining() const;
    float GetDirtyTime() const { return m_DirtyTime; }
    // After a load: a theater with seated people resumes its film at a random point, sound included.
    void Repopulate();
    bool CanStartMovie() const;
    void OnUpdate() override;
    // The seated viewers cheer too, with everyone in the lines.
    void StationCompletePresentation() override;
    using Station::StationCompletePresentation;
    // The emoji its viewers show during the film; null when it has none.
    virtual EmojiData* GetMovieEmojiData() const;

    // Free tickets: the ticket capacity minus the holders (negative when oversold).
    virtual int GetCapacity() const;
    // The ticket capacity of one film.
    int GetSeatCount() const;
    // No ticket is free.
    bool IsAtCapacity() override;
    // Appends the customer to the holders; the caller checks the capacity first.
    void PurchaseTicket(Customer* customer);
    // Forgets the customer's ticket; false when it held none.
    bool RemoveTicketHolder(const Customer* customer);
    int GetNumTicketHolders() const;
    bool HoldsTicket(const Customer* customer) const;
    // A free seat, uniformly at random, with the customer added to it; null when every seat is taken.
    Line* FindSeat(Customer* customer);
    // The cleaning positions, or the seats when there are none.
    const std::vector<Engine::WeakRef<Line>>& GetCleaningPositions() const;
    const std::vector<Engine::WeakRef<Line>>& GetSeats() const { return m_Seats; }
    Line* GetTheaterLine() const;
    float GetCapacityMultiplier() const { return m_CapacityMultiplier; }
    // Where cleaners enter and leave the theater and park their cart.
    Engine::Transform* GetCleaningPos() const;
    bool Is3D() const { return m_Is3D; }
    // The customer last picked for the complaint emoji; null when none.
    Customer* GetEmojiCustomer() const;

    bool ArePeopleInTheater = false;
    // The staff cleaner that has claimed this dirty theater; MarkAsCleaned forgets it.
    Engine::WeakRef<::Cleaner> Cleaner;

    // Base levels, then the active seat and cleaning-position lines (one person each), the theater line
    // and the booth's count.
    void UpdateLevels(const std::string& upgradedUpgrade) override;

    // Registers the component type "Theater" and its fields for scene and prefab files.
    static void RegisterType();
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        Station::RegisterFields<T>(builder);
        builder.Field("m_MovieGenre", &T::m_MovieGenre)
            .Field("m_Is3D", &T::m_Is3D)
            .Field("m_CapacityMultiplier", &T::m_CapacityMultiplier)
            .Field("m_MoviePlayingObjects", &T::m_MoviePlayingObjects)
            .Field("m_MovieNotPlayingObjects", &T::m_MovieNotPlayingObjects)
            .Field("m_AudioEmitter", &T::m_AudioEmitter)
            .Field("m_DirtyProps", &T::m_DirtyProps)
            .Field("m_CleanFX", &T::m_CleanFX)
            .Field("m_DirtyTheaterEmoji", &T::m_DirtyTheaterEmoji)
            .Field("m_RadialFill", &T::m_RadialFill)
            .Field("m_CleaningPos", &T::m_CleaningPos)
            .Field("m_SpecialTheaterCleaner", &T::m_SpecialTheaterCleaner)
            .Field("m_SpecialCleaningPos", &T::m_SpecialCleaningPos);
    }

    // Scene-set.
    EMovieGenre m_MovieGenre = EMovieGenre::None;
    bool m_Is3D = false;
    float m_CapacityMultiplier = 1.0f;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_MoviePlayingObjects;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_MovieNotPlayingObjects;
    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_AudioEmitter;
    Engine::WeakRef<Engine::GameObject> m_DirtyProps;
    Engine::WeakRef<Engine::GameObject> m_CleanFX;
    Engine::WeakRef<EmojiData> m_DirtyTheaterEmoji;
    Engine::WeakRef<WorldRadialFill> m_RadialFill;
    Engine::WeakRef<Engine::Transform> m_CleaningPos;
    Engine::WeakRef<SpecialTheaterCleaner> m_SpecialTheaterCleaner;
    std::vector<Engine::WeakRef<Engine::Transform>> m_SpecialCleaningPos;

protected:
    void Awake() override;

    TheaterState m_TheaterState = TheaterState::WaitingForPeople;
    std::vector<Engine::WeakRef<Line>> m_Seats;
    std::vector<Engine::WeakRef<Line>> m_CleaningPositions;
    std::vector<Engine::WeakRef<Customer>> m_TicketHolders;
    Engine::WeakRef<Line> m_TheaterLine;
    float m_StartTimerDuration = 20.0f;
    float m_AutoCleanDelay = 0.0f;
    float m_Timer = 0.0f;
    float m_DirtyTime = 0.0f;
    float m_TimeUntilAutoClean = 0.0f;
    float m_SpecialCleaningTime = 0.0f;
    float m_EmojiTime = 0.0f;
    Engine::WeakRef<Customer> m_EmojiCustomer;
    int m_numberOfPeopleWaiting = 0;

private:
    float FilmLength() const { return m_ActionTime; }
    void ShowMovieObjects(bool playing);
    void PlaySound(bool play);
    void EndFilm();
    void ShowRing(bool show);
    void StartSpecialCleaner();
    // While dirty, without the cleaning service: now and then a customer waiting in the line complains.
    void UpdateComplaintEmoji();
    void ClearComplaintEmoji();
    // Ticket holders that went back to the pool (or are gone) are forgotten.
    void PruneTicketHolders();
    static bool HoldsLiveTicket(const Customer* customer);
};
