#pragma once

// DriveIn: a drive-in screen whose customers watch from their parked cars. Here: the station kind the
// simulation keeps in its registry; the showing cycle arrives with the vehicle-served stations.

#include "stations/Station.h"

class DriveIn : public Station
{
};
