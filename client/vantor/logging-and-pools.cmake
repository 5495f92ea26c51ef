# Common logging front and static object pools.
target_sources(client PRIVATE
    vantor/Logger.cpp
    vantor/Logging.cpp
    vantor/MessageContext.cpp)
