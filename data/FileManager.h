// Moves a stage between its stored forms and the goal grid and seed stock of a play.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "board/FieldData.h"

class FileManager {
 public:
  FileManager() = delete;

  // The name and the message of a player-made firework, as its saved-stage record gives them.
  struct Firework {
    std::string name;
    std::string message;
  };

  static const std::array<std::string, 10> KEY_ORIGINAL_STAGE;  // "ORIGINAL_STAGE0" … "ORIGINAL_STAGE9"

  // Built-in stage `stage` from "Stages/s" + two digits: fills the grid and replaces the stock with the
  // resource's list (padded to four entries). False, with "FileInput Error", when missing or damaged.
  static bool LoadFieldColors(int stage, board::FieldData& grid, std::vector<std::int32_t>& stock);

  // Stores the saved-stage record of create-mode slot `slot` and saves the store. An empty name becomes
  // "オリジナル花火", also in `originalStageName`. False, with "FileOutput Error", on failure.
  static bool Prefs_SaveFieldColors(int slot, const board::FieldData& grid, std::span<const std::int32_t> stock,
                                    std::string& originalStageName, const std::string& originalMessage);

  // The record of create-mode slot `slot`. Sets the firework's name, then on success the grid, stock entries
  // 0..2 (entry 3 = 0) and its message. False, with "FileInput Error", for an empty slot or a damaged record.
  static bool Criate_LoadFieldColors(int slot, board::FieldData& grid, std::vector<std::int32_t>& stock,
                                     Firework& firework);

  // The same for a published record.
  static bool Minna_LoadFieldColors(const std::string& record, board::FieldData& grid, std::vector<std::int32_t>& stock,
                                    Firework& firework);
};
