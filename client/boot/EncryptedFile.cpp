/*
 * Converts between text and encrypted bytes, with file access as a thin layer on top: Save writes
 * what Encrypt returns, and Load passes the file's bytes to Decrypt. Both directions derive the
 * key anew from the password and the build's salt, so they agree only while password, salt,
 * iteration count and hash are the same. OpenSSL reports failure by return value, and each such
 * result is turned into an Error.
 */
#include "boot/EncryptedFile.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#ifndef MARQUEE_BUILDCONFIG_SALT_HEX
#error "MARQUEE_BUILDCONFIG_SALT_HEX (64 hexadecimal digits) is a build setting of the client"
#endif

namespace Vantor
{
namespace
{
// Gives 0 to 15, in either letter case, or -1 for any other character, which ParseSalt must test
// before combining two digits.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The salt setting read once; a setting that is not 64 hexadecimal digits is a build error caught at
// the first use rather than a silently weaker key.
std::array<std::uint8_t, EncryptedFile::SALT_SIZE> ParseSalt()
{
    constexpr std::string_view text = MARQUEE_BUILDCONFIG_SALT_HEX;
    std::array<std::uint8_t, EncryptedFile::SALT_SIZE> salt{};
    if (text.size() != salt.size() * 2)
        throw EncryptedFile::Error("the build's salt setting is not 64 hexadecimal digits");
    // Two digits make one byte, the high one first: "a3" gives 10 * 16 + 3 = 163.
    for (std::size_t i = 0; i < salt.size(); ++i)
    {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            throw EncryptedFile::Error("the build's salt setting is not 64 hexadecimal digits");
        salt[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return salt;
}

// Changing the hash, the iteration count or the key size makes files already written
// undecryptable.
std::array<std::uint8_t, EncryptedFile::KEY_SIZE> DeriveKey(std::string_view password)
{
    std::array<std::uint8_t, EncryptedFile::KEY_SIZE> key{};
    const std::span<const std::uint8_t> salt = EncryptedFile::Salt();
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), EncryptedFile::ITERATIONS, EVP_sha1(),
                          static_cast<int>(key.size()), key.data()) != 1)
        throw EncryptedFile::Error("key derivation failed");
    return key;
}

// Lets the unique_ptr free the context on every way out, including the throws between set-up and
// the final block.
struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

CipherContext NewContext()
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        throw EncryptedFile::Error("no cipher context");
    return context;
}
} // namespace

std::span<const std::uint8_t> EncryptedFile::Salt()
{
    // Parsed on the first call and kept for the process, so the returned span stays valid. If
    // parsing throws, the static stays uninitialised and the next call parses again.
    static const std::array<std::uint8_t, SALT_SIZE> s_Salt = ParseSalt();
    return s_Salt;
}

std::vector<std::uint8_t> EncryptedFile::Encrypt(std::string_view text, std::string_view password)
{
    const auto key = DeriveKey(password);
    // Room for the vector, the text and up to one block of padding. 20 bytes of text reserve 52
    // and use 16 + 32 = 48; 16 bytes gain a whole padding block and use all 48.
    std::vector<std::uint8_t> out(IV_SIZE + text.size() + IV_SIZE);
    // The vector is written straight to the front of the output, where Decrypt looks for it; the
    // cipher text follows from offset 16.
    if (RAND_bytes(out.data(), static_cast<int>(IV_SIZE)) != 1)
        throw Error("no random initialisation vector");
    CipherContext context = NewContext();
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), out.data()) != 1)
        throw Error("cipher set-up failed");
    int written = 0;
    int total = static_cast<int>(IV_SIZE);
    if (EVP_EncryptUpdate(context.get(), out.data() + total, &written,
                          reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size())) != 1)
        throw Error("encryption failed");
    total += written;
    if (EVP_EncryptFinal_ex(context.get(), out.data() + total, &written) != 1)
        throw Error("encryption failed");
    total += written;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

// The shortest valid input is 32 bytes, which is an empty text: the vector and one block of
// padding. 40 bytes are refused, since 24 bytes of cipher text are not whole blocks.
std::string EncryptedFile::Decrypt(std::span<const std::uint8_t> bytes, std::string_view password)
{
    // At least the vector and one block; the cipher text is whole blocks.
    if (bytes.size() < IV_SIZE + 16 || (bytes.size() - IV_SIZE) % 16 != 0)
        throw Error("the file is truncated (" + std::to_string(bytes.size()) + " bytes)");
    const auto key = DeriveKey(password);
    CipherContext context = NewContext();
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), bytes.data()) != 1)
        throw Error("cipher set-up failed");
    // As large as the whole input because OpenSSL may need one block more than the cipher text,
    // and the vector's 16 bytes provide it; the resize below cuts it to the real length.
    std::string text(bytes.size(), '\0');
    int written = 0;
    int total = 0;
    if (EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(text.data()), &written,
                          bytes.data() + IV_SIZE, static_cast<int>(bytes.size() - IV_SIZE)) != 1)
        throw Error("decryption failed");
    total += written;
    // A wrong password or damaged bytes show as bad padding here.
    if (EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(text.data()) + total, &written) !=
        1)
        throw Error("decryption failed: wrong password or damaged file");
    total += written;
    text.resize(static_cast<std::size_t>(total));
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

std::optional<std::string> EncryptedFile::Load(const std::string& path, std::string_view password)
{
    if (path.find("://") != std::string::npos)
        return std::nullopt;
    std::error_code error;
    // The error_code form does not throw: a directory, or a path whose status cannot be read,
    // counts as no file. A regular file that cannot be opened is an Error instead.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("cannot open " + path);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (in.bad())
        throw Error("cannot read " + path);
    return Decrypt(bytes, password);
}

void EncryptedFile::Save(const std::string& path, std::string_view text, std::string_view password)
{
    // Encrypts before the file is opened, because opening truncates it: a failure here leaves the
    // old file untouched.
    const std::vector<std::uint8_t> bytes = Encrypt(text, password);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check after it also catches a late write error, as well
    // as a failed open.
    out.close();
    if (!out)
        throw Error("cannot write " + path);
}
} // namespace Vantor
