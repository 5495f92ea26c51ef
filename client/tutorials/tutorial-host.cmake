# The tutorials' screen host as the screen framework reaches it.
target_sources(client PRIVATE
    tutorials/TutorialHandler.cpp
    tutorials/TutorialHandlerReference.cpp
    tutorials/TutorialLookup.cpp)
