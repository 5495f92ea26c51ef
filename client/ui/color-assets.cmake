# Colour assets (stored colours or tuning colours).
target_sources(client PRIVATE
    ui/ColorObject.cpp)
