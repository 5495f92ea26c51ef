# The 128-bit identifier.
target_sources(client PRIVATE
    core/Guid.cpp)
