// What the game scene is to play: a built-in stage, an own firework from its slot, a firework another player
// published, the firework of a day, or a slot to design in create mode. The title, the next-stage button and the command line leave one
// in the persistent progress object; the game scene reads it when it starts.
#pragma once

#include <string>
#include <string_view>

namespace data {

// The stage numbers of player-made fireworks: own ones from 1000 (1000 + slot), published ones at 10000; today's
// firework at 20000.
inline constexpr int ORIGINAL_STAGE_BASE = 1000;
inline constexpr int PUBLISHED_STAGE_BASE = 10000;
inline constexpr int DAILY_STAGE_NUMBER = 20000;

struct PlayRequest {
  enum class Kind { BuiltIn, Own, Published, Create, Daily };

  Kind kind = Kind::BuiltIn;
  int number = 0;       // the built-in stage, or the slot of an own firework or of the design
  std::string record;   // published: its saved-stage record
  std::string author;   // published: the name it was published under
  std::string message;  // published: the message for those who clear it, as the list read it
  std::string date;     // daily: the UTC date of the day's firework, "YYYY-MM-DD"

  static PlayRequest BuiltIn(int stage) { return Numbered(Kind::BuiltIn, stage); }
  static PlayRequest Own(int slot) { return Numbered(Kind::Own, slot); }
  static PlayRequest Published(std::string record, std::string author, std::string message) {
    return {Kind::Published, 0, std::move(record), std::move(author), std::move(message), {}};
  }
  static PlayRequest Create(int slot) { return Numbered(Kind::Create, slot); }
  static PlayRequest Daily(std::string date) {
    PlayRequest p;
    p.kind = Kind::Daily;
    p.date = std::move(date);
    return p;
  }

  bool CreateMode() const { return kind == Kind::Create; }
  bool PlayerMade() const { return kind == Kind::Own || kind == Kind::Published; }
  bool IsDaily() const { return kind == Kind::Daily; }
  // The stage as one number: the built-in stage, 1000 + slot, 10000, 20000 for a day's firework, or in create mode the slot (whose built-in
  // stage of the same number gives the goal to compare with).
  int StageNumber() const;
  // "CriateMode" for a design, else "GameMain".
  std::string_view Scene() const { return CreateMode() ? "CriateMode" : "GameMain"; }

  friend bool operator==(const PlayRequest&, const PlayRequest&) = default;

 private:
  static PlayRequest Numbered(Kind kind, int number) {
    PlayRequest p;
    p.kind = kind;
    p.number = number;
    return p;
  }
};

}  // namespace data
