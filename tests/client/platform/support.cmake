# What the analytics library recorded, for the tests of every area that reports (support/NativeAnalytics.h).
find_package(nlohmann_json CONFIG REQUIRED)
add_library(native_analytics_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/NativeAnalytics.cpp)
marquee_target_defaults(native_analytics_support)
target_include_directories(native_analytics_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(native_analytics_support PUBLIC vtganalytics nlohmann_json::nlohmann_json)
