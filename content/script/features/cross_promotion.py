"""Cross promotion: which promotion types run, what each promotes, and every showing and conversion.

The client decides when to show (tuning "cross_promotion"); these rules answer whether a type is
active for a platform, the promotion's data, and record the showings and conversions.

Backend data (BACKEND below, the stand-in of the promotion service), per type id ("HudButton",
"Interstitial", "MapSelectMenu", "VideoAdLoadFailure"):
    "Active":      {platform: bool}   the type runs on that platform ("Google")
    "SimilarType": type id or ""      the type it is shown together with (the HUD button's requirement
                                      of earlier interstitials counts that type's showings)
    "Data":        the promotion data answered to the client: "ResourcePath", "PrefabID", "AssetPath",
                   "ImageURL", "ImageURLID", "TagLineID", "DescriptionID", "VideoURL", "VideoURLID",
                   "PrefabPath" (each optional)
    "URL":         the promoted app's link, answered by the conversion command
Every link is https.

Team state:
    "CrossPromotion".<type>:            the server times (int seconds) of every showing, oldest first
    "CrossPromotionConversions".<type>: the server times of every conversion, oldest first
"""

import copy

import qsdk

TYPES = ("HudButton", "Interstitial", "MapSelectMenu", "VideoAdLoadFailure")

_PROMOTED_URL = "https://apps.marquee-games.example/harbour-tycoon"

BACKEND = {
    "HudButton": {
        "Active": {"Google": True},
        "SimilarType": "Interstitial",
        "Data": {
            "ResourcePath": "CrossPromotion/HudButton",
            "ImageURL": "https://cdn.marquee-games.example/promo/harbour-icon.png",
        },
        "URL": _PROMOTED_URL,
    },
    "Interstitial": {
        "Active": {"Google": True},
        "SimilarType": "",
        "Data": {
            "TagLineID": "CROSS_PROMOTION_TAG_LINE",
            "DescriptionID": "CROSS_PROMOTION_DESCRIPTION",
            "VideoURL": "https://cdn.marquee-games.example/promo/harbour-trailer.mp4",
            "ImageURL": "https://cdn.marquee-games.example/promo/harbour-still.png",
        },
        "URL": _PROMOTED_URL,
    },
    "MapSelectMenu": {
        "Active": {"Google": True},
        "SimilarType": "",
        "Data": {
            "PrefabPath": "CrossPromotion/TheaterPanel",
            "TagLineID": "CROSS_PROMOTION_TAG_LINE",
            "DescriptionID": "CROSS_PROMOTION_DESCRIPTION",
            "ImageURLID": "CROSS_PROMOTION_ICON_URL",
        },
        "URL": _PROMOTED_URL,
    },
    "VideoAdLoadFailure": {
        "Active": {"Google": True},
        "SimilarType": "",
        "Data": {
            "TagLineID": "CROSS_PROMOTION_TAG_LINE",
            "DescriptionID": "CROSS_PROMOTION_DESCRIPTION",
            "ImageURL": "https://cdn.marquee-games.example/promo/harbour-still.png",
        },
        "URL": _PROMOTED_URL,
    },
}


def _entry(type_id):
    entry = BACKEND.get(str(type_id or ""))
    return entry if isinstance(entry, dict) else None


def _active(type_id, platform):
    entry = _entry(type_id)
    if entry is None:
        return False
    active = entry.get("Active")
    return isinstance(active, dict) and active.get(str(platform or "")) is True


def _times(team, key, type_id):
    if team is None:
        return []
    times = team.get(key, {})
    times = times.get(str(type_id), []) if isinstance(times, dict) else []
    if not isinstance(times, list):
        qsdk.warn_once('team "%s".%s is not a list; read as no showing' % (key, type_id))
        return []
    return [t for t in times if isinstance(t, int) and not isinstance(t, bool)]


def _append_now(key, type_id):
    team = qsdk.team()
    if _entry(type_id) is None:
        raise ValueError("unknown cross-promotion type %r" % (type_id,))
    record = team.get(key)
    if not isinstance(record, dict):
        team[key] = {}
        record = team[key]
    times = _times(team, key, type_id)
    times.append(qsdk.now())
    record[str(type_id)] = times


@qsdk.function
def GetCrossPromotionTypeActive(type_id, platform):
    return _active(type_id, platform)


@qsdk.function
def IsCrossPromotionSimilarTypeActive(type_id, similar_type_id, platform):
    entry = _entry(type_id)
    if entry is None or not _active(type_id, platform):
        return False
    return entry.get("SimilarType") == str(similar_type_id or "") and _active(similar_type_id, platform)


@qsdk.function
def GetCrossPromotionData(type_id):
    entry = _entry(type_id)
    if entry is None or not isinstance(entry.get("Data"), dict):
        return {}
    return copy.deepcopy(entry["Data"])


@qsdk.function
def GetCrossPromotionTimesShown(type_id):
    return _times(qsdk.team(), "CrossPromotion", type_id)


@qsdk.command
def CommandCrossPromotionShowUser(type_id):
    _append_now("CrossPromotion", type_id)
    return GetCrossPromotionData(type_id)


@qsdk.command
def CommandCrossPromotionConvertUser(type_id, platform):
    if not _active(type_id, platform):
        raise ValueError("cross-promotion type %r is not active for %r" % (type_id, platform))
    _append_now("CrossPromotionConversions", type_id)
    url = _entry(type_id).get("URL")
    return {"URL": url if isinstance(url, str) else ""}
