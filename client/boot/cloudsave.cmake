# Team recovery's cloud-save page and its rows and the platform accounts it asks; its analytics events
# go through the analytics plugin of platform/.
target_sources(client PRIVATE
    boot/FacebookManager.cpp
    boot/GooglePlayManager.cpp
    boot/OptionsCloudSave.cpp
    boot/SaveBar.cpp)
