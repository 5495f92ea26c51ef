# People of the park: movement (locomotors, persons, steering), what stations ask of customers, human
# models, colour rows, emojis, effect pools and the simulation's templates.
target_sources(client PRIVATE
    simulation/Customer.cpp
    simulation/CustomerPool.cpp
    simulation/CustomerWaveAnimData.cpp
    simulation/EmojiData.cpp
    simulation/EmojiDisplay.cpp
    simulation/EmojiList.cpp
    simulation/HumanModel.cpp
    simulation/Locomotor.cpp
    simulation/ParticlePools.cpp
    simulation/Person.cpp
    simulation/RandomPoint.cpp
    simulation/SimResources.cpp
    simulation/SteeringMovement.cpp
    simulation/VisualRandomizer.cpp)
