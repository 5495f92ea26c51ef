# The catalog and its products, and rewarded video.
target_sources(client PRIVATE
    store/AdManager.cpp
    store/Catalog.cpp
    store/CatalogItem.cpp)
