# The world widgets that stations and people use: the counted switch, the purchase indicator, the
# construction toast and the upgrade burst.
target_sources(client PRIVATE
    ui/ActiveToggler.cpp
    ui/ColorLookup.cpp
    ui/StationConstructedToaster.cpp
    ui/TextPopToaster.cpp
    ui/StationPurchaseIndicator.cpp
    ui/UpgradePoof.cpp)
