# People of the park: customers and their state machine and presentation, movement (locomotors,
# persons, steering), ambient walkers, billboards, human models, colour rows, emojis, effect pools, the
# simulation's templates and the vehicle and station kinds the simulation calls into.
target_sources(client PRIVATE
    simulation/AmbientManager.cpp
    simulation/AmbientPeopleArea.cpp
    simulation/AmbientPerson.cpp
    simulation/AmbientWaypoint.cpp
    simulation/BillboardPoster.cpp
    simulation/Customer.cpp
    simulation/CustomerPool.cpp
    simulation/CustomerWaveAnimData.cpp
    simulation/EmojiData.cpp
    simulation/EmojiDisplay.cpp
    simulation/EmojiList.cpp
    simulation/HumanModel.cpp
    simulation/Locomotor.cpp
    simulation/ParkingCounter.cpp
    simulation/ParticlePools.cpp
    simulation/Person.cpp
    simulation/RandomPoint.cpp
    simulation/SimResources.cpp
    simulation/SimulationTypes.cpp
    simulation/SteeringMovement.cpp
    simulation/VisualRandomizer.cpp)
