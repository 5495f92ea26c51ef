# The platform store: signed receipts and notices (OpenSSL's HMAC) and its file (nlohmann-json), both
# kept inside the stand-in. The store key is a build setting shared with the stand-in SDK's backend.
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
target_sources(services PRIVATE billing/Billing.cpp billing/StoreSignature.cpp billing/TransactionIds.cpp)
target_include_directories(services PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/billing")
target_link_libraries(services PRIVATE OpenSSL::Crypto nlohmann_json::nlohmann_json)
set_property(SOURCE billing/StoreSignature.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    "MARQUEE_STORE_KEY=\"${MARQUEE_STORE_KEY}\"")
