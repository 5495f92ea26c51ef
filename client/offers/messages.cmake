# The inbox, its rows and opened messages, and the rate-us and sign-in prompts.
target_sources(client PRIVATE
    offers/InboxScreen.cpp
    offers/MessageBox.cpp
    offers/MessagePopup.cpp
    offers/MessageTypes.cpp
    offers/RateUsPrompt.cpp
    offers/SignUpPrompt.cpp)
