# The catalog and its products, real-money purchases, price labels and purchase buttons, store items and
# purchase popups, currency packs and low-cash offers, and rewarded video.
target_sources(client PRIVATE
    store/AdManager.cpp
    store/BundleHeader.cpp
    store/CashAdvancePopup.cpp
    store/CashAdvanceStoreItem.cpp
    store/CashPack.cpp
    store/Catalog.cpp
    store/CatalogItem.cpp
    store/CatalogProduct.cpp
    store/CurrencyStoreItem.cpp
    store/EStoreSection.cpp
    store/GemPackItem.cpp
    store/GemPackPopup.cpp
    store/GoldPack.cpp
    store/IAPManager.cpp
    store/InsufficientCurrency.cpp
    store/MoreCash.cpp
    store/NewPurchaseButton.cpp
    store/PriceTag.cpp
    store/PriceText.cpp
    store/ProductID.cpp
    store/ProductType.cpp
    store/PurchaseButton.cpp
    store/SaleMedallion.cpp
    store/StoreCollectibleItem.cpp
    store/StoreItem.cpp
    store/StorePopup.cpp
    store/StoreRewardItem.cpp
    store/StoreSection.cpp
    store/StoreTypes.cpp
    store/VideoAdLoadingPopup.cpp
    store/Apology.cpp
    store/TrackingRequestPopup.cpp)
