# Food, drink and walk-through stations: bar and bartender, buffet and its waiters and trays, washroom
# and stalls, hedge maze, gift shop, petting zoos, karaoke, with their behaviours.
target_sources(client PRIVATE
    stations/Bar.cpp
    stations/BarBehaviour.cpp
    stations/BarLine.cpp
    stations/BarWaypoint.cpp
    stations/Bartender.cpp
    stations/Buffet.cpp
    stations/BuffetBehaviour.cpp
    stations/BuffetEmployee.cpp
    stations/FoodStationTypes.cpp
    stations/FoodTray.cpp
    stations/GiftShop.cpp
    stations/GiftShopBehaviour.cpp
    stations/HedgeMaze.cpp
    stations/HedgeMazeBehaviour.cpp
    stations/Karaoke.cpp
    stations/KaraokeBehaviour.cpp
    stations/MonsterPettingZoo.cpp
    stations/PettingZoo.cpp
    stations/PettingZooBehaviour.cpp
    stations/Stall.cpp
    stations/StationTimerSplit.cpp
    stations/Washroom.cpp
    stations/WashroomBehaviour.cpp)
