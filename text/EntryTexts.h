// What the game says about a typed name or message, and the questions before leaving a design or publishing
// without a name, in the four languages.
#pragma once

#include <optional>
#include <string_view>

namespace text {

// Why typed text was changed or refused.
enum class EntryNote {
  LeftOut,      // characters the game cannot draw (emoji, right-to-left scripts) were left out
  NothingLeft,  // nothing drawable is left once spaces are trimmed: the text is refused
};
std::optional<std::string_view> EntryNoteText(EntryNote note, int sub);

// Leaving create mode with a design not yet saved: the question and its two answers.
std::optional<std::string_view> LeaveDesignQuestion(int sub);
std::optional<std::string_view> LeaveDesignYes(int sub);
std::optional<std::string_view> LeaveDesignNo(int sub);

// The first publish while the player's name is still the default: the question, and the button that publishes.
std::optional<std::string_view> PublishNameQuestion(int sub);
std::optional<std::string_view> PublishNameGo(int sub);

}  // namespace text
