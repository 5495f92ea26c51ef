#include "StoreSignature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#ifndef MARQUEE_STORE_KEY
#error "MARQUEE_STORE_KEY (the store key, a build setting) is not defined"
#endif

namespace Services::StoreSignature
{
std::string Sign(const std::string& key, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length) == nullptr)
        return {};
    std::string encoded(4 * ((length + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), digest, static_cast<int>(length));
    encoded.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return encoded;
}

const std::string& StoreKey()
{
    static const std::string key = MARQUEE_STORE_KEY;
    return key;
}
} // namespace Services::StoreSignature
