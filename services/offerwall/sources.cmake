target_sources(services PRIVATE offerwall/Offerwall.cpp)
# The offerwall's server signs its earnings notices with its key (a build setting the backend checks with).
set_property(SOURCE offerwall/Offerwall.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    "MARQUEE_OFFERWALL_KEY=\"${MARQUEE_OFFERWALL_KEY}\"")
