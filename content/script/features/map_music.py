"""Music and ambience of the map the player is on, as sound names of the game's sound table.

"GetMapMusic"() answers {"Music": name, "Ambient": name} for the current map. A map's tuning in the
root "maps" may name them ("Music", "Ambient": texts); otherwise the map's built-in pair below is
used. A map with neither answers empty names (it plays no music) and logs a warning.
"""
import qsdk

# Sound names per map tuning key, used when the map's tuning names none.
DEFAULT_MUSIC = {
    "Map_001": ("MX_Theatre_A", "GP_Amb_Theater_A"),
    "Map_002": ("MX_Theatre_B", "GP_Amb_Theater_B"),
}


def _sound(entry, key, default, tuning_key):
    value = entry.get(key, default) if isinstance(entry, dict) else default
    return qsdk.checked(value, str, default, 'tuning "maps" %s %s' % (tuning_key, key))


@qsdk.function
def GetMapMusic():
    from features import maps
    tuning_key = maps.current_tuning_key() or maps.current_data_key()
    music, ambient = DEFAULT_MUSIC.get(tuning_key, ("", ""))
    entry = maps.map_tuning(tuning_key) if tuning_key else {}
    music = _sound(entry, "Music", music, tuning_key)
    ambient = _sound(entry, "Ambient", ambient, tuning_key)
    if not music and not ambient:
        qsdk.log_warning("no music for map %r" % tuning_key)
    return {"Music": music, "Ambient": ambient}
