# Live events.
target_sources(client PRIVATE
    events/EventBoostGachaInfo.cpp
    events/EventOfferDisplay.cpp
    events/EventCardPictures.cpp
    events/EventDisplayTemplate.cpp
    events/EventHeader.cpp
    events/EventMilestonePopup.cpp
    events/EventPlaceText.cpp
    events/EventRewardPanel.cpp
    events/EventRewardInfo.cpp
    events/EventStartCheck.cpp
    events/EventStartPopup.cpp
    events/EventsButton.cpp
    events/EventsDisplayButton.cpp
    events/EventsListScreen.cpp
    events/EventsManager.cpp
    events/LiveOpsTypes.cpp
    events/MilestonePanel.cpp
    events/MilestonePanelUnique.cpp)
target_sources(client PRIVATE
    events/EventEndedDisplay.cpp
    events/LeaderboardDisplay.cpp
    events/LeaderboardReward.cpp
    events/LeaderboardRewards.cpp
    events/LeaderboardRewardsDisplay.cpp)
target_sources(client PRIVATE
    events/EventStartedDisplay.cpp
    events/EventUniqueItem.cpp
    events/MilestoneReward.cpp)
