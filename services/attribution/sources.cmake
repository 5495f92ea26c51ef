target_sources(services PRIVATE attribution/Attribution.cpp)
