// One entry of everyone's fireworks: a button showing the author and the firework's name, which plays the
// firework when pressed, with a small button in its corner that asks whether to report it, and the mark that
// says it was reported.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class Node : public engine::Component {
 public:
  engine::Ref<engine::Label> prints;  // the caption
  engine::Ref<engine::Object> reportButton;
  engine::Ref<engine::Label> reportedMark;
  std::string playerId;               // the author's player ID
  std::string Zyouhou;                // the entry's saved-stage record
  std::string names;                  // its author
  std::string mess;                   // the message to those who clear it: the record's last item

  // The message of a saved-stage record: its last comma-separated part, or the whole record without a comma.
  static std::string MessageOf(const std::string& hanabi);
  // Takes the entry's author and record and captions the button with both; a reported entry shows its mark
  // instead of the report button.
  void Change(const std::string& authorId, const std::string& name, const std::string& hanabi, bool reported);
  // Asks whether to report the entry.
  void AskReport();
  // Plays the entry.
  void GO();

  // Press feedback while the pointer is over the entry.
  void PuruPuru(engine::Object& obj);
  void OutMouse(engine::Object& obj);
};
