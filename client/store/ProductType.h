#pragma once

// ProductType: the kind of product the platform store sells, from a catalog product's "Type": the
// three names exactly as written; any other text (one that differs only in letter case included) is
// a consumable.

#include <string_view>

class ProductType
{
public:
    enum Kind : int
    {
        Consumable = 0,
        NonConsumable = 1,
        Subscription = 2,
    };

    constexpr ProductType() = default;
    constexpr ProductType(Kind kind) : m_Kind(kind) {}
    static ProductType FromString(std::string_view text);

    constexpr Kind Value() const { return m_Kind; }
    constexpr bool operator==(const ProductType& other) const = default;

private:
    Kind m_Kind = Consumable;
};
