# UI canvas benchmarks: layout rebuild of a long list, hit tests over many graphics.
marquee_add_benchmark(NAME engine_ui_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UI/UIBench.cpp LIBS engine_ui)
