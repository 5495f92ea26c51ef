# Audio: the headless audio middleware (project table, banks, buses, event instances, the mixer, the
# play log) and the event emitter component.
marquee_engine_module(NAME engine_audio DIR Audio)
