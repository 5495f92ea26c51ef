# The customer-support desk.
target_sources(client PRIVATE platform/HelpShiftManager.cpp)
