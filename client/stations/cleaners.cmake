# Theater cleaners: the staff-room cleaner base, the special theater's cleaning robot and the robots'
# spinning body, with their type registration.
target_sources(client PRIVATE
    stations/CleanerTypes.cpp
    stations/RoboSpin.cpp
    stations/SpecialTheaterCleaner.cpp)
