// The partners whose servers reach the local backend (server-to-server notices, signed texts such as
// store receipts) and the keys their signatures are made with: HMAC-SHA256 in base64. The keys are
// build settings (MARQUEE_STORE_KEY, MARQUEE_AD_NETWORK_KEY, MARQUEE_OFFERWALL_KEY), never handed to the scripts or the game.
#pragma once

#include <string>

namespace QSDKNative::PartnerKeys
{
// Whether the partner is known ("Store", "AdNetwork", "Offerwall").
bool Known(const std::string& partner);
// Whether `signature` is the partner's signature of `text` (false for an unknown partner or a signature
// that is not base64 of the right length). The comparison takes the same time wherever it differs.
bool SignatureValid(const std::string& partner, const std::string& text, const std::string& signature);
// The identifier of the app the backend serves (the build setting MARQUEE_APP_IDENTIFIER).
const std::string& AppIdentifier();
} // namespace QSDKNative::PartnerKeys
