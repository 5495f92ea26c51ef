# The stand-in SDK's team document as loaded from a save (its snapshot and journal) and changed by a command.
marquee_add_fuzz_target(NAME sdk_documents SOURCES ${CMAKE_CURRENT_LIST_DIR}/sdk_documents.cpp LIBS qsdk_documents)
