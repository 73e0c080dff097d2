// The hint button of a stage. Each press tells one thing about a placement that reaches the best quality the
// stock allows, keeps as many of the player's seeds as such a placement can and, after them, as many of the
// marks given before: first a take-back mark on a laid seed it has no place for, then a mark of the seed's
// colour on the cell of the seed that puts the most goal cells right. A seed of that colour on a marked cell
// takes its mark away, and so does taking back a seed marked for it. The solver works on a worker; the button
// says it is thinking when the answer takes longer than a frame. There is no hint in create mode.
#pragma once

#include <memory>
#include <vector>

#include "board/HintOrder.h"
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
  engine::Template markerPrefab;    // one marker, tinted with its seed's colour when made
  engine::Template takeBackPrefab;  // the mark on a laid seed that should go back

  // Captions the button in the player's language.
  void Start() override;
  void Update() override;
  void Press();

  // A hint was given in this play.
  bool used() const { return given_ > 0; }
  // The seeds marked now, in the order they were given.
  std::vector<board::PlacedSeed> Marked() const;
  // The laid seeds marked for taking back now, in the order they were given.
  std::vector<board::PlacedSeed> MarkedForTakeBack() const;

 private:
  struct Marker {
    board::PlacedSeed seed;
    bool takeBack = false;
    engine::Ref<engine::Object> object;
  };

  bool Playing() const;
  // The seeds lying on the field or flying to it.
  std::vector<board::PlacedSeed> PlayerSeeds() const;
  // The placement found before still serves: it holds or marks for taking back every seed laid now.
  bool PlanServes(const std::vector<board::PlacedSeed>& laid) const;
  void Solve();
  void Reveal();
  void Mark(const board::PlacedSeed& seed, bool takeBack);
  void DropMatched();
  void ShowThinking(bool thinking);

  std::unique_ptr<board::SolverTask> task_;
  int framesWaited_ = 0;
  std::vector<board::PlacedSeed> solvedFor_;  // the seeds laid when the running search started
  std::vector<board::PlacedSeed> solution_;   // the placement the markers come from, in grid order
  board::HintOrder order_;                    // what the presses tell of it, in turn
  std::vector<Marker> markers_;
  int pending_ = 0;  // presses waiting for the answer
  int given_ = 0;    // markers made, which names the next one
};
