#pragma once

// Customer: one visitor of the park. It arrives by car, bus or teleporter (SimManager starts it with
// Init), walks to a building entrance, takes the list of every unlocked station of its kind (the first,
// the ticket booth on theater maps, kept first, the others shuffled) and visits them one after the
// other: at each it hands itself to the station's behaviour or queues in the station's shortest line,
// is served at the head for the station's action time and pays (the station books the sale). A full
// station turns it away; when its list is done it watches the film of its ticket, may visit one
// post-theater station and leaves: to its car, the underground-parking stairs, an off-screen exit or a
// teleporter pad. Then it goes back to its pool.
//
// It is a state machine (CustomerState) driven by the arrival callbacks of its moves, the end of its
// action timer and calls from lines, stations and behaviours; OnStateComplete is the arrival callback of
// almost every move and dispatches on the state. While a behaviour is in control (from a hand-over to
// ResumeControl or LeaveTheater) every step completion goes to that behaviour's OnStateComplete. The
// same object carries the customer's presentation: its model (or a collectible look lent by the map),
// the bus outfit, the panel with the action-timer ring and the emoji, the angry emoji whose end moves a
// turned-away customer on, film emojis, the money pop-up, poses, arms, the wave and held props.
//
//   customer->Init(CustomerType::Normal, car, nullptr);     // SimManager, when it spawns one
//   double paid = customer->OnBehaviourActionComplete();     // a behaviour's service is over
//   customer->ResumeControl();                               // the behaviour is done with it
//
// A turned-away customer moves on when its angry emoji stops showing, or at its next tick when that
// emoji never showed (disabled, missed its chance, or no emoji set), so that it always frees its place
// and returns to its pool.

#include "core/GameEvents/SimulationEvents.h"
#include "simulation/CustomerType.h"
#include "simulation/HumanModel.h"
#include "simulation/Person.h"
#include "stations/Station.h"
#include "world/IObjectPoolInitializer.h"

#include "Engine/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

class BillboardPoster;
class CustomerWaveAnimData;
class EmojiData;
class EmojiDisplay;
class Line;
class StationBehaviour;
class Teleporter;
class TeleporterPad;
class Theater;
class TrafficFlowCustomerVehicle;
class TrafficFlowVehicle;

namespace Engine
{
class Animator;
namespace Audio
{
class AudioEventEmitter;
}
namespace World
{
class TextMesh;
}
} // namespace Engine

class Customer : public Person, public IObjectPoolInitializer
{
protected:
    // What every frame's tick reads of a customer (UpdatePresentation), declared first so that it lies
    // beside the movement's fields in one or two cache lines rather than across the whole object.
    Engine::WeakRef<Theater> m_Theater;
    float m_MoneyTimer = 0.0f;
    bool m_PlayWaveAnim = false;

private:
    // An angry emoji was asked for and its callback has not run yet.
    bool m_MadPending = false;
    // Something may show on the emoji display (the tick looks at it only then).
    mutable bool m_EmojiMayShow = true;
    // The panel above the head is (or may be) active: the tick switches it off once.
    bool m_PanelShown = true;

public:
    enum class CustomerState : int
    {
        WalkToEntrance = 0,
        WalkToStation = 1,
        // Declared; a behaviour in control is shown by GetActiveStationBehaviour alone.
        StationBehaviour = 2,
        MoveToLine = 3,
        JoinLine = 4,
        WaitInLine = 5,
        DoAction = 6,
        LeaveBuilding = 7,
        WalkToCar = 8,
        WalkToTeleporter = 9,
        WalkOffScreen = 10,
        // Declared; never entered.
        Despawn = 11,
        MoveToBillboardPoster = 12,
        LookingAtBillBoardPoster = 13,
        // Special customers only.
        MoveToSpecialDisplay = 14,
    };

    // The name of the model instance.
    static constexpr const char* CHARACTER = "Character";
    // The one record raised again for every plain customer's start.
    static GameEvents::CustomerSpawned& spawnEvent();

    // ---- pool and simulation manager -----------------------------------------------------------------

    // Once, when the pool makes the customer: the model template it keeps for life; it then waits
    // deactivated.
    void PoolInitialize() override;
    // Movement, then the action timer, then the presentation.
    void OnUpdate() override;
    // Starts a visit: the model, a reset of everything of the last visit, the walk to a building
    // entrance. The vehicle it came by (a car, parked or underground, or the bus) or the teleporter.
    virtual void Init(CustomerType customerType, TrafficFlowVehicle* vehicle, Teleporter* teleporter);
    // Prepares a customer taken from the pool to be placed after a map load (it starts no move and
    // raises nothing): the model, a fresh visit, the car it came by (none for a car parked underground,
    // then isParkedUnderground) or the teleporter. One of the Repopulate... placements follows.
    virtual void InitRepopulate(CustomerType customerType, TrafficFlowCustomerVehicle* customerVehicle,
                                Teleporter* teleporter, bool isParkedUnderground);
    // The other listed people are its companions of the same car.
    void UpdateCustomersInVehicle(const std::vector<Person*>& customers);
    // While paused every arrival is ignored; un-pausing at the head of a line starts the service.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_IsPaused; }
    CustomerType GetCustomerType() const { return m_CustomerType; }
    void SetCustomerType(CustomerType type) { m_CustomerType = type; }
    // A tutorial shows a chosen model: the own model is replaced by an instance of it.
    void SwapCharacterModel(Engine::GameObject* newModel);

    // ---- the state machine ---------------------------------------------------------------------------

    // The step the customer was told to do is over (see the class comment).
    virtual void OnStateComplete();
    // After a paid service and from ResumeControl: the next station of the itinerary, the theater of the
    // ticket, or leaving.
    virtual void GetNextStation(bool ignorePoster);
    // The customer stands at the head of its line.
    virtual void OnReachedHeadOfLine();
    virtual void TellCustomerToLeaveBuilding();
    // ---- placement after a map load -------------------------------------------------------------------
    //
    // Each drops the customer at a point of a normal visit in the state a customer walking there would
    // have, so that it carries on from the next tick. True when placed; false when not, and then the
    // customer is either back in its pool (a warp found no mesh, a path had no corners, a station gave
    // no line) or untouched for another placement. Tuning "gameplay"."repopulate"."stationsAtVsHeading"
    // and "ticketsAtVsHeading" (0..1) give the chance to be at a station or the booth rather than on
    // the way to it.

    // Maps with drive-ins: at or heading to a random station of its kind.
    virtual bool RepopulateDriveIn();
    // Walking from its car, its teleporter's pad or the underground stairs to a building entrance;
    // true even when the walk could not be placed.
    virtual bool RepopulateEntering();
    // Walking out to its car, the underground stairs, a pad or the off-screen exit.
    virtual bool RepopulateLeaving();
    // In the ticket booth's line or on the way to it; true once a line place or a walk was tried.
    virtual bool RepopulateTicketBooth();
    // With a ticket, at or heading to a random station after the booth.
    virtual bool RepopulateStation();
    // With a ticket, in its theater (the theater behaviour seats it or queues it).
    virtual bool RepopulateTheaters();

    // The angry emoji after a full station has ended.
    virtual void StationAtCapacity();

    // ---- called by stations and behaviours -----------------------------------------------------------

    // Hands the customer to the station's behaviour of that type name, carried by the customer's own
    // object: it becomes the behaviour in control and gets Init(station, this, moment). False, with an
    // error line, when the object carries no such behaviour or its Init did not start a visit.
    bool HandOverToBehaviour(const std::string& behaviourName, Station* station,
                             Station::StationBehaviourType moment);
    // The service at a behaviour-driven station is over: the station books it. A payout above 0 raises
    // GameEvents::CostomerActionAtStation and shows the money; the payout is returned either way.
    double OnBehaviourActionComplete();
    // The behaviour in control is done: it is forgotten and the customer moves on (GetNextStation).
    void ResumeControl();
    // Keeps the theater of the ticket; its film emoji becomes the one shown while watching.
    void SetTheater(Theater* theater);
    // The film is over: the post-theater station, or leaving.
    void LeaveTheater();
    // The station rebalances its lines: leave the current line, join the new one at its tail.
    void MoveToNewLine(Line* newLine);
    // When in a line: the line's front is popped; then no line.
    void RemoveFromLine();
    // Names the line it stands in; the line itself is not changed.
    void SetLine(Line* line);

    // Action timer: `time` seconds for a special timer, else the station's action time, which may
    // change while it runs; elapsed time is scaled by the station's time modifier. The ring shows the
    // progress at height yOffset; its fast colour follows the station's manager.
    void StartActionTimer(float time, bool fast, bool specialTimer, float yOffset);
    // Seconds until the timer ends (real seconds for a plain timer).
    float GetRemainingActionTime() const;
    bool IsActionTimerActive() const { return m_ActionTimerActive; }
    // The ring under another transform (a ride), facing the camera; back under its own parent.
    void SetActionTimerParent(Engine::Transform* parent);
    void ResetActionTimerParent();

    // The angry emoji (with its effect); the callback runs once it ends (or at the next tick when it
    // did not show).
    void SetMad(std::function<void()> onMadComplete);
    void ShowEmoji(EmojiData* emoji);
    void ClearEmoji();
    // The next film emoji after a wait drawn from its range.
    void UpdateEmojiTriggerTimer();
    // "+" and the amount for a second, with the cash effect and sound; nothing for 0 or less.
    virtual void ShowMoney(double amount);

    // Poses: seated on a seat (at its sit height) or anywhere; standing. Without a rig only the
    // navigation agent is switched (off while seated).
    void Sit(Line* seat);
    void Sit();
    void Stand();
    bool GetIsSitting() const { return m_isSitting; }
    // Arms: the free arms (or the waving arm alone), one side.
    void RotateArms(float degrees, bool rotateSingleArm);
    void RotateArm(float degrees, HumanModel::EArms arm);
    // Starts the wave (nothing while one runs) or lets it run out.
    void PlayWaveAnim(bool play);
    bool IsWaving() const { return m_PlayWaveAnim; }
    void AttachObject(Engine::GameObject* object, HumanModel::EArms arm);
    void EnableProp(const std::string& propKey, bool enable);
    void DisableAllProps();
    void Set3DGlassesActive(bool active);
    void SetShadowActive(bool active);

    // The navigation agent's area mask: OR, replace, clear bits.
    void AddAgentMask(int mask);
    void SetAgentMask(int mask);
    void RemoveAgentMask(int mask);
    // Speed times a random factor in [1, 1.2]; a given speed; the customer walk speed times the factor.
    void UpdateAgentSpeed();
    void SetAgentSpeed(float speed);
    void ResetAgentSpeed();
    // Warps onto the mesh near the position; when there is no mesh point the customer despawns.
    bool TryWarp(Engine::Vector3 position, float radius);

    // ---- called by the movement ----------------------------------------------------------------------

    // The navigation destination is off the mesh: a customer in a theater is sent out again.
    virtual void CustomerStuck();
    // Its car left without it.
    void VehicleLeftWithoutYou();

    // ---- accessors -----------------------------------------------------------------------------------

    CustomerState GetCurrentState() const { return m_State; }
    Station* GetCurrentStation() const;
    Line* GetLine() const;
    StationBehaviour* GetActiveStationBehaviour() const;
    Engine::Animator* GetAnimator() const { return GetLocomotorAnimator(); }
    HumanModel* GetHumanModel() const;
    Engine::Vector3 GetDestination() const;
    TrafficFlowVehicle* GetTrafficFlowVehicle() const;
    Theater* GetTheater() const;
    Teleporter* GetCustomerTeleporter() const;
    Station* GetPostTheaterStation() const;
    // The stations still to visit after the current one, in visiting order.
    std::vector<Station*> GetRemainingStations() const;
    bool GetIsBusCustomer() const { return IsBusCustomer; }
    EmojiDisplay* GetEmojiDisplay() const;
    Engine::GameObject* GetCharacterModel() const;
    Engine::GameObject* GetCollectibleCustomer() const;
    bool HasMoneyShowing() const { return m_MoneyTimer > 0.0f; }

    // Being placed after a load: ticket sales to it are not booked.
    bool IsRepopulating = false;

    // Registers the component type "Customer" and its fields for prefab files.
    static void RegisterType();
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        Person::RegisterFields<T>(builder);
        builder.Field("m_Emoji", &T::m_Emoji)
            .Field("m_HumanModel", &T::m_HumanModel)
            .Field("m_CustomerType", &T::m_CustomerType)
            .Field("m_MoneyDisplay", &T::m_MoneyDisplay)
            .Field("m_3DGlasses", &T::m_3DGlasses)
            .Field("m_CashParticleMount", &T::m_CashParticleMount)
            .Field("m_CharacterParent", &T::m_CharacterParent)
            .Field("m_MadEmoji", &T::m_MadEmoji)
            .Field("m_AudioEmitter", &T::m_AudioEmitter)
            .Field("m_Shadow", &T::m_Shadow)
            .Field("m_WaveAnimData", &T::m_WaveAnimData)
            .Field("m_BusCustomerOutfitPrefab", &T::m_BusCustomerOutfitPrefab);
    }

    // Prefab-set.
    Engine::WeakRef<EmojiDisplay> m_Emoji;
    Engine::WeakRef<HumanModel> m_HumanModel;
    CustomerType m_CustomerType = CustomerType::Normal;
    Engine::WeakRef<Engine::World::TextMesh> m_MoneyDisplay;
    Engine::WeakRef<Engine::GameObject> m_3DGlasses;
    Engine::WeakRef<Engine::Transform> m_CashParticleMount;
    Engine::WeakRef<Engine::Transform> m_CharacterParent;
    Engine::WeakRef<EmojiData> m_MadEmoji;
    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_AudioEmitter;
    Engine::WeakRef<Engine::GameObject> m_Shadow;
    Engine::WeakRef<CustomerWaveAnimData> m_WaveAnimData;
    Engine::WeakRef<Engine::GameObject> m_BusCustomerOutfitPrefab;

protected:
    // A chance of the "gameplay"."repopulate" tuning, read at each call; 0.5 (reported) when missing
    // or not a number.
    static float RepopulateChance(const char* key);

    // The creation hook: the movement's, then the ring's own parent is kept.
    void Awake() override;

    // Building the model (once per pooled customer) and drawing a collectible look (Normal only).
    void InitCharacterModel(Engine::GameObject* overrideCharacterModel);
    void SetBusCustomer();
    // To the station now: a billboard detour, its arrival behaviour, or its shortest line.
    void MoveToStation(bool ignorePoster);
    // At the head: the head-of-line behaviour or the plain timed service.
    void DoHeadOfLineAction();
    // The angry emoji after a service that paid nothing has ended.
    void ActionFailed();
    void TellCustomerVehicleToLeave();
    // Back to the pool.
    void Despawn();
    // The post-theater station or leaving, for a customer turned away.
    void SkipToPostTheaterOrLeave(Station* fullStation);
    // Leaving: to the building entrance (state LeaveBuilding, OnStateComplete on arrival); a map
    // without one sends the customer on its way out at once (false).
    bool WalkToBuildingEntrance();
    // The action timer at `station` ran out: the station books the service. A paid one takes the
    // customer out of its line, raises GameEvents::CostomerActionAtStation and shows the money; a
    // refusal (0 or less) changes nothing. Answers the payout.
    double BookStationService(Station& station);
    void WalkToStationWaypoint(Station* station);
    // On to the next station of the itinerary that still exists: to it now (MoveToStation) when it
    // has room, else to its waypoint (WalkToStation). False when the itinerary is done.
    bool HeadToNextStation(bool ignorePoster);
    void ShuffleStations();
    // The state changes; the harness and tests read when.
    void SetState(CustomerState state);

    // Placement helpers. A random point of the walk from `enter` to `exit` (a fraction in [0.1, 0.9]
    // of their straight distance along the mesh path), then the walk on to `exit` with OnStateComplete
    // on arrival; false, the customer back in its pool, when either warp finds no mesh point or the
    // path has no corners.
    bool MoveBetweenEnterAndExitWithRandomPos(Engine::Vector3 enter, Engine::Vector3 exit);
    // The same between random points within the two waypoints' radii (the first warp searches within
    // the enter waypoint's radius); a missing waypoint sends the customer back to its pool.
    void MoveBetweenEnterAndExitWithRandomPos(Waypoint* enterWaypoint, Waypoint* exitWaypoint);
    // The point `distanceToTravel` along the polyline: the first point for a negative distance, the
    // last past its end (and for an empty path, the origin).
    static Engine::Vector3 FindPointAlongPath(const std::vector<Engine::Vector3>& path,
                                              float distanceToTravel);
    // m_Station chosen: at it (its arrival behaviour in control, or in its line with the service partly
    // done at the head) or walking to it from the repopulate-stations point. `requireFree`: only a
    // station not at capacity is joined at once.
    bool PlaceAtStation(bool requireFree);
    // Holding a ticket of `theater`: handed to the theater's arrival behaviour, which seats it or
    // queues it (TheaterBehaviour::RepopulateTheater). False, with no behaviour in control, when the
    // theater names none the customer carries or it takes no one in.
    bool PlaceInTheater(Theater& theater);
    // The ticket of a placed customer from the booth (the sale is not booked while IsRepopulating):
    // the booth's payout, 0 when `booth` is no ticket booth or no theater has a free seat.
    double BuyRepopulatedTicket(Station* booth);

    bool IsBusCustomer = false;
    bool m_isSitting = false;
    bool m_IsPaused = false;
    CustomerState m_State = CustomerState::WalkToEntrance;
    Engine::WeakRef<Station> m_Station;
    Engine::WeakRef<Station> m_PostTheaterStation;
    Engine::WeakRef<StationBehaviour> m_StationBehaviour;
    Engine::WeakRef<Line> m_Line;
    Engine::WeakRef<TrafficFlowCustomerVehicle> m_CustomerVehicle;
    Engine::WeakRef<Teleporter> m_CustomerTeleporter;
    Engine::WeakRef<TeleporterPad> m_ExitPad;
    bool m_ParkedUnderground = false;
    bool m_SpawnVehicleOnLeave = false;
    std::vector<Engine::WeakRef<Person>> m_CustomersInSameVehicle;
    std::vector<Engine::WeakRef<Station>> m_Stations;
    int m_StationIndex = 0;
    Engine::WeakRef<EmojiData> m_WatchingMovie;
    float m_EmojiTriggerTimer = 0.0f;
    Engine::WeakRef<Engine::GameObject> m_CashCollectParticle;
    Engine::WeakRef<Engine::GameObject> m_CharacterModel;
    Engine::WeakRef<Engine::GameObject> m_CollectibleCustomer;
    std::function<void()> m_OnMadComplete;
    float m_CurrentWaveRotation = 0.0f;
    float m_TargetWaveRotation = 0.0f;
    float m_WaveTime = 0.0f;
    int m_CurrentWaveCount = 0;
    HumanModel::EArms m_ArmToWave = HumanModel::EArms::None;
    Engine::WeakRef<Engine::GameObject> m_CharacterModelPrefab;
    Engine::WeakRef<Engine::GameObject> m_BusOutfit;
    Engine::WeakRef<BillboardPoster> m_billboardPoster;
    Engine::WeakRef<Engine::Transform> m_RadialFillParent;

private:
    void UpdateActionTimer();
    // Film emoji, the end of the angry emoji, money pop-up, panel and wave.
    void UpdatePresentation();
    void UpdateWaveAnim();
    // Hands over at a moment; false when the station names no behaviour for it or the hand-over failed.
    bool TryHandOver(Station* station, Station::StationBehaviourType moment);
    void JoinLine(Line* line);
    void FaceLine();
    void ResetVisit(Teleporter* teleporter);
    // The shared part of both stretch walks.
    bool WalkStretch(Engine::Vector3 enter, Engine::Vector3 exit, float firstWarpRadius);
    // In m_Line of m_Station at its next place (state WaitInLine); the head starts its service with
    // a random part of it done. False, back in the pool, without a line or a mesh point there.
    bool PlaceInLine();
    // The post-theater station and the area mask, as every start sets them.
    void InitPostTheaterAndMask();
    // A fresh look, as every start draws it: the rig's parts all shown and its visuals drawn (unless
    // the rig keeps its own), standing.
    void InitLooks();
};
