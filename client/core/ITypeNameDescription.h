#pragma once

#include <string>

// What names a catalog or inventory item: its type and its localized name and description.
class ITypeNameDescription
{
public:
    virtual ~ITypeNameDescription() = default;

    virtual std::string Type() const = 0;
    virtual std::string NameID() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string DescriptionID() const = 0;
    virtual std::string Description() const = 0;
};
