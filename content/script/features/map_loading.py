"""What the map loader asks of a map before it loads it: its asset bundles, its loading screen and its
decorations.

All three take the map's data key, tuning key and scene id, in that order, and are computed from tuning:
- "GetBundlesForMap" answers the names of the bundles that the map's scene and its synchronously loaded
  templates lie in: tuning "maps"[tuning key]."Bundles" (a list of bundle names) when the map names
  them, else the bundle named like the scene in lower case ("Map_002" -> "map_002") when the bundle
  manifest ("dlc_android"."Hashes") lists it, else none (with a warning). The map loader adds the
  bundles of the map's station icons itself; the asset manager adds each bundle's dependencies.
- "GetLoadingScreenForMap" answers {"LoadingScreenKey": key}: tuning "maps"[tuning key].
  "LoadingScreenKey", or "" (the loader's default screen).
- "GetDecorationsIDForMap" answers the id of the map's entry in tuning "decorations": tuning "maps"
  [tuning key]."DecorationsID" when the map names one, else the tuning key when "decorations" has an
  entry of that name, else "" (no decorations).

Offline earnings are features/offline_earnings.py's. (Whether an ended event shows as expired is the live
events' rule, features/events.py.)
"""
import qsdk

MANIFEST = "dlc_android"


def _map_tuning(tuning_key):
    maps = qsdk.tuning("maps") or {}
    entry = maps.get(tuning_key) if isinstance(tuning_key, str) else None
    return entry if isinstance(entry, dict) else {}


def _text_list(value, what):
    if not isinstance(value, list) or not all(isinstance(item, str) for item in value):
        qsdk.log_warning("%s is %r, not a list of texts; it is ignored" % (what, value))
        return None
    return list(value)


@qsdk.function
def GetBundlesForMap(data_key, tuning_key, scene_id):
    entry = _map_tuning(tuning_key)
    if "Bundles" in entry:
        named = _text_list(entry["Bundles"], 'tuning "maps" %s Bundles' % tuning_key)
        if named is not None:
            return named
    hashes = (qsdk.tuning(MANIFEST) or {}).get("Hashes") or {}
    bundle = scene_id.lower() if isinstance(scene_id, str) else ""
    if bundle and bundle in hashes:
        return [bundle]
    qsdk.log_warning("no asset bundle for map %r %r %r" % (data_key, tuning_key, scene_id))
    return []


@qsdk.function
def GetLoadingScreenForMap(data_key, tuning_key, scene_id):
    key = qsdk.checked(_map_tuning(tuning_key).get("LoadingScreenKey", ""), str, "",
                       'tuning "maps" %s LoadingScreenKey' % tuning_key)
    return {"LoadingScreenKey": key}


@qsdk.function
def GetDecorationsIDForMap(data_key, tuning_key, scene_id):
    entry = _map_tuning(tuning_key)
    if "DecorationsID" in entry:
        return qsdk.checked(entry["DecorationsID"], str, "", 'tuning "maps" %s DecorationsID' % tuning_key)
    decorations = qsdk.tuning("decorations") or {}
    return tuning_key if isinstance(tuning_key, str) and tuning_key in decorations else ""

