/*
 * Turns presses of the hint button into markers, with a solver task that Update polls once a
 * frame. Press counts a waiting request, then either reveals from the placement already known or
 * starts a search. When a search ends, Update takes over its placement, removes the markers that
 * do not belong to it and lets Reveal serve the waiting presses. Launching the field ends this and
 * drops a running search.
 */
#include "game/HintGiver.h"

#include <algorithm>

#include "app/SetActive.h"
#include "board/Hex.h"
#include "data/Data.h"
#include "engine/audio/AudioService.h"
#include "engine/render/Sprite.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "game/GameSub.h"
#include "game/PanelProcess.h"
#include "game/TableColor.h"
#include "text/HintTexts.h"

namespace {

bool Holds(const std::vector<board::PlacedSeed>& seeds, const board::PlacedSeed& s) {
  return std::find(seeds.begin(), seeds.end(), s) != seeds.end();
}

}  // namespace

// The null checks here also stand for PlayerSeeds, Solve, Reveal and DropMatched, which use
// gameManager or fieldHandler unchecked. Those may run only after this has returned true.
bool HintGiver::Playing() const {
  const GameManager* gm = gameManager.get();
  const FieldHandler* field = fieldHandler.get();
  return gm && field && gm->data && !gm->createMode() && !field->launched();
}

std::vector<board::PlacedSeed> HintGiver::PlayerSeeds() const {
  const board::Round& round = gameManager->round();
  std::vector<board::PlacedSeed> seeds = round.seeds();
  for (int x = 0; x < board::MAX_WIDTH; ++x)
    for (int y = 0; y < board::MAX_HEIGHT; ++y)
      if (board::IsCell(x, y) && round.Flying(x, y)) seeds.push_back({x, y, round.FlightColor(x, y)});
  return seeds;
}

std::vector<board::PlacedSeed> HintGiver::Marked() const {
  std::vector<board::PlacedSeed> marked;
  for (const Marker& m : markers_) marked.push_back(m.seed);
  return marked;
}

void HintGiver::Press() {
  if (!Playing()) return;
  engine::Audio().PlaySE("SE/decision9");
  // Counted even while a search runs, so three presses during one search ask for three markers
  // when it ends.
  ++pending_;
  if (task_) return;
  // The placement found before still serves while it holds every seed the player has laid.
  const std::vector<board::PlacedSeed> laid = PlayerSeeds();
  // With no seeds laid all_of is true, so a known placement is used again without a new search.
  if (!solution_.empty() && std::all_of(laid.begin(), laid.end(), [&](const auto& s) { return Holds(solution_, s); })) {
    Reveal();
    return;
  }
  Solve();
}

void HintGiver::Solve() {
  const board::Round& round = gameManager->round();
  std::vector<board::PlacedSeed> keep = PlayerSeeds();
  // The solver plans from the stock before the player's seeds were laid, so those are added back:
  // 1 red left and 2 reds laid give 3. Seeds of colours that are not primary add nothing.
  std::array<int, 3> stock{round.stock()[0], round.stock()[1], round.stock()[2]};
  for (const board::PlacedSeed& s : keep)
    if (board::IsPrimary(s.color)) ++stock[s.color - COL::RED];
  // The marks already given are kept where they can be, after the player's own seeds.
  for (const Marker& m : markers_)
    if (std::none_of(keep.begin(), keep.end(), [&](const auto& s) { return s.x == m.seed.x && s.y == m.seed.y; }))
      keep.push_back(m.seed);
  task_ = std::make_unique<board::SolverTask>(round.goal(), stock, std::move(keep));
  framesWaited_ = 0;
}

void HintGiver::Start() { ShowThinking(false); }

void HintGiver::Update() {
  const bool playing = Playing();
  // Set before the playing check, because create mode does not count as playing and its button
  // must still be hidden.
  if (gameManager && gameManager->data) app::SetActive(button, !gameManager->createMode());
  if (!playing) {
    // The launch takes the marks away; a search still running is of no use now.
    if (task_) task_->Cancel();
    task_.reset();
    app::SetActive(markersParent, false);
    return;
  }
  // Runs before the search is looked at, so markers go in frames without a search too.
  DropMatched();
  if (!task_) return;
  if (!task_->Done()) {
    // The caption changes once, on the first frame that finds the search unfinished. An answer
    // that is ready by then leaves it alone.
    if (++framesWaited_ == 1) ShowThinking(true);
    return;
  }
  const std::optional<board::SolveResult> result = task_->Result();
  task_.reset();
  ShowThinking(false);
  // Without a solution the waiting presses are dropped, while the earlier placement and its
  // markers stay.
  if (!result || result->status != board::SolveStatus::Solved) {
    pending_ = 0;
    return;
  }
  solution_ = result->solution.seeds;
  // Marks the new placement does not hold go.
  std::erase_if(markers_, [&](const Marker& m) {
    if (Holds(solution_, m.seed)) return false;
    if (engine::Object* o = m.object.get()) engine::Engine::Get().Destroy(*o);
    return true;
  });
  Reveal();
}

void HintGiver::Reveal() {
  const std::vector<board::PlacedSeed> laid = PlayerSeeds();
  FieldHandler& field = *fieldHandler;
  engine::Object* parent = markersParent.get();
  // Each pass marks the first seed of the placement that is neither laid nor marked. With A, B and
  // C in the placement, A laid and B marked, one press marks C and a further one finds nothing and
  // ends the loop.
  for (; pending_ > 0; --pending_) {
    auto next = std::find_if(solution_.begin(), solution_.end(), [&](const board::PlacedSeed& s) {
      return !Holds(laid, s) &&
             std::none_of(markers_.begin(), markers_.end(), [&](const Marker& m) { return m.seed == s; });
    });
    if (next == solution_.end() || !parent) break;
    PanelProcess* cell = field.Cell(next->x, next->y);
    if (!cell) break;
    engine::Object& made =
        engine::Engine::Get().Instantiate(markerPrefab, *parent, "HintMarker" + std::to_string(given_++));
    made.transform().SetPosition(cell->transform().position());
    // Takes the seed's colour but keeps the alpha of the prefab's picture.
    if (engine::Object* seed = made.Find("Sprite"))
      if (auto* picture = seed->GetComponent<engine::SpriteRenderer>())
        picture->color = game::TableColor(next->color).WithAlpha(picture->color.a);
    markers_.push_back({*next, engine::Ref<engine::Object>(made)});
    // Set once a marker exists, so a press that found nothing to mark does not count as a hint in
    // the record.
    gameManager->hintUsed = true;
  }
  // Presses that could not be served are forgotten, so they do not bring up markers at a later
  // press.
  pending_ = 0;
}

// A seed in flight counts as well, so the marker goes before the ball lands. A seed of another
// colour leaves the marker in place.
void HintGiver::DropMatched() {
  const board::Round& round = gameManager->round();
  std::erase_if(markers_, [&](const Marker& m) {
    const board::PlacedSeed* lying = round.LyingAt(m.seed.x, m.seed.y);
    const bool matched =
        (lying && lying->color == m.seed.color) || round.FlightColor(m.seed.x, m.seed.y) == m.seed.color;
    if (!matched) return false;
    if (engine::Object* o = m.object.get()) engine::Engine::Get().Destroy(*o);
    return true;
  });
}

void HintGiver::ShowThinking(bool thinking) {
  engine::Label* label = caption.get();
  if (!label) return;
  const int sub = Data::Language();
  if (auto* sub_ = GameSub::Instance()) sub_->Font(*label);
  if (auto words = thinking ? text::HintThinking(sub) : text::HintCaption(sub)) label->text = std::string(*words);
}
