/*
 * Routes text requests through one replaceable function pointer shared by the process.
 */
#include "core/TextLookup.h"

namespace
{
constinit TextLookup::Lookup s_Lookup = nullptr;
}

std::string TextLookup::Get(const std::string& id)
{
    return s_Lookup != nullptr ? s_Lookup(id) : id;
}

void TextLookup::Install(Lookup lookup)
{
    s_Lookup = lookup;
}
