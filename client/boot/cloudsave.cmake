# Team recovery's cloud-save page and its rows, the platform accounts it asks, and the maker's
# analytics events it records.
target_sources(client PRIVATE
    boot/FacebookManager.cpp
    boot/GooglePlayManager.cpp
    boot/OptionsCloudSave.cpp
    boot/SaveBar.cpp
    boot/VTGAnalytics.cpp)
