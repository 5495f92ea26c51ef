"""What the park simulation asks the SDK: the VIP arrival speed-up of the running manager powers and the
wait until the next bus of the bus service.

Team document layout:
  "BusService": {"NextBusTime": server time from which the next bus may come}   (optional)

Rules:
- "GetActiveVIPPowers" answers {"SpawnRate": factor}; with no power running the factor is 1. The manager
  feature replaces this default with the powers it runs.
- "GetTimeUntilNextBus" answers the whole seconds until "NextBusTime", never below 0. Without a scheduled
  time the next bus may come "game"."bus_service_interval" seconds from now (default 300). The economy's
  bus service replaces this default when it schedules buses itself.
"""
import qsdk

BUS_SERVICE = "BusService"
NEXT_BUS_TIME = "NextBusTime"
DEFAULT_BUS_INTERVAL = 300


@qsdk.function(default=True)
def GetActiveVIPPowers():
    return {"SpawnRate": 1.0}


def _bus_interval():
    game = qsdk.tuning("game") or {}
    seconds = qsdk.checked(game.get("bus_service_interval", DEFAULT_BUS_INTERVAL), int, DEFAULT_BUS_INTERVAL,
                           'tuning "game" bus_service_interval')
    return max(0, seconds)


@qsdk.function(default=True)
def GetTimeUntilNextBus():
    team = qsdk.team() or {}
    scheduled = (team.get(BUS_SERVICE) or {}).get(NEXT_BUS_TIME)
    if not isinstance(scheduled, int):
        return _bus_interval()
    return max(0, scheduled - qsdk.now())
