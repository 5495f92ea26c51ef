#pragma once

// PettingZoo: an attraction where a customer, at the head of the station's line, pays on entry, then
// walks a short route of petting spots by the animals, spends an equal share of the station's action
// time at each, shows the zoo's happy emoji at every spot after the first, and leaves. The visits are
// PettingZooBehaviour's (handed over at the head of the line). MonsterPettingZoo is the same station
// with one spot at each of its three monsters.
//
// Each call of GetPettingWaypoints answers a route of its own, so a customer's route is never
// rewritten by the next customer's. The zoo is at capacity while at least m_MaxActive customers are
// inside.

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <vector>

class EmojiData;
class Waypoint;

class PettingZoo : public Station
{
public:
    // A route for one customer: the first two spots of the shuffled spot list.
    virtual std::vector<Waypoint*> GetPettingWaypoints();
    EmojiData* GetHappyEmoji() const;
    void ChangeNumberOfCustomers(int value);
    int GetNumberOfCustomers() const { return m_numberOfCustomers; }
    bool IsAtCapacity() override;

    // Registers the component type "PettingZoo" and its fields for scene and prefab files.
    static void RegisterType();
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        Station::RegisterFields<T>(builder);
        builder.Field("m_pettingWaypoints", &T::m_pettingWaypoints).Field("m_happyEmoji", &T::m_happyEmoji);
    }

    // Template-set.
    std::vector<Engine::WeakRef<Waypoint>> m_pettingWaypoints;
    Engine::WeakRef<EmojiData> m_happyEmoji;

protected:
    // The live spots of a list after shuffling it in place.
    static std::vector<Waypoint*> Shuffled(std::vector<Engine::WeakRef<Waypoint>>& spots);

private:
    int m_numberOfCustomers = 0;
};
