/*
 * Answers presses of the hint button with marks on the field. Press() counts the request and
 * either reveals from the placement already found or starts a solver task; Update() polls that
 * task, starts again if the player's seeds have changed meanwhile, and otherwise stores the new
 * placement and its order for Reveal() to spend the counted presses on. Update() also removes
 * marks the player has followed, and when play stops it abandons the search and hides the marks.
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

// The other methods use the manager and the field without testing them, so Press() and Update()
// must pass this check before calling them.
bool HintGiver::Playing() const {
  const GameManager* gm = gameManager.get();
  const FieldHandler* field = fieldHandler.get();
  return gm && field && gm->data && !gm->createMode() && !field->launched();
}

// Seeds in flight count as laid, so a hint does not ask for one already on its way. Update()
// compares two of these lists element by element, so their order matters as well as their content.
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
  for (const Marker& m : markers_)
    if (!m.takeBack) marked.push_back(m.seed);
  return marked;
}

std::vector<board::PlacedSeed> HintGiver::MarkedForTakeBack() const {
  std::vector<board::PlacedSeed> marked;
  for (const Marker& m : markers_)
    if (m.takeBack) marked.push_back(m.seed);
  return marked;
}

// Say the placement holds A and B and wants C taken back: a field with A and C is still served,
// one with a further seed D needs a new search. An empty placement serves nothing.
bool HintGiver::PlanServes(const std::vector<board::PlacedSeed>& laid) const {
  return !solution_.empty() && std::all_of(laid.begin(), laid.end(), [&](const auto& s) {
    return Holds(solution_, s) || Holds(order_.takeBack, s);
  });
}

void HintGiver::Press() {
  if (!Playing()) return;
  engine::Audio().PlaySE("SE/decision9");
  // Counted before the check for a running search, so three presses during one search are answered
  // with up to three marks when it ends.
  ++pending_;
  if (task_) return;
  if (PlanServes(PlayerSeeds())) {
    Reveal();
    return;
  }
  Solve();
}

void HintGiver::Solve() {
  const board::Round& round = gameManager->round();
  solvedFor_ = PlayerSeeds();
  // The solver may move the player's seeds, so it is given the stock as if none had been spent: 1
  // left and 2 laid of a primary colour make 3.
  board::Stock stock = round.stock();
  for (const board::PlacedSeed& s : solvedFor_)
    if (board::IsPrimary(s.color)) ++stock[board::StockIndex(s.color)];
  // The marks already given are kept where they can be, after every seed of the player's own.
  std::vector<board::PlacedSeed> marked = Marked();
  // A mark on a cell where the player now has a seed, of whatever colour, is not passed on as a
  // wish, or the same cell would be claimed twice.
  std::erase_if(marked, [&](const board::PlacedSeed& m) {
    return std::any_of(solvedFor_.begin(), solvedFor_.end(), [&](const auto& s) { return s.x == m.x && s.y == m.y; });
  });
  task_ = std::make_unique<board::SolverTask>(round.goal(), stock, solvedFor_, std::move(marked));
  framesWaited_ = 0;
}

void HintGiver::Start() { ShowThinking(false); }

void HintGiver::Update() {
  const bool playing = Playing();
  if (gameManager && gameManager->data) app::SetActive(button, !gameManager->createMode());
  if (!playing) {
    // The launch takes the marks away; a search still running is of no use now.
    if (task_) task_->Cancel();
    task_.reset();
    app::SetActive(markersParent, false);
    return;
  }
  // Done before the task is looked at, so marks also disappear while a search is running.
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
  // Seeds laid or taken back while it searched: the answer is for another field.
  if (PlayerSeeds() != solvedFor_) {
    // The counted presses are kept, so the new search answers them.
    Solve();
    return;
  }
  ShowThinking(false);
  // Without a solution the presses are dropped, while the marks and the placement from before
  // stay.
  if (!result || result->status != board::SolveStatus::Solved) {
    pending_ = 0;
    return;
  }
  solution_ = result->solution.seeds;
  order_ = board::OrderHints(gameManager->round().goal(), solution_, solvedFor_);
  // Marks the new placement does not bear out go.
  std::erase_if(markers_, [&](const Marker& m) {
    // Take-back marks are tested against the new take-back list, colour marks against the new
    // placement, as a seed can belong to just one of these meanings.
    if (m.takeBack ? Holds(order_.takeBack, m.seed) : Holds(solution_, m.seed)) return false;
    if (engine::Object* o = m.object.get()) engine::Engine::Get().Destroy(*o);
    return true;
  });
  Reveal();
}

void HintGiver::Reveal() {
  const std::vector<board::PlacedSeed> laid = PlayerSeeds();
  auto marked = [&](const board::PlacedSeed& s, bool takeBack) {
    return std::any_of(markers_.begin(), markers_.end(),
                       [&](const Marker& m) { return m.seed == s && m.takeBack == takeBack; });
  };
  // Each pass spends one press, on a wrong seed first. With 3 presses, one wrong seed and one seed
  // still to lay, the first two passes make a mark each and the third finds nothing and stops.
  for (; pending_ > 0 && markersParent; --pending_) {
    auto wrong = std::find_if(order_.takeBack.begin(), order_.takeBack.end(),
                              [&](const board::PlacedSeed& s) { return Holds(laid, s) && !marked(s, true); });
    if (wrong != order_.takeBack.end()) {
      Mark(*wrong, true);
      continue;
    }
    auto next = std::find_if(order_.marks.begin(), order_.marks.end(),
                             [&](const board::PlacedSeed& s) { return !Holds(laid, s) && !marked(s, false); });
    if (next == order_.marks.end()) break;
    Mark(*next, false);
  }
  // Presses left over are forgotten, or they would give extra marks at the next press.
  pending_ = 0;
}

void HintGiver::Mark(const board::PlacedSeed& seed, bool takeBack) {
  PanelProcess* cell = fieldHandler->Cell(seed.x, seed.y);
  if (!cell) return;
  // given_ does not go down when marks are removed, so a name is not used twice in one play.
  engine::Object& made = engine::Engine::Get().Instantiate(takeBack ? takeBackPrefab : markerPrefab, *markersParent.get(),
                                                           "HintMarker" + std::to_string(given_++));
  made.transform().SetPosition(cell->transform().position());
  if (engine::Object* picture = made.Find("Sprite"))
    if (auto* sprite = picture->GetComponent<engine::SpriteRenderer>(); sprite && !takeBack)
      sprite->color = game::TableColor(seed.color).WithAlpha(sprite->color.a);
  markers_.push_back({seed, takeBack, engine::Ref<engine::Object>(made)});
  // Read by the manager when it records a clear, so it stays set even after the mark has gone.
  gameManager->hintUsed = true;
}

void HintGiver::DropMatched() {
  const board::Round& round = gameManager->round();
  std::erase_if(markers_, [&](const Marker& m) {
    const board::PlacedSeed* lying = round.LyingAt(m.seed.x, m.seed.y);
    // A seed in flight already counts, so the mark goes as the right colour is thrown; a seed of
    // another colour leaves it standing.
    const bool there = (lying && lying->color == m.seed.color) || round.FlightColor(m.seed.x, m.seed.y) == m.seed.color;
    // A mark goes once its seed is laid; a take-back mark once its seed is gone.
    if (there == m.takeBack) return false;
    if (engine::Object* o = m.object.get()) engine::Engine::Get().Destroy(*o);
    return true;
  });
}

void HintGiver::ShowThinking(bool thinking) {
  engine::Label* label = caption.get();
  if (!label) return;
  const int sub = Data::Language();
  if (auto* sub_ = GameSub::Instance()) sub_->Font(*label);
  // A language without words for the caption leaves the label's present text.
  if (auto words = thinking ? text::HintThinking(sub) : text::HintCaption(sub)) label->text = std::string(*words);
}
