# VIP visits and the bus: the car, animated and helicopter VIPs, their figure, the VIP car, the HUD
# button and reward popup of VIP visits (on the base of the watch-video reward popups) and the bus
# of the bus service.
target_sources(client PRIVATE
    simulation/HelicopterVIP.cpp
    simulation/VIP.cpp
    simulation/VIPAnimDriven.cpp
    simulation/VIPPerson.cpp
    simulation/VIPTypes.cpp
    simulation/traffic/TrafficFlowBus.cpp
    simulation/traffic/TrafficFlowVIPVehicle.cpp
    ui/VIPListener.cpp
    ui/VIPScreen.cpp
    ui/VideoAdPopupBase.cpp)
