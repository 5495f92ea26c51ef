#include "store/Catalog.h"

#include "store/CatalogItem.h"
#include "tuning/detail/Documents.h"

std::shared_ptr<CatalogItem> Catalog::GetItem(const std::string& itemId)
{
    QSDK::JSONNode items = TuningDetail::Tuning("catalog").Get({"Items", itemId, "Items"});
    if (!items.IsArray())
        return std::make_shared<CatalogItem>(itemId, std::nullopt);
    std::vector<std::string> ids;
    const std::int64_t count = items.GetChildCount();
    for (std::int64_t i = 0; i < count; ++i)
        ids.push_back(items.Get(i).GetString());
    return std::make_shared<CatalogItem>(itemId, std::move(ids));
}
