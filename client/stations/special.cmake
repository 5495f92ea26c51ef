# Special visitors: the teleporter and its pads, the special ticket display, the special customers.
target_sources(client PRIVATE
    stations/Teleporter.cpp
    stations/TeleporterPad.cpp
    stations/SpecialTicketDisplay.cpp
    stations/SpecialTypes.cpp
    simulation/SpecialCustomer.cpp)
