#pragma once

// Registers the small animation behaviours (UIBounce, BobUpDown, OscillatingRotation, AutoRotate,
// RotatingControl, RockingChair, ImageFlicker, AnimationRandomStartTime, CurtainAnimator,
// RibbonAnimator, UIGuideLines, the HUD buttons' AnimatedButtonIconPip, and the state-machine
// behaviour RandomAnimBehaviour) with the engine's component registry, so that scene, prefab and
// asset files can hold them. Idempotent; the client's start-up calls it.
void RegisterAnimationBehaviourTypes();
