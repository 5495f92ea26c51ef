# Web: the image download into a texture and the video player over a remote link, each a GET with
# libcurl on a worker thread whose outcome reaches the main thread in a later frame.
find_package(CURL REQUIRED)
marquee_engine_module(NAME engine_web DIR Web LIBS CURL::libcurl)
