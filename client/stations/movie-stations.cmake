# Movie stations: the ticket booth with its escalators and escalator behaviour, the theaters' seats
# and tickets.
target_sources(client PRIVATE
    stations/Theater.cpp
    stations/TicketBooth.cpp
    stations/TicketBoothEscalatorsBehaviour.cpp
    stations/TheaterTypes.cpp
    stations/Marquee.cpp)
