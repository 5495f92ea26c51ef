#pragma once

// DriveThru: the drive-thru that serves passing cars. Here: the station kind the simulation keeps in
// its registry; orders and pick-ups arrive with the vehicle-served stations.

#include "stations/Station.h"

class DriveThru : public Station
{
};
