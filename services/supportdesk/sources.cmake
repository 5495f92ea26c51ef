target_sources(services PRIVATE supportdesk/SupportDesk.cpp)
