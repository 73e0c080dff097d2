/*
 * Shows one notice at a time on a board, polled from Start and every Update. News from the
 * preference store goes first, and lines queued through Say wait in order until there is none.
 * Nothing is taken from either source while the board is showing or a reference is missing, so
 * waiting notices are kept.
 */
#include "data/StoreNotice.h"

#include <utility>

#include "data/Data.h"
#include "engine/core/Engine.h"
#include "text/Language.h"
#include "text/StoreTexts.h"

namespace {

std::optional<std::string> Told(const engine::StoreNews& news, int sub) {
  switch (news.kind) {
    case engine::StoreNews::Kind::Restored: return text::StoreRestoredText(sub, news.restored, news.total);
    case engine::StoreNews::Kind::OnlineRestored: return text::OnlineRestoredText(sub, news.restored, news.total);
    case engine::StoreNews::Kind::CannotSave: {
      const auto told = text::StoreCannotSaveText(sub);
      return told ? std::optional<std::string>(*told) : std::nullopt;
    }
    case engine::StoreNews::Kind::CanSaveAgain: {
      const auto told = text::StoreCanSaveAgainText(sub);
      return told ? std::optional<std::string>(*told) : std::nullopt;
    }
    case engine::StoreNews::Kind::OtherTab: {
      const auto told = text::StoreOtherTabText(sub);
      return told ? std::optional<std::string>(*told) : std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

void StoreNotice::TellNext() {
  engine::Object* board = notice.get();
  engine::Label* label = text.get();
  if (!board || !label) return;
  // The next one waits a frame after the last has gone, so the board pops up afresh.
  if (board->activeSelf() || std::exchange(justHidden_, false)) {
    // True while the board shows. The first look after it hides clears the flag and returns; the
    // look after that may tell the next notice.
    justHidden_ = board->activeSelf();
    return;
  }
  const int sub = Data::Language();
  std::optional<std::string> told;
  if (const auto news = engine::Engine::Get().prefs().TakeNews()) {
    told = Told(*news, sub);
  } else if (!said_.empty()) {
    told = std::move(said_.front());
    said_.pop_front();
  }
  // News without a text for this language leaves the board hidden.
  if (!told) return;
  if (const auto font = text::PlainFont(sub)) label->font = std::string(*font);
  label->text = *told;
  board->SetActive(true);
}
