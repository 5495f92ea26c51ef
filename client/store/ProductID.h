#pragma once

// ProductID: a catalog product's id. It keeps the bare id (the key of tuning "catalog"."Products");
// the platform store knows the product by its full store id, the installed app's identifier and "."
// before the bare id. Built from either form it is the same id.
//
//   ProductID id("gems_small");                       // or ProductID(ProductID::PRODUCT_CODE() +
//   "gems_small") id.ID();                                          // "com.marquee.client.gems_small" if (id
//   == storeProductId) ...                     // true for the bare and for the full form

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class ProductID
{
public:
    // The app identifier followed by "." (read once, when first asked).
    static const std::string& PRODUCT_CODE();

    ProductID() = default;
    // Every occurrence of PRODUCT_CODE is removed from the text.
    explicit ProductID(std::string_view id);

    // The bare id.
    const std::string& Bare() const { return m_ID; }
    std::string ToString() const { return m_ID; }
    // The full store id.
    std::string ID() const { return PRODUCT_CODE() + m_ID; }

    bool operator==(const ProductID& other) const = default;
    // True when the text is the bare id or the full store id.
    bool operator==(std::string_view text) const;

private:
    std::string m_ID;
};

template <> struct std::hash<ProductID>
{
    std::size_t operator()(const ProductID& id) const noexcept { return std::hash<std::string>()(id.Bare()); }
};
