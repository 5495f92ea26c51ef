# Movie stations: the ticket booth with its escalators and escalator behaviour, the theaters' seats,
# tickets and film cycle, the theater-goers' behaviour, the deluxe theater and its waiters.
target_sources(client PRIVATE
    stations/DeluxeTheater.cpp
    stations/DeluxeTheaterEmployee.cpp
    stations/Theater.cpp
    stations/TheaterBehaviour.cpp
    stations/TicketBooth.cpp
    stations/TicketBoothEscalatorsBehaviour.cpp
    stations/TheaterTypes.cpp
    stations/Marquee.cpp)
