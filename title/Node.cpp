/*
 * Fills one list entry from a published record and passes its presses on to the title. Change
 * keeps the author's ID, name and whole record, so a later press on the entry or on its report
 * button can hand them to TitleManager without looking the entry up again.
 */
#include "title/Node.h"

#include "app/PressFeedback.h"
#include "data/Data.h"
#include "data/TextLimits.h"
#include "engine/ui/RichText.h"
#include "text/OnlineTexts.h"
#include "textrules/ShownText.h"
#include "title/TitleManager.h"
#include "title/TitleSub.h"

std::string Node::MessageOf(const std::string& hanabi) {
  // The record "Star,3,4,Well done" gives "Well done"; one that ends in a comma gives an empty
  // message.
  const size_t lastComma = hanabi.rfind(',');
  return lastComma == std::string::npos ? hanabi : hanabi.substr(lastComma + 1);
}

void Node::Change(const std::string& authorId, const std::string& name, const std::string& hanabi, bool reported) {
  const size_t firstComma = hanabi.find(',');
  playerId = authorId;
  Zyouhou = hanabi;
  names = name;
  mess = MessageOf(hanabi);
  if (engine::Object* button = reportButton.get()) button->SetActive(!reported);
  if (engine::Label* mark = reportedMark.get()) {
    if (auto* sub = TitleSub::Instance()) sub->Font(*mark);
    mark->text = reported ? std::string(text::ReportedMarkText(Data::Language()).value_or("")) : std::string();
  }
  engine::Label* caption = prints.get();
  if (!caption) return;
  if (auto* sub = TitleSub::Instance()) sub->Font(*caption);
  // Both parts are other players' text, so Literal keeps them apart from the size tags. Without a
  // comma firstComma is npos, and substr takes the whole record as the firework's name.
  caption->text =
      "<size=20>By " + engine::RichText::Literal(textrules::ShownFromOthers(name, data::PLAYER_NAME_MAX_LENGTH)) +
      "</size>\n" +
      engine::RichText::Literal(textrules::ShownFromOthers(hanabi.substr(0, firstComma), data::FIREWORK_NAME_MAX_LENGTH));
}

void Node::GO() {
  if (auto* title = TitleManager::Instance()) title->MinnaStartButton(names, Zyouhou, mess);
}

void Node::AskReport() {
  if (auto* title = TitleManager::Instance()) title->AskReport(playerId);
}

void Node::PuruPuru(engine::Object& obj) { app::PuruPuru(obj); }

void Node::OutMouse(engine::Object& obj) { app::OutMouse(obj); }
