// Everyone's fireworks: the list of fireworks other players published, filled one answer at a time while it is
// on screen, ten entries a page, sharing the stage select's page turns; and the exit into a listed firework.
#include <algorithm>
#include <utility>

#include "app/SetActive.h"
#include "data/Data.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "text/OnlineTexts.h"
#include "title/Node.h"
#include "title/Panels.h"
#include "data/StoreNotice.h"
#include "title/TitleManager.h"
#include "title/TitleSub.h"

namespace {

engine::Engine& E() { return engine::Engine::Get(); }

void Loadings(std::string_view text) {
  if (auto* sub = TitleSub::Instance()) sub->Loadings(text);
}

// Why the list could not be read, as far as the device can tell.
std::optional<std::string_view> ListFailure() {
  return engine::Platform().Offline() ? text::ListOfflineText(Data::Language())
                                      : text::ListFailedText(Data::Language());
}

void ListNotice(std::optional<std::string_view> text) {
  if (auto* sub = TitleSub::Instance()) sub->ListNotice(text);
}

// nullopt leaves the line as it is; any other text, even an empty one, is passed on.
void LeftOut(const std::optional<std::string>& text) {
  if (auto* sub = TitleSub::Instance(); sub && text) sub->ListLeftOut(*text);
}

}  // namespace

// Opens an empty list and asks for entries, which arrive one by one through NodeCriate. The list
// shares nowPage and the turning state with the stage select, so the stage select's page is put by
// in selectPage_ before the list starts on page 0.
void TitleManager::Minna() {
  engine::Audio().PlaySE("SE/kettei");
  sd_id.clear();
  sd_name.clear();
  sd_hanabi.clear();
  selectPage_ = nowPage;
  nowPage = 0;
  sd_nums = 0;
  // Set before the request, because NodeCriate drops every entry that arrives while this is false.
  // It also makes Turn and RefreshAllButtons work on the list instead of the stages.
  isMinna = true;
  LeftOut("");

  ShowMinnaArrows();
  if (auto* cloud = parts_.publishedFireworks.get())
    cloud->GetRankingData({.owner = this,
                           .loadings = [](std::string_view t) { Loadings(t); },
                           .nodeCriate = [this](const std::string& id, const std::string& n,
                                                const std::string& h) { NodeCriate(id, n, h); },
                           .failed = [] { ListNotice(ListFailure()); },
                           .empty = [] { ListNotice(text::ListEmptyText(Data::Language())); },
                           .leftOut = [](int count) { LeftOut(text::ListLeftOutText(Data::Language(), count)); }});

  if (auto* line = parts_.message.get())
    if (auto prompt = text::MinnaPrompt(Data::Language())) {
      if (auto* sub = TitleSub::Instance()) sub->Font(*line);
      line->text = std::string(*prompt);
    }
  app::SetActive(parts_.originalButton, false);
  app::SetActive(parts_.minnanoHanabi, true);
  title::SlideIn(parts_.minnanoHanabi);
  CheckOwnFirework();
}

// Undoes Minna: ends the request, destroys the entry buttons and gives the stage select its page
// and position back. The sd_ vectors keep their contents until Minna clears them.
void TitleManager::Minna_() {
  engine::Audio().PlaySE("SE/nyu");
  if (auto* cloud = parts_.publishedFireworks.get()) cloud->StopRankingData();
  isMinna = false;
  app::SetActive(parts_.reportQuestion, false);
  for (const auto& ref : nodeList)
    if (engine::Object* entry = ref.get()) E().Destroy(*entry);
  nodeList.clear();
  // The stage select gets its page back, and a turn of the list stops where it rests.
  if (turningMode != Turning::Idle) {
    // A turn left running would change the restored nowPage when its outward half ended.
    turningMode = Turning::Idle;
    turningTime = 0;
    PlaceTurning(DEFAULT_TURN);
  }
  nowPage = selectPage_;
  app::SetActive(parts_.originalButton, true);
  app::SetActive(parts_.minnanoHanabi, false);
  Loadings("");
  LeftOut("");
}

void TitleManager::StartTarningMinan(int arrow) {
  // Here 0 is next and 1 previous, the reverse of StartTarning. Another number gives nullopt,
  // which starts no turn.
  TurnPage(arrow == 0 ? std::optional(PageTurn::Next) : arrow == 1 ? std::optional(PageTurn::Previous) : std::nullopt);
}

// The three sd_ vectors grow together, so one index gives an entry's ID, name and record. The
// first MAX_BUTTONS_NUM answers also create a button each; later ones are just stored until
// RefreshNodes shows their page in those same buttons.
void TitleManager::NodeCriate(const std::string& playerId, const std::string& name, const std::string& hanabi) {
  if (!isMinna) return;  // an answer for a list that was closed
  ++sd_nums;
  sd_id.push_back(playerId);
  sd_name.push_back(name);
  sd_hanabi.push_back(hanabi);
  ShowMinnaArrows();
  engine::Object* container = parts_.space.get();
  if (nodeList.size() >= static_cast<size_t>(MAX_BUTTONS_NUM) || !container || !parts_.node) return;
  engine::Object& entry = E().Instantiate(parts_.node, *container, "nodeList" + std::to_string(nodeList.size()));
  if (auto* button = entry.GetComponent<Node>()) button->Change(playerId, name, hanabi, Reported(playerId));
  nodeList.push_back(entry);
}

void TitleManager::ShowMinnaArrows() {
  // Arrows need a second page: at ten entries a page they are hidden with 10 entries and appear
  // with the 11th.
  for (const auto& arrow : parts_.minnaArrows)
    if (engine::Object* o = arrow.get()) o->SetActive(sd_nums > MAX_BUTTONS_NUM);
}

// Rounds up and gives at least one page. At ten a page, 0 entries give 1 page, 10 give 0 + 1 = 1,
// and 11 give 1 + 1 = 2.
int TitleManager::MinnaPageCount() const { return std::max(0, (sd_nums - 1) / MAX_BUTTONS_NUM) + 1; }

// Refills the existing buttons with the current page. With 23 entries, pages 0 and 1 show ten each
// and page 2 shows 23 % 10 = 3. A remainder of 0, as with 20 entries, means that the last page is
// full.
void TitleManager::RefreshNodes() {
  const int lastPage = MinnaPageCount() - 1;
  const int onLast = sd_nums % MAX_BUTTONS_NUM;
  const int shown = nowPage < lastPage || onLast == 0 ? MAX_BUTTONS_NUM : onLast;
  for (size_t i = 0; i < nodeList.size(); ++i) {
    engine::Object* entry = nodeList[i].get();
    if (!entry) continue;
    const size_t k = static_cast<size_t>(MAX_BUTTONS_NUM * nowPage) + i;
    // The test on k keeps the lookups below inside the vectors.
    const bool show = static_cast<int>(i) < shown && k < sd_name.size();
    entry->SetActive(show);
    if (!show) continue;
    if (auto* button = entry->GetComponent<Node>()) button->Change(sd_id[k], sd_name[k], sd_hanabi[k], Reported(sd_id[k]));
  }
}

void TitleManager::AskReport(const std::string& playerId) {
  // An author already reported, or whose report is still on its way, is not asked about again.
  if (!isMinna || Reported(playerId) || reporting_.count(playerId)) return;
  engine::Audio().PlaySE("SE/kettei");
  reportAsked_ = playerId;
  const int language = Data::Language();
  const std::optional<std::string_view> words[] = {text::ReportQuestionText(language), text::ReportYesText(language),
                                                   text::ReportNoText(language)};
  // reportWords has to follow the order of words (question, yes, no) and hold no more labels than
  // there are words.
  for (size_t i = 0; i < parts_.reportWords.size(); ++i)
    if (engine::Label* label = parts_.reportWords[i].get(); label && words[i]) {
      if (auto* sub = TitleSub::Instance()) sub->Font(*label);
      label->text = std::string(*words[i]);
    }
  app::SetActive(parts_.reportQuestion, true);
}

void TitleManager::ReportNo() {
  engine::Audio().PlaySE("SE/nyu");
  reportAsked_.clear();
  app::SetActive(parts_.reportQuestion, false);
}

void TitleManager::ReportYes() {
  app::SetActive(parts_.reportQuestion, false);
  // Taking the ID also clears it, so a second press finds it empty and sends nothing. The insert
  // below fails when a report of this author is already under way.
  const std::string playerId = std::exchange(reportAsked_, std::string());
  auto* cloud = parts_.publishedFireworks.get();
  if (playerId.empty() || !cloud || Reported(playerId) || !reporting_.insert(playerId).second) return;
  engine::Audio().PlaySE("SE/kettei");
  // Both callbacks hold their own copy of playerId, since reportAsked_ is already cleared and may
  // name another author by the time the answer comes.
  cloud->ReportFirework(playerId, {.owner = this,
                                   .reported =
                                       [this, playerId] {
                                         reporting_.erase(playerId);
                                         reported_.insert(playerId);
                                         if (isMinna) RefreshNodes();
                                       },
                                   .failed =
                                       [this, playerId] {
                                         // The author leaves reporting_ without entering
                                         // reported_, so the player can try again.
                                         reporting_.erase(playerId);
                                         if (auto* notice = parts_.notice.get())
                                           if (auto told = text::ReportFailedText(Data::Language())) notice->Say(*told);
                                       }});
}

// Runs when the list or the player's own fireworks menu opens; the one outcome handled here is a
// hidden firework.
void TitleManager::CheckOwnFirework() {
  if (auto* cloud = parts_.publishedFireworks.get())
    cloud->CheckOwnFirework({.owner = this, .hidden = [this] {
                               if (auto* notice = parts_.notice.get())
                                 if (auto told = text::OwnFireworkHiddenText(Data::Language())) notice->Say(*told);
                             }});
}

void TitleManager::MinnaStartButton(const std::string& names, const std::string& hanabi, const std::string& mess) {
  // Published takes the record before the author's name, the reverse of the parameters here. All
  // are strings, so a mix-up would still compile.
  Leave(::data::PlayRequest::Published(hanabi, names, mess));
}
