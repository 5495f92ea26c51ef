target_sources(services PRIVATE rewardedvideo/RewardedVideo.cpp)
# The ad network's server signs its reward notices with its key (a build setting the backend checks with).
set_property(SOURCE rewardedvideo/RewardedVideo.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    "MARQUEE_AD_NETWORK_KEY=\"${MARQUEE_AD_NETWORK_KEY}\"")
