// The hint button of a stage: each press marks one more cell of a placement that reaches the best quality the
// stock allows and keeps as many of the player's seeds as such a placement can, with a marker of the seed's
// colour. A seed of that colour on a marked cell takes its marker away. The solver works on a worker; the
// button says it is thinking when the answer takes longer than a frame. There is no hint in create mode.
#pragma once

#include <memory>
#include <vector>

#include "board/Seeds.h"
#include "board/SolverTask.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class GameManager;
class FieldHandler;

class HintGiver : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;
  engine::Ref<FieldHandler> fieldHandler;
  engine::Ref<engine::Object> button;
  engine::Ref<engine::Label> caption;
  engine::Ref<engine::Object> markersParent;
  engine::Template markerPrefab;  // one marker, tinted with its seed's colour when made

  // Captions the button in the player's language.
  void Start() override;
  void Update() override;
  void Press();

  // A hint was given in this play.
  bool used() const { return given_ > 0; }
  // The cells marked now, in the order they were given.
  std::vector<board::PlacedSeed> Marked() const;

 private:
  struct Marker {
    board::PlacedSeed seed;
    engine::Ref<engine::Object> object;
  };

  bool Playing() const;
  // The seeds lying on the field or flying to it.
  std::vector<board::PlacedSeed> PlayerSeeds() const;
  void Solve();
  void Reveal();
  void DropMatched();
  void ShowThinking(bool thinking);

  std::unique_ptr<board::SolverTask> task_;
  int framesWaited_ = 0;
  std::vector<board::PlacedSeed> solution_;  // the placement the markers come from, in grid order
  std::vector<Marker> markers_;
  int pending_ = 0;  // presses waiting for the answer
  int given_ = 0;    // markers made, which names the next one
};
