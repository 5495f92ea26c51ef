/*
 * The server-to-server entry of the stand-in SDK library qsdkplugin: how partners' servers (the
 * platform store, later the ad network and the offerwall) reach the local backend. Outside the client's
 * _QSDK_ family: the game never calls it; the app and test sessions hand it what a partner's server
 * sends. C linkage.
 *
 * How to use:
 *
 *   #include "qsdkplugin/ServerToServer.h"
 *   int32_t accepted = QSDKServer_Notify("Store", signedNotice);
 *
 * A signed notice is a JSON object {"Payload": text, "Signature": text}: "Payload" is the JSON text of
 * the notice and "Signature" the partner's HMAC-SHA256 of it under the partner's key (a build setting),
 * in base64. The backend checks the signature, then hands the payload to the backend rule of that
 * partner (a feature script registers it with qsdk.backend.partner_notice). Partners: "Store"
 * (a voided purchase: {"notificationType": "VoidedPurchase", "orderId", "packageName", "productId",
 * "purchaseToken", "voidedTime"}, recorded in the receipt ledger); "AdNetwork" (a rewarded video paid
 * out: {"userId": the team id, "placement", "transactionId"}); "Offerwall" (premium earned on the wall:
 * {"userId": the team id, "transactionId", "premium"}). A transaction id is taken once, backend-wide.
 *
 * Answers 1 when the notice was accepted; 0 when it was refused: an unknown partner, a text that is no
 * signed notice, a bad signature, a notice the partner's rule refuses, or an SDK that is not started
 * (the notice is then lost, as a server's call to a backend that is down). Each refusal logs one line
 * naming the partner and why, never the signature or the payload's tokens. Main thread only (the
 * thread that calls _QSDK_HostUpdate); the backend's rule runs inside the call.
 */
#ifndef QSDKPLUGIN_SERVERTOSERVER_H
#define QSDKPLUGIN_SERVERTOSERVER_H

#include <stdint.h>

#include "qsdkplugin/QSDKPlugin.h"

#ifdef __cplusplus
extern "C"
{
#endif

    QSDK_EXPORT int32_t QSDKServer_Notify(const char* partner, const char* signedNotice);

#ifdef __cplusplus
}
#endif

#endif
