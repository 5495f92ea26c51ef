// The server-to-server entry (outside the _QSDK_ family): partners' signed notices to the backend.
#include "qsdkplugin/ServerToServer.h"

#include "PartnerKeys.h"
#include "Sdk.h"

using QSDKNative::Json;
using QSDKNative::Sdk;

namespace
{
// Logs the refusal and records it; never names the signature or what the payload holds.
int32_t Refuse(const std::string& partner, const std::string& why)
{
    // Returns 0, the entry's refusal result, so that a failed check can log, record and leave in
    // one statement.
    Sdk& sdk = Sdk::Instance();
    sdk.Log(QSDK_LOG_WARNING, "Server notice from \"" + partner + "\" refused: " + why);
    sdk.Records().Add("notices", Json{{"partner", partner}, {"accepted", false}, {"reason", why}});
    return 0;
}
} // namespace

extern "C"
{

    // Returns 1 when the runtime accepts the notice, else 0. The first failed check ends the call,
    // so each notice leaves a single record.
    int32_t QSDKServer_Notify(const char* partnerText, const char* signedNoticeText)
    {
        const std::string partner = partnerText != nullptr ? partnerText : "";
        Sdk& sdk = Sdk::Instance();
        if (!sdk.IsRunning())
            return Refuse(partner, "the SDK is not started");
        if (!sdk.IsMainThread())
            return Refuse(partner, "it did not come on the main thread");
        if (!QSDKNative::PartnerKeys::Known(partner))
            return Refuse(partner, "no such partner");
        // With exceptions off, malformed or empty text gives a discarded value, which is not an
        // object and so is refused below.
        const Json notice = Json::parse(signedNoticeText != nullptr ? signedNoticeText : "", nullptr, false);
        const auto text = [&](const char* key) -> const std::string*
        {
            if (!notice.is_object())
                return nullptr;
            const auto found = notice.find(key);
            // The pointer reaches into `notice` and lives as long as it does. A value that is not
            // a string counts as absent: {"Payload": 5} is refused.
            return found != notice.end() && found->is_string() ? found->get_ptr<const std::string*>()
                                                               : nullptr;
        };
        const std::string* payload = text("Payload");
        const std::string* signature = text("Signature");
        if (payload == nullptr || signature == nullptr)
            return Refuse(partner, "the text is not a signed notice {\"Payload\", \"Signature\"}");
        // Checked over the payload's decoded text, before the runtime is handed that same string.
        if (!QSDKNative::PartnerKeys::SignatureValid(partner, *payload, *signature))
            return Refuse(partner, "its signature is not the partner's");
        std::string why;
        if (!sdk.Runtime().PartnerNotice(partner, *payload, why))
            return Refuse(partner, why);
        // Reached only once the runtime has accepted; the record has the same keys as a refusal,
        // with an empty reason.
        sdk.Records().Add("notices", Json{{"partner", partner}, {"accepted", true}, {"reason", ""}});
        return 1;
    }
}
