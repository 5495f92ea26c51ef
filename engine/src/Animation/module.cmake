# Animation: curves, animation clips and controllers, the Animator and particle systems.
marquee_engine_module(NAME engine_animation DIR Animation)
