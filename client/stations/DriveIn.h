#pragma once

// DriveIn: an open-air cinema whose guests are whole cars. A car buys its ticket at the drive-in
// ticket booth (PurchaseTicket hands it a clean row with a free place), parks, lets its group out and
// waits for it. The showing cycle:
//   WaitingForCars -> SellingTickets (first sale; for "TicketSaleTime" seconds, or until a sale finds
//   the drive-in full) -> WaitingForPeople (until every ticket-holding car is parked with its group
//   back inside) -> WaitingForTech (the tech tower's employee prepares the projection, SetMovieReady)
//   -> MoviePlaying (the station's SDK duration, sped up by its manager) -> WaitingToBeCleaned (the
//   cars drive home with their lights on one after another, every row is dirty).
// Cleaners clean the rows one by one (MarkRowAsCleaned); a cleaned row sells again at once. When the
// last row is clean, or the cleaning service's delay ("gameplay" -> "theater" -> "AutoCleanDelay") has
// run out, the drive-in is ready again: SellingTickets when cars booked meanwhile, else WaitingForCars.
// The cleaning service cleans every row, so the drive-in keeps selling under it.
//
//   TrafficFlowParkingRow* row = driveIn->PurchaseTicket(car);   // null: no clean row has a place
//
// Ticks itself (registers with the Updater at creation). Raises no map statistic.

#include "stations/Station.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <vector>

class DriveInRow;
class EmojiData;
class TrafficFlowCustomerVehicle;
class TrafficFlowParkingRow;
class TrafficFlowParkingSpot;
class TrafficFlowPath;
class TrafficFlowVehicle;
class WorldRadialFill;

namespace Engine
{
class GameObject;
class Transform;
namespace Audio
{
class AudioEventEmitter;
}
namespace World
{
class Material;
class MeshRenderer;
} // namespace World
} // namespace Engine

class DriveIn : public Station
{
public:
    // The phase of the showing cycle.
    enum class TheaterState : int
    {
        WaitingForCars = 0,
        SellingTickets = 1,
        WaitingForPeople = 2,
        WaitingForTech = 3,
        MoviePlaying = 4,
        WaitingToBeCleaned = 5,
    };

    // The first six film genres of the theater, with the same values.
    enum class EMovieGenre : int
    {
        None = 0,
        Horror = 1,
        Comedy = 2,
        Action = 3,
        Romance = 4,
        Drama = 5,
    };

    // ---- tickets and capacity ----------------------------------------------------------------------

    // Books the car for the current showing and answers a uniformly random clean row with a free place;
    // null when there is none, and then nothing changes (the car is not booked, the phase stays).
    TrafficFlowParkingRow* PurchaseTicket(TrafficFlowVehicle* vehicle);
    // Waiting for people or tech and while the film runs: true. Dirty: ticket holders >= the places of
    // the clean rows. Otherwise: ticket holders >= every place.
    bool IsAtCapacity() override;
    // Places - ticket holders (negative when oversold).
    int GetAvailableCapacity() const;
    int GetTotalCapacity() const;
    int GetNumTicketHolders() const;
    bool HoldsTicket(const TrafficFlowVehicle* vehicle) const;
    // Every ticket-holding car that is parked, has a group and has all of it back inside (true without
    // ticket holders).
    bool CanStartMovie() const;
    // Ticket-holding cars with people in them, each once: at least one of the group is not shown in
    // the scene (it sits in the car) or is no longer linked to the car.
    void GetVehiclesWithPeople(std::vector<TrafficFlowCustomerVehicle*>& list) const;

    // ---- the cycle ---------------------------------------------------------------------------------

    // The tech tower's employee has prepared the film: it starts.
    void SetMovieReady();
    TheaterState GetTheaterState() const { return m_TheaterState; }
    bool IsWaitingToBeCleaned() const { return m_TheaterState == TheaterState::WaitingToBeCleaned; }
    // While the film runs: its length - the clock; else 0.
    float GetTimeRemaining() const;
    float GetDirtyTime() const { return m_DirtyTime; }
    // The film genre's emoji; null without one.
    EmojiData* GetMovieEmojiData() const;
    EMovieGenre GetMovieGenre() const { return m_MovieGenre; }
    Engine::Transform* GetCleaningPos() const;
    const std::vector<Engine::WeakRef<TrafficFlowPath>>& GetPathToDriveIn() const { return m_PathToDriveIn; }
    // The cars of the finished film whose lights have not been switched on yet.
    int GetNumLeavingVehicles() const { return static_cast<int>(m_LeavingVehicles.size()); }

    // ---- rows and cleaning -------------------------------------------------------------------------

    // Only while dirty: the first row in order that is dirty, has no car on a place and no cleaner.
    DriveInRow* GetDirtyRow() const;
    // The row is clean and unclaimed; the last dirty row ends the dirty phase.
    void MarkRowAsCleaned(DriveInRow* row);
    // The dirty phase is over: every row is clean and unclaimed, and the drive-in sells again
    // (SellingTickets when cars booked during the cleaning, else WaitingForCars).
    void MarkAsCleaned();
    const std::vector<Engine::WeakRef<DriveInRow>>& GetParkingRows() const { return m_ParkingRows; }
    const std::vector<Engine::WeakRef<TrafficFlowParkingSpot>>& GetParkingSpots() const
    {
        return m_ParkingSpots;
    }

    // After a load: every car standing on a place holds a ticket again, and with any the sale runs
    // (the showing waits for its people once the places are all sold).
    void Repopulate();

    void OnUpdate() override;
    // Base levels, then the rows and the active places under the parking parent and the booth's count.
    void UpdateLevels(const std::string& upgradedUpgrade) override;

    // Registers the component type "DriveIn" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::GameObject> m_ParkingParent;
    std::vector<Engine::WeakRef<Engine::World::MeshRenderer>> m_Screens;
    std::vector<Engine::WeakRef<Engine::World::Material>> m_ComingSoonMaterial;
    std::vector<Engine::WeakRef<Engine::World::Material>> m_PlayingMaterial;
    std::vector<Engine::WeakRef<Engine::World::Material>> m_CreditsMaterial;
    EMovieGenre m_MovieGenre = EMovieGenre::None;
    float m_TicketSaleTime = 120.0f;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_MoviePlayingObjects;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_MovieNotPlayingObjects;
    Engine::WeakRef<WorldRadialFill> m_RadialFill;
    Engine::WeakRef<Engine::Transform> m_CleaningPos;
    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_AudioEmitter;
    Engine::WeakRef<Engine::GameObject> m_DirtyProps;
    Engine::WeakRef<Engine::GameObject> m_CleanFX;
    std::vector<Engine::WeakRef<TrafficFlowPath>> m_PathToDriveIn;

protected:
    void Awake() override;

private:
    float FilmLength() const { return m_ActionTime; }
    void SetScreenMaterial(const std::vector<Engine::WeakRef<Engine::World::Material>>& materials);
    void ShowMovieObjects(bool playing);
    void PlaySound(bool play);
    void EndFilm();
    void UpdateBoothCount() const;
    // Switches on the lights of the finished film's cars one after another (0.2 to 0.5 s apart).
    Engine::Coroutine LightsRoutine();

    std::vector<Engine::WeakRef<DriveInRow>> m_ParkingRows;
    std::vector<Engine::WeakRef<TrafficFlowParkingSpot>> m_ParkingSpots;
    std::vector<Engine::WeakRef<TrafficFlowVehicle>> m_TicketHoldingVehicles;
    // The cars of the finished film, kept apart from cars booked for the next showing.
    std::vector<Engine::WeakRef<TrafficFlowVehicle>> m_LeavingVehicles;
    TheaterState m_TheaterState = TheaterState::WaitingForCars;
    float m_Timer = 0.0f;
    float m_DirtyTime = 0.0f;
    float m_AutoCleanDelay = 0.0f;
    float m_TimeUntilAutoClean = 0.0f;

    // Scratch list shared by all drive-ins, refilled on every purchase.
    static std::vector<TrafficFlowParkingRow*> s_RowsWithSpotsAvailable;
};
