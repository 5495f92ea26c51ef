"""The bus service's schedule: when the bus that waited at its stop leaves unclaimed, the next one is
scheduled.

Team document: "BusService"."NextBusTime" (server time from which the next bus may come), read by
"GetTimeUntilNextBus" (features/park_simulation.py).

Rules:
- "CommandScheduleNextBus" sets "NextBusTime" to now + "game"."bus_service_interval" seconds (default
  300; a malformed value is logged and the default used) and answers {"NextBusTime": that time}.
"""
import qsdk


@qsdk.command
def CommandScheduleNextBus():
    from features import park_simulation
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    service = team.get(park_simulation.BUS_SERVICE)
    if not isinstance(service, dict):
        service = team[park_simulation.BUS_SERVICE] = {}
    service[park_simulation.NEXT_BUS_TIME] = qsdk.now() + park_simulation._bus_interval()
    return {park_simulation.NEXT_BUS_TIME: service[park_simulation.NEXT_BUS_TIME]}
