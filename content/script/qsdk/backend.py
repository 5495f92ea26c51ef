"""The local backend's own rules: partners' server-to-server notices and the receipt ledger.

Only backend rules use this module (the store's receipt checks in features/store.py); nothing here is a
script function, so the game cannot reach the ledger: it asks a rule, which checks and answers.

    from qsdk import backend

    @backend.partner_notice("Store")           # QSDKServer_Notify("Store", signed notice)
    def _store_notice(payload):                # the payload (a dict) whose signature the SDK checked
        ...
        return True                            # accepted; a text says why it is refused

    backend.signature_valid("Store", text, signature)   # the partner's HMAC-SHA256 (base64) of text
    backend.app_identifier()                   # "com.marquee.client": the app the backend serves
    backend.ledger_order(order_id)             # None, or {"Team": "" when never granted, "Product",
                                               #   "Granted", "Voided": bool, "VoidedTime"}
    backend.record_grant(order_id, product_id) # inside a command: stored in the command's transaction
    backend.record_void(order_id, product_id, voided_time)   # stored at once

    grant = backend.command("CommandGrantStorePurchase")(fn)   # a command no one can call by name
    backend.link_account("social", key, team_id)   # backend-wide: the account key is linked to the team
    backend.linked_teams("social", key)            # the team ids linked to it, oldest first
    backend.queue_post(reason)                     # the active team's queued commands are posted next

The ledger is backend-wide (every team of the device's backend): an order is granted at most once, to
one team. A ledger read or write that storage refuses raises _qsdk.StorageRefused.
"""

import _qsdk

from . import runtime as _runtime

StorageRefused = _qsdk.StorageRefused


def partner_notice(partner):
    """Registers fn(payload) for the notices of `partner`; it answers True (or None) when it accepts
    the notice, else a text saying why not."""
    return lambda fn: _runtime.add_partner_rule(str(partner), fn)


def signature_valid(partner, text, signature):
    if not isinstance(text, str) or not isinstance(signature, str):
        return False
    return bool(_qsdk.partner_signature_valid(str(partner), text, signature))


def app_identifier():
    return _qsdk.app_identifier()


def ledger_order(order_id):
    return _qsdk.ledger_order(str(order_id))


def record_grant(order_id, product_id):
    _runtime.add_ledger_grant(order_id, product_id)


def record_void(order_id, product_id, voided_time):
    _qsdk.ledger_void(str(order_id), str(product_id), float(voided_time))


def command(name, queue=True):
    """A command (documents and ledger stored together, undone when it raises) that is not registered
    as a script function: only the rule that holds it can run it."""
    return lambda fn: _runtime.make_command(str(name), fn, bool(queue))


def link_account(kind, account, team_id):
    """Links the account (a key the rule makes, never a credential) to the team; False when storage
    refused it. Linking twice keeps one link."""
    return bool(_qsdk.add_account_link(str(kind), str(account), str(team_id)))


def linked_teams(kind, account):
    return list(_qsdk.account_links(str(kind), str(account)))


def queue_post(reason):
    _qsdk.queue_post(str(reason))
