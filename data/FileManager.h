// Moves a stage between its stored forms and the goal grid and seed stock of a play. Failures come back to the
// caller, which logs them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/FieldData.h"
#include "board/Stock.h"
#include "outcome/Result.h"

class FileManager {
 public:
  FileManager() = delete;

  // The name and the message of a player-made firework, as its saved-stage record gives them.
  struct Firework {
    std::string name;
    std::string message;
  };

  // A stage as a play begins it.
  struct Stage {
    board::FieldData goal;
    board::Stock stock{};
    Firework firework;  // empty for a built-in stage
  };

  // Why a stage was not read or stored: "FileInput Error" or "FileOutput Error", then for a damaged stage what was
  // read and why it was refused, and the name a damaged record still gives its firework.
  struct Error {
    std::string line;
    std::string detail;
    std::string recordName;
    // Each line at error level.
    void Log() const;
  };

  static const std::array<std::string, 10> KEY_ORIGINAL_STAGE;  // "ORIGINAL_STAGE0" … "ORIGINAL_STAGE9"

  // Built-in stage `stage` from "Stages/s" + two digits; fails when missing or damaged.
  static outcome::Result<Stage, Error> LoadBuiltIn(int stage);

  // Stores the saved-stage record of create-mode slot `slot` and saves the store. An empty name becomes
  // "オリジナル花火", also in `name`.
  static outcome::Result<outcome::Done, Error> SaveOwn(int slot, const board::FieldData& grid,
                                                       const board::Stock& stock, std::string& name,
                                                       const std::string& message);

  // The record of create-mode slot `slot`; fails for an empty slot or a damaged record.
  static outcome::Result<Stage, Error> LoadOwn(int slot);

  // The same for a published record.
  static outcome::Result<Stage, Error> LoadPublished(const std::string& record);
};
