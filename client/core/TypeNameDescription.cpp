/*
 * Takes an item's type and text ids from its tuning node at construction, while the localized
 * texts are looked up by id at each call.
 */
#include "core/TypeNameDescription.h"

#include "core/TextLookup.h"
#include "qsdk/JSONNode.h"

TypeNameDescription::TypeNameDescription(const QSDK::JSONNode& node, bool useOverrides)
    : m_Type(node.Get(TYPE).GetString()), m_NameID(node.Get(NAME).GetString()),
      m_DescriptionID(node.Get(DESCRIPTION).GetString())
{
    if (!useOverrides)
    {
        return;
    }
    // Presence alone decides: an override key that holds an empty string still replaces the base
    // id.
    if (node.HasKey(OVERRIDE_NAME))
    {
        m_NameID = node.Get(OVERRIDE_NAME).GetString();
    }
    if (node.HasKey(OVERRIDE_DESCRIPTION))
    {
        m_DescriptionID = node.Get(OVERRIDE_DESCRIPTION).GetString();
    }
}

std::string TypeNameDescription::Name() const
{
    return TextLookup::Get(m_NameID);
}

std::string TypeNameDescription::Description() const
{
    return TextLookup::Get(m_DescriptionID);
}
