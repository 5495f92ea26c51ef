# Scenery that lives on its own: the ski hill with its lift chairs and skiers, skating rinks, animals,
# decoration animations and the exotic vehicles' driving animation.
target_sources(client PRIVATE
    simulation/AmbientSkier.cpp
    simulation/AmbientTypes.cpp
    simulation/Animal.cpp
    simulation/DecorationAnimationPlayer.cpp
    simulation/ExoticVehicleAnimation.cpp
    simulation/SkatingRink.cpp
    simulation/SkiHill.cpp
    simulation/SkiHillLiftChair.cpp)
