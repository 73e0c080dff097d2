// The texts of the online play in the four languages: the prompt, failure, offline, empty and left-out texts
// of everyone's fireworks, its report question, the title's line for a linked firework that is gone, and the quality-label lines
// of a publish (waiting, done, failed).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/Language.h"

namespace text {

// The prompt above everyone's fireworks.
std::optional<std::string_view> MinnaPrompt(int sub);

// Everyone's fireworks when the list could not be read, and when nobody has published yet.
std::optional<std::string_view> ListFailedText(int sub);
std::optional<std::string_view> ListEmptyText(int sub);
// Everyone's fireworks when the list could not be read and the device says it has no network.
std::optional<std::string_view> ListOfflineText(int sub);

// The title's message line when the firework a link asked for is no longer published.
std::optional<std::string_view> LinkGoneText(int sub);
// Everyone's fireworks when `count` listed entries could not be read and were left out.
std::optional<std::string> ListLeftOutText(int sub, int count);

// Reporting an entry of everyone's fireworks: the question and its two answers, the entry's mark once it is
// reported, and the line when the report could not be sent.
std::optional<std::string_view> ReportQuestionText(int sub);
std::optional<std::string_view> ReportYesText(int sub);
std::optional<std::string_view> ReportNoText(int sub);
std::optional<std::string_view> ReportedMarkText(int sub);
std::optional<std::string_view> ReportFailedText(int sub);
// Told once to a player whose own published firework was hidden after reports.
std::optional<std::string_view> OwnFireworkHiddenText(int sub);

// The create scene's quality label while a publish waits for its answer, when it is done, and when it failed.
std::optional<std::string_view> PublishWaitText(int sub);
std::optional<std::string_view> PublishDoneText(int sub);
std::optional<std::string_view> PublishFailedText(int sub);

}  // namespace text
