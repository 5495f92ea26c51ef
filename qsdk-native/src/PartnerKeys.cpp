/*
 * Checks that a text was signed by a partner, using keys compiled in from build settings.
 * SignatureValid looks the partner up in the same map that Known uses, computes the HMAC-SHA256 of
 * the text, decodes the base64 signature and compares the two digests.
 */
#include "PartnerKeys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <map>

#if !defined(MARQUEE_STORE_KEY) || !defined(MARQUEE_APP_IDENTIFIER) || !defined(MARQUEE_AD_NETWORK_KEY) ||   \
    !defined(MARQUEE_OFFERWALL_KEY)
#error                                                                                                       \
    "MARQUEE_STORE_KEY, MARQUEE_AD_NETWORK_KEY, MARQUEE_OFFERWALL_KEY and MARQUEE_APP_IDENTIFIER (build settings) must be defined"
#endif

namespace QSDKNative::PartnerKeys
{
namespace
{
const std::map<std::string, std::string>& Keys()
{
    static const std::map<std::string, std::string> keys{{"Store", MARQUEE_STORE_KEY},
                                                         {"AdNetwork", MARQUEE_AD_NETWORK_KEY},
                                                         {"Offerwall", MARQUEE_OFFERWALL_KEY}};
    return keys;
}
} // namespace

bool Known(const std::string& partner)
{
    return Keys().count(partner) != 0;
}

bool SignatureValid(const std::string& partner, const std::string& text, const std::string& signature)
{
    const auto key = Keys().find(partner);
    if (key == Keys().end())
        return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key->second.data(), static_cast<int>(key->second.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length) == nullptr)
        return false;
    // Base64 of a 32-byte digest: 44 characters, one "=" of padding.
    if (signature.size() != 4 * ((length + 2) / 3))
        return false;
    // Decoding yields 3 bytes for every 4 characters, padding included: 44 characters give 33
    // bytes, one more than the digest, hence the spare room.
    unsigned char decoded[EVP_MAX_MD_SIZE + 4];
    const int size = EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(signature.data()),
                                     static_cast<int>(signature.size()));
    // The decoded size counts the padding as bytes, so 33 - 1 has to equal 32. For a signature of
    // nothing but "=" this gives 44, and the check below refuses it.
    const size_t padding = signature.size() - signature.find_last_not_of('=') - 1;
    if (size < 0 || static_cast<size_t>(size) < padding || static_cast<size_t>(size) - padding != length)
        return false;
    // The size check above ensures that both buffers hold `length` bytes here.
    return CRYPTO_memcmp(decoded, digest, length) == 0;
}

const std::string& AppIdentifier()
{
    static const std::string identifier = MARQUEE_APP_IDENTIFIER;
    return identifier;
}
} // namespace QSDKNative::PartnerKeys
