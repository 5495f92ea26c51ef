#pragma once

// The store server's signature of its texts (receipts' payloads, notices): HMAC-SHA256 under a key, in
// base64. The store key is the build setting MARQUEE_STORE_KEY, which the backend checks with.

#include <string>

namespace Services::StoreSignature
{
std::string Sign(const std::string& key, const std::string& text);
const std::string& StoreKey();
} // namespace Services::StoreSignature
