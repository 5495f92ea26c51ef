# The customer-support desk.
target_sources(client PRIVATE platform/HelpShiftManager.cpp)
# The checks outside links and packaged view paths pass before use.
target_sources(client PRIVATE platform/LinkPolicy.cpp)
