/*
 * Fills numbered placeholders with one pass over the whole text per argument, each pass working on
 * the result of the one before.
 */
#include "core/StringExtension.h"

std::string StringExtension::FormatSafe(std::string_view format, const std::vector<std::string>& args)
{
    std::string text(format);
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        std::string replaced;
        std::size_t from = 0;
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, from))
        {
            replaced.append(text, from, at - from);
            replaced += args[i];
            // The search goes on behind the placeholder in the old text, so an argument containing
            // its own placeholder cannot loop.
            from = at + placeholder.size();
        }
        replaced.append(text, from, std::string::npos);
        text = std::move(replaced);
    }
    return text;
}
