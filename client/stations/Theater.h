#pragma once

// Theater: a movie theater station. Here: the film genres that emojis and tuning name; the film
// cycle, seats and tickets arrive with the movie stations.

#include "stations/Station.h"

class Theater : public Station
{
public:
    enum class EMovieGenre : int
    {
        None = 0,
        Horror = 1,
        Comedy = 2,
        Action = 3,
        Romance = 4,
        Drama = 5,
        Thanksgiving = 6,
        Christmas = 7,
    };
};
