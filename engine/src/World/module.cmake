# The world module: cameras, physics ray casts, rendering records, quality settings, device files.
marquee_engine_module(NAME engine_world DIR World)
