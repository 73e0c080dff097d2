// The fixed order of one engine frame, and the hook by which subsystems outside the core take part in it.
#pragma once

namespace engine {

enum class Phase {
  Input,         // the front end feeds pointer and keys
  UiPress,       // the top-most interactable widget takes a press
  ColliderTaps,  // presses that missed the UI reach world colliders
  Update,        // Start (first frame) and Update of components
  Routines,
  DelayedCalls,
  Tweens,
  SceneSwitch,
  Destroy,  // deferred destroys
  Render,
};

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void RunPhase(Phase phase) = 0;
};

// Prepares the art of a scene that is loading (textures, text rasters) a few objects at a time.
class ScenePreparer {
 public:
  virtual ~ScenePreparer() = default;
  // Prepares what the object needs to be drawn. Called once per object of a loading scene.
  virtual void Prepare(class Object& object) = 0;
  // How many objects to prepare per frame.
  virtual size_t BatchSize() const { return 64; }
  // Whether a whole scene may be prepared in one frame (its art is drawn on other threads meanwhile); a load
  // asked for at once then shows in the frame that builds it.
  virtual bool TakesWholeScenes() const { return false; }
  // Finishes what Prepare started (art drawn on other threads) before the scene shows; false puts the switch off
  // to the next frame, when it is asked again.
  virtual bool Settled() { return true; }
};

}  // namespace engine
