# The UI canvas: rect transforms, canvases, graphics, text measured with FreeType, layout, scroll views,
# buttons and the pointer event system (canvases seen through a camera use the world module's cameras).
find_package(PkgConfig REQUIRED)
pkg_check_modules(MARQUEE_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
marquee_engine_module(NAME engine_ui DIR UI LIBS PkgConfig::MARQUEE_FREETYPE engine_world)
