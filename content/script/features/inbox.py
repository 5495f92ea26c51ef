"""The inbox: messages the backend delivers to the player (news, links and gifts), their status per
team and the claim of their rewards.

Backend data (MESSAGES below, the backend's own list; the client never reads it): message id ->
  "start": seconds after the team's "Created" from which the message is delivered,
  "end":   seconds after "Created" from which it is over ("ended"),
  "content": what the client shows: "title_id", "desc_id", "body_id" (localization ids), "icon_id",
             "image_id" (sprite keys), "button_id", "URL" or "URL_ID", "template", "QSDKCallback"
             and "reward" [{"type": "currencies", "value": {currency: amount}}, ...].

Team document "Inbox": message id -> {"status": one of STATUSES, "rewarded": bool}. A status only moves
forward: registered -> delivered -> read -> claimed -> deleted; a command that names an earlier status
than the message has changes nothing. "GetStatus"(id, name) is true once the message reached that
status (a claimed message is also read and delivered).

"GetActiveMessages"() answers, oldest start first, the ids of the messages that have started and are not
deleted: those still running, and ended ones the team holds a record of (so that the client can see
them end and delete them). A message that ended before it was ever listed is never listed.
"GetMessageInfo"(id) answers {"ended": now >= end, "tuning": content}, or no node for an unknown id.
"ClaimMessageRewards"(id) grants the message's rewards once, through the store's grant rules, and
answers them; a message that is not active, has no rewards or was already rewarded answers no node
and changes nothing. "CommandCleanUpMessages"() removes the records of messages that are deleted and
ended, and of messages the backend no longer holds.
"""
import qsdk

INBOX = "Inbox"
STATUS = "status"
REWARDED = "rewarded"
STATUSES = ("registered", "delivered", "read", "claimed", "deleted")
DAY = 86400

MESSAGES = {
    "gift_welcome": {
        "start": 0,
        "end": 30 * DAY,
        "content": {
            "title_id": "INBOX_GIFT_WELCOME_TITLE",
            "desc_id": "INBOX_GIFT_WELCOME_DESC",
            "body_id": "INBOX_GIFT_WELCOME_BODY",
            "icon_id": "gift_icon",
            "image_id": "gift_image",
            "template": "gift",
            "reward": [{"type": "currencies", "value": {"Premium": 25}}],
        },
    },
    "news_update": {
        "start": 0,
        "end": 14 * DAY,
        "content": {
            "title_id": "INBOX_NEWS_UPDATE_TITLE",
            "desc_id": "INBOX_NEWS_UPDATE_DESC",
            "body_id": "INBOX_NEWS_UPDATE_BODY",
            "URL": "https://marquee.example/news",
            "QSDKCallback": "OnInboxNewsRead",
        },
    },
    "news_weekend": {
        "start": 2 * DAY,
        "end": 9 * DAY,
        "content": {
            "title_id": "INBOX_NEWS_WEEKEND_TITLE",
            "desc_id": "INBOX_NEWS_WEEKEND_DESC",
            "body_id": "INBOX_NEWS_WEEKEND_BODY",
            "URL_ID": "INBOX_NEWS_WEEKEND_URL",
        },
    },
}


def _created(team):
    return int((team or {}).get("Created", qsdk.now()))


def _message(message_id):
    message = MESSAGES.get(message_id) if isinstance(message_id, str) else None
    return message if isinstance(message, dict) else None


def _window(team, message):
    created = _created(team)
    start = qsdk.checked(message.get("start"), int, 0, "inbox message start")
    end = qsdk.checked(message.get("end"), int, 0, "inbox message end")
    return created + start, created + end


def _records(team):
    records = team.get(INBOX) if team is not None else None
    return records if isinstance(records, dict) else {}


def _rank(record):
    status = record.get(STATUS) if isinstance(record, dict) else None
    return STATUSES.index(status) if status in STATUSES else -1


def _ended(team, message):
    return qsdk.now() >= _window(team, message)[1]


def _is_active(team, message_id):
    message = _message(message_id)
    if message is None or team is None:
        return False
    start, end = _window(team, message)
    record = _records(team).get(message_id)
    if qsdk.now() < start or _rank(record) >= STATUSES.index("deleted"):
        return False
    return qsdk.now() < end or record is not None


def _advance(message_id, status):
    team = qsdk.team()
    if _message(message_id) is None:
        raise ValueError("inbox message %r is not known" % (message_id,))
    records = team.setdefault(INBOX, {})
    record = records.get(message_id)
    if not isinstance(record, dict):
        records[message_id] = {STATUS: status, REWARDED: False}
        return
    if _rank(record) < STATUSES.index(status):
        record[STATUS] = status


@qsdk.function
def GetActiveMessages():
    team = qsdk.team()
    active = [m for m in MESSAGES if _is_active(team, m)]
    active.sort(key=lambda m: (_window(team, MESSAGES[m])[0], m))
    return active


@qsdk.function
def GetStatus(message_id, status):
    if status not in STATUSES:
        qsdk.warn_once("inbox status %r is not one of %s" % (status, ", ".join(STATUSES)))
        return False
    record = _records(qsdk.team()).get(message_id)
    return _rank(record) >= STATUSES.index(status)


@qsdk.function
def GetMessageInfo(message_id):
    message = _message(message_id)
    if message is None:
        return None
    return {"ended": _ended(qsdk.team(), message), "tuning": message.get("content") or {}}


@qsdk.command
def CommandRegisterMessage(message_id):
    _advance(message_id, "registered")


@qsdk.command
def CommandSetMessageDelivered(message_id):
    _advance(message_id, "delivered")


@qsdk.command
def CommandSetMessageRead(message_id):
    _advance(message_id, "read")


@qsdk.command
def CommandSetMessageClaimed(message_id):
    _advance(message_id, "claimed")


@qsdk.command
def CommandSetMessageDeleted(message_id):
    _advance(message_id, "deleted")


@qsdk.command
def CommandCleanUpMessages():
    team = qsdk.team()
    records = _records(team)
    for message_id in list(records):
        message = _message(message_id)
        if message is None or (_rank(records[message_id]) >= STATUSES.index("deleted") and
                               _ended(team, message)):
            del records[message_id]


def _rewards(message_id):
    rewards = ((_message(message_id) or {}).get("content") or {}).get("reward")
    if not isinstance(rewards, list):
        return []
    return [r for r in rewards if isinstance(r, dict) and r.get("type") == "currencies" and
            isinstance(r.get("value"), dict) and r["value"]]


@qsdk.command
def ClaimMessageRewards(message_id):
    from features import quests
    team = qsdk.team()
    rewards = _rewards(message_id)
    record = _records(team).get(message_id)
    if not rewards or not _is_active(team, message_id) or not isinstance(record, dict) or record.get(REWARDED):
        qsdk.log("inbox: message %s has no rewards to claim" % (message_id,))
        return None
    granted = quests.grant_rewards(team, rewards, "inbox message %s" % message_id)
    record[REWARDED] = True
    return granted


@qsdk.function
def OnInboxNewsRead():
    """The close-time function of the bundled news message: a log line only."""
    qsdk.log("inbox: the news message was read")
