# Asset bundles: archives of prefabs, data assets, pictures and scenes, fetched by URL and content hash
# through a cache in the data folder (libzip for the archives, libcurl for the network, OpenSSL's
# SHA-256 for the content hash). Pictures are the world module's textures and sprites.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
marquee_engine_module(NAME engine_bundles DIR Bundles
                      LIBS engine_world PkgConfig::LIBZIP CURL::libcurl OpenSSL::Crypto)
