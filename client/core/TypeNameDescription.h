#pragma once

#include "core/ITypeNameDescription.h"

#include <string>
#include <utility>

namespace QSDK
{
class JSONNode;
}

// Type, name id and description id of an item, read from the item's tuning node. Name and
// Description are the localized texts of the ids.
class TypeNameDescription final : public ITypeNameDescription
{
public:
    static constexpr const char* TYPE = "Type";
    static constexpr const char* NAME = "Name";
    static constexpr const char* DESCRIPTION = "Description";
    static constexpr const char* OVERRIDE_NAME = "OverrideName";
    // The key as tuning spells it.
    static constexpr const char* OVERRIDE_DESCRIPTION = "OverrideDesciption";

    TypeNameDescription() = default;
    // With useOverrides, "OverrideName" and "OverrideDesciption" replace the ids where present.
    TypeNameDescription(const QSDK::JSONNode& node, bool useOverrides);

    std::string Type() const override { return m_Type; }
    std::string NameID() const override { return m_NameID; }
    std::string Name() const override;
    std::string DescriptionID() const override { return m_DescriptionID; }
    std::string Description() const override;

    void SetType(std::string type) { m_Type = std::move(type); }
    void SetNameID(std::string nameId) { m_NameID = std::move(nameId); }
    void SetDescriptionID(std::string descriptionId) { m_DescriptionID = std::move(descriptionId); }

private:
    std::string m_Type;
    std::string m_NameID;
    std::string m_DescriptionID;
};
