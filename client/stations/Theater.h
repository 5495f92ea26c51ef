#pragma once

// Theater: a movie theater station. Here: the film genres that emojis and tuning name, the phase of
// its film cycle and what the simulation asks of it (the film emoji, cleaning, its ticket capacity);
// the film cycle itself, seats and tickets arrive with the movie stations. Until then a theater waits
// for people, holds no seats and shows no film emoji.

#include "stations/Station.h"

class EmojiData;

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

    // The phase of the film cycle.
    enum class TheaterState : int
    {
        WaitingForPeople = 0,
        WaitingToStart = 1,
        MoviePlaying = 2,
        WaitingToBeCleaned = 3,
    };

    TheaterState GetTheaterState() const { return m_TheaterState; }
    bool IsWaitingToBeCleaned() const { return m_TheaterState == TheaterState::WaitingToBeCleaned; }
    // The dirty phase is over: the theater waits for people again.
    virtual void MarkAsCleaned() { m_TheaterState = TheaterState::WaitingForPeople; }
    // The emoji its viewers show during the film; null when it has none.
    virtual EmojiData* GetMovieEmojiData() const { return nullptr; }
    // Tickets one film can sell.
    virtual int GetCapacity() const { return 0; }

protected:
    TheaterState m_TheaterState = TheaterState::WaitingForPeople;
};
