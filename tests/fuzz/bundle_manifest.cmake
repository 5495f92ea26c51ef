# The bundle manifest (tuning root "dlc_android") as the asset manager reads it, through the stand-in SDK.
marquee_add_fuzz_target(NAME bundle_manifest SOURCES ${CMAKE_CURRENT_LIST_DIR}/bundle_manifest.cpp
                        LIBS client_test_support)
