"""What the park simulation asks the SDK: the VIP arrival speed-up of the running manager powers and the
wait until the next bus of the bus service.

Team document layout:
  "BusService": {"NextBusTime": server time from which the next bus may come}   (optional)

Rules:
- "GetActiveVIPPowers" answers {"SpawnRate": factor}: the product of the strengths of the current map's
  running manager powers whose stat is "VIPSpawnRate" (tuning "managers" Powers); 1 with none running.
- "GetTimeUntilNextBus" answers the whole seconds until "NextBusTime", never below 0. Without a scheduled
  time the next bus may come "game"."bus_service_interval" seconds from now (default 300). The economy's
  bus service replaces this default when it schedules buses itself.
"""
import qsdk

BUS_SERVICE = "BusService"
NEXT_BUS_TIME = "NextBusTime"
DEFAULT_BUS_INTERVAL = 300
# The longest wait between buses ("game"."bus_service_interval", seconds; longer is clamped).
MAX_BUS_INTERVAL = 24 * 3600


VIP_SPAWN_RATE_STAT = "VIPSpawnRate"


@qsdk.function(default=True)
def GetActiveVIPPowers():
    from features import managers
    rate = 1.0
    for power in managers.GetManagerPowers()["active"].values():
        if power["stat"] == VIP_SPAWN_RATE_STAT:
            rate *= power["strength"]
    return {"SpawnRate": rate}


def _bus_interval():
    game = qsdk.tuning("game") or {}
    return qsdk.checked(game.get("bus_service_interval", DEFAULT_BUS_INTERVAL), int, DEFAULT_BUS_INTERVAL,
                        'tuning "game" bus_service_interval', 0, MAX_BUS_INTERVAL)


@qsdk.function(default=True)
def GetTimeUntilNextBus():
    team = qsdk.team() or {}
    scheduled = (team.get(BUS_SERVICE) or {}).get(NEXT_BUS_TIME)
    if not isinstance(scheduled, int):
        return _bus_interval()
    return max(0, scheduled - qsdk.now())
