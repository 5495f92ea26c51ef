#pragma once

// DriveInTicketBooth: the booth where drive-in cars buy their tickets. Here: the station kind the
// simulation keeps in its registry; ticket sales arrive with the vehicle-served stations.

#include "stations/Station.h"

class DriveInTicketBooth : public Station
{
};
