target_sources(services PRIVATE rewardedvideo/RewardedVideo.cpp)
