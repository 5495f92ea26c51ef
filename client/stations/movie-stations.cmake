# Movie stations: the ticket booth with its escalators and escalator behaviour, the theaters' seats,
# tickets and film cycle, the theater-goers' behaviour, the deluxe theater and its waiters; what a
# theater and a drive-in show and play around a film.
target_sources(client PRIVATE
    stations/DeluxeTheater.cpp
    stations/DeluxeTheaterEmployee.cpp
    stations/FilmPresentation.cpp
    stations/Theater.cpp
    stations/TheaterBehaviour.cpp
    stations/TicketBooth.cpp
    stations/TicketBoothEscalatorsBehaviour.cpp
    stations/TheaterTypes.cpp
    stations/Marquee.cpp)
