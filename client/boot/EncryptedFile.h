#pragma once

// Vantor::EncryptedFile: the reader and writer of the encrypted file format of the build
// configuration. A file is a 16-byte initialisation vector followed by the UTF-8 text encrypted with
// AES-256 in CBC mode and PKCS#7 padding; the key is PBKDF2-HMAC-SHA1 of the caller's password and
// the build's salt (1000 iterations, 32 bytes). The salt is a build setting shared with the tool that
// writes the files (tools/make_buildconfig.py), never a literal of the code.
//
//   std::optional<std::string> text = Vantor::EncryptedFile::Load(path, password);   // none: no file
//   Vantor::EncryptedFile::Save(path, text, password);                              // a new vector each time
//
// Load and Decrypt throw Vantor::EncryptedFile::Error for a file that cannot be read or decrypted
// (truncated, not whole blocks, padding that does not check); Save throws it when the file cannot be
// written. The format carries no checksum: a wrong password or a damaged block almost always breaks the
// padding, but about once in 256 it checks and the answer is garbage, which the caller's reading of the
// text (the configuration's JSON) then refuses. Neither ever gives back the text that was saved.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor
{
class EncryptedFile
{
public:
    static constexpr std::size_t IV_SIZE = 16;
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr int ITERATIONS = 1000;
    static constexpr std::size_t SALT_SIZE = 32;

    class Error : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    EncryptedFile() = delete;

    // The decrypted text of the file, or none when no file exists at the path. A path with "://"
    // (a packed location) is not reachable on this platform and reads as none.
    static std::optional<std::string> Load(const std::string& path, std::string_view password);
    static void Save(const std::string& path, std::string_view text, std::string_view password);

    // The format in memory: vector + cipher text, and back. A byte-order mark in front of the text
    // is dropped on reading.
    static std::vector<std::uint8_t> Encrypt(std::string_view text, std::string_view password);
    static std::string Decrypt(std::span<const std::uint8_t> bytes, std::string_view password);

    // The build's salt (32 bytes).
    static std::span<const std::uint8_t> Salt();
};
} // namespace Vantor
