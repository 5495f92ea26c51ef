/*
 * Decides whether a link or view path taken from outside may be used. The Is functions hold the
 * rules and answer silently; CanOpen, CanFetch and IsAllowedViewPath ask them and log each
 * refusal. Whatever may be fetched may also be opened, since IsOpenable starts from IsFetchable
 * and adds store links.
 */
#include "platform/LinkPolicy.h"

#include "Engine/Debug.h"

#include <cctype>
#include <string>

namespace
{
constexpr std::string_view HTTPS = "https://";
constexpr std::string_view STORE = "market://";

bool HasControlOrSpace(std::string_view text)
{
    for (char c : text)
    {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u == 0x7f)
            return true;
    }
    return false;
}

// Case-insensitive prefix test: schemes are case-insensitive.
bool StartsWithScheme(std::string_view text, std::string_view scheme)
{
    if (text.size() < scheme.size())
        return false;
    // Only the text is lowered, so the scheme constants must stay in lower case.
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != scheme[i])
            return false;
    return true;
}

// After "https://": a host before any '/', '?' or '#', with no user part.
bool HasPlainHost(std::string_view rest)
{
    size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    return !authority.empty() && authority.find('@') == std::string_view::npos &&
           authority.find('\\') == std::string_view::npos;
}

// The refused value is shown cut to 200 characters with control characters as '?', so a hostile
// value cannot forge log lines.
void LogRefused(std::string_view what, std::string_view value, std::string_view purpose)
{
    // Cut before cleaning, so a huge value costs no more than 200 characters of log.
    std::string shown(value.substr(0, 200));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    Engine::Debug::LogWarning("Refused " + std::string(what) + " for " + std::string(purpose) + ": \"" +
                              shown + "\"");
}
} // namespace

bool LinkPolicy::IsFetchable(std::string_view url)
{
    if (url.empty() || HasControlOrSpace(url) || !StartsWithScheme(url, HTTPS))
        return false;
    return HasPlainHost(url.substr(HTTPS.size()));
}

bool LinkPolicy::IsOpenable(std::string_view url)
{
    if (IsFetchable(url))
        return true;
    if (url.empty() || HasControlOrSpace(url) || !StartsWithScheme(url, STORE))
        return false;
    return url.size() > STORE.size();
}

bool LinkPolicy::IsViewPath(std::string_view path)
{
    // The folder name alone is refused too, and unlike link schemes the prefix is case-sensitive.
    if (path.size() <= VIEWS_FOLDER.size() || path.substr(0, VIEWS_FOLDER.size()) != VIEWS_FOLDER)
        return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    size_t start = 0;
    // The <= matters for a trailing slash: in "CrossPromotion/a/" start reaches 17, the size, and
    // the last, empty segment is still seen and refused.
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        // Leaving here also keeps end + 1 from wrapping npos to 0, which would restart the scan
        // without end.
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

bool LinkPolicy::CanOpen(std::string_view url, std::string_view purpose)
{
    if (IsOpenable(url))
        return true;
    LogRefused("link", url, purpose);
    return false;
}

bool LinkPolicy::CanFetch(std::string_view url, std::string_view purpose)
{
    if (IsFetchable(url))
        return true;
    LogRefused("download", url, purpose);
    return false;
}

bool LinkPolicy::IsAllowedViewPath(std::string_view path, std::string_view purpose)
{
    if (IsViewPath(path))
        return true;
    LogRefused("view path", path, purpose);
    return false;
}
