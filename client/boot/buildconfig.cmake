# The build configuration reader: the encrypted file format (OpenSSL) and the configuration itself.
# The password and salt of "buildconfig.bin" are build settings, shared with tools/make_buildconfig.py
# (content/CMakeLists.txt writes the package's file with them); they are not literals of the code.
set(MARQUEE_BUILDCONFIG_PASSWORD "~!^*-+=?:,._/*!" CACHE STRING
    "Password of buildconfig.bin (15 punctuation characters by convention)")
set(MARQUEE_BUILDCONFIG_SALT_HEX "0678c1f3de8280cf2bd4284ca1ff21a7e410ef1581980f1b1ca777fef4fce8a0" CACHE STRING
    "Salt of buildconfig.bin's key, 32 bytes as 64 hexadecimal digits")
find_package(OpenSSL REQUIRED)
target_sources(client PRIVATE
    boot/BuildConfig.cpp
    boot/EncryptedFile.cpp)
target_link_libraries(client PRIVATE OpenSSL::Crypto)
set_source_files_properties(boot/BuildConfig.cpp PROPERTIES
    COMPILE_DEFINITIONS "MARQUEE_BUILDCONFIG_PASSWORD=\"${MARQUEE_BUILDCONFIG_PASSWORD}\"")
set_source_files_properties(boot/EncryptedFile.cpp PROPERTIES
    COMPILE_DEFINITIONS "MARQUEE_BUILDCONFIG_SALT_HEX=\"${MARQUEE_BUILDCONFIG_SALT_HEX}\"")
