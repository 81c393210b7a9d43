/*
 * Fills the engine's registries in one pass: component types first, the widgets through their own
 * helper and the rest by name, then the loaders of sprites, sounds and animations, with no state
 * kept here.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/ComponentType.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterUiComponents();
    RegisterComponent<AudioSource>("AudioSource");
    RegisterComponent<BoxCollider2D>("BoxCollider2D");
    RegisterComponent<CircleCollider2D>("CircleCollider2D");
    RegisterComponent<Animator>("Animator");
    InstallSpriteLoaders();
    AudioClip::RegisterLoader();
    RegisterAnimationLoaders();
}

}  // namespace engine
