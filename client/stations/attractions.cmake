# The spot, round and match attractions: arcade, space station, bowling alley, bumper cars, fishing,
# target range, trampoline, alien spa, laser tag and boat battle, with their parts and behaviours.
target_sources(client PRIVATE
    stations/AlienSpa.cpp
    stations/AlienSpaBehaviour.cpp
    stations/Arcade.cpp
    stations/ArcadeBehaviour.cpp
    stations/AttractionMath.cpp
    stations/AttractionTuning.cpp
    stations/AttractionTypes.cpp
    stations/BoatBattle.cpp
    stations/BoatBattleBehaviour.cpp
    stations/BoatMovement.cpp
    stations/BowlingAlley.cpp
    stations/BowlingBehaviour.cpp
    stations/BowlingLane.cpp
    stations/BumperCar.cpp
    stations/BumperCarsBehaviour.cpp
    stations/BumperCarsStation.cpp
    stations/Fishing.cpp
    stations/FishingBehaviour.cpp
    stations/FishingRod.cpp
    stations/LaserTag.cpp
    stations/LaserTagBehaviour.cpp
    stations/LaserTagGun.cpp
    stations/LaserTagWaypoint.cpp
    stations/SpaceStation.cpp
    stations/SpaceStationBehaviour.cpp
    stations/Target.cpp
    stations/TargetRange.cpp
    stations/TargetRangeBehaviour.cpp
    stations/Trampoline.cpp
    stations/TrampolineWaypoint.cpp)
