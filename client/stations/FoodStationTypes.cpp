/*
 * Gathers the registrations of one group of stations in a single call, which hands over to the
 * static RegisterType of each class in turn.
 */
#include "stations/FoodStationTypes.h"

#include "stations/Bar.h"
#include "stations/BarBehaviour.h"
#include "stations/BarLine.h"
#include "stations/BarWaypoint.h"
#include "stations/Bartender.h"
#include "stations/Buffet.h"
#include "stations/BuffetBehaviour.h"
#include "stations/BuffetEmployee.h"
#include "stations/FoodTray.h"
#include "stations/GiftShop.h"
#include "stations/GiftShopBehaviour.h"
#include "stations/HedgeMaze.h"
#include "stations/HedgeMazeBehaviour.h"
#include "stations/Karaoke.h"
#include "stations/KaraokeBehaviour.h"
#include "stations/MonsterPettingZoo.h"
#include "stations/PettingZoo.h"
#include "stations/PettingZooBehaviour.h"
#include "stations/Stall.h"
#include "stations/Washroom.h"
#include "stations/WashroomBehaviour.h"

namespace FoodStationTypes
{
// A station and its behaviour are separate component types, so a new station needs a line for
// each: GiftShop and GiftShopBehaviour, for example, register under their own names. A class left
// out here is not registered by this call.
void Register()
{
    // One line a type: the registry replaces a type registered again.
    Bar::RegisterType();
    BarLine::RegisterType();
    BarWaypoint::RegisterType();
    BarBehaviour::RegisterType();
    Bartender::RegisterType();
    Buffet::RegisterType();
    BuffetBehaviour::RegisterType();
    BuffetEmployee::RegisterType();
    FoodTray::RegisterType();
    Washroom::RegisterType();
    Stall::RegisterType();
    WashroomBehaviour::RegisterType();
    HedgeMaze::RegisterType();
    HedgeMazeBehaviour::RegisterType();
    // A station's own RegisterType can also add the fields it shares with other stations, as
    // GiftShop and HedgeMaze do through Station::RegisterFields.
    GiftShop::RegisterType();
    GiftShopBehaviour::RegisterType();
    PettingZoo::RegisterType();
    MonsterPettingZoo::RegisterType();
    PettingZooBehaviour::RegisterType();
    Karaoke::RegisterType();
    KaraokeBehaviour::RegisterType();
}
} // namespace FoodStationTypes
