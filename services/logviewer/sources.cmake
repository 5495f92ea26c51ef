target_sources(services PRIVATE logviewer/LogViewer.cpp)
