#include "data/FileManager.h"

#include "data/GridValidation.h"
#include "data/PrefKeys.h"
#include "data/StagePath.h"
#include "data/StageRecord.h"
#include "data/StageResource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kInputError = "FileInput Error";
constexpr const char* kOutputError = "FileOutput Error";

bool InputFailed() {
  engine::Log::Error(kInputError);
  return false;
}

// The system's line, then what was read and why it was refused.
bool InputRefused(const std::string& what, const std::string& why) {
  InputFailed();
  engine::Log::Error(what + ": " + why);
  return false;
}

bool OutputFailed() {
  engine::Log::Error(kOutputError);
  return false;
}

std::array<std::string, 10> OriginalKeys() {
  std::array<std::string, 10> keys;
  for (int n = 0; n < 10; ++n) keys[n] = PrefKeys::OriginalStageKey(n);
  return keys;
}

// `what` names the record in the log when it is damaged; an empty one is only missing.
bool ReadRecord(const std::string& what, const std::string& line, board::FieldData& grid,
                std::vector<std::int32_t>& stock, FileManager::Firework& firework) {
  firework.name = std::string(data::RecordName(line));
  const auto record = data::ParseStageRecord(line);
  if (!record) return line.empty() ? InputFailed() : InputRefused(what, record.error());
  grid = record->grid;
  if (stock.size() < data::STOCK_SIZE) stock.resize(data::STOCK_SIZE, 0);
  for (int k = 0; k < 3; ++k) stock[k] = record->stock[k];
  stock[3] = 0;
  firework.message = record->message;
  return true;
}

}  // namespace

const std::array<std::string, 10> FileManager::KEY_ORIGINAL_STAGE = OriginalKeys();

bool FileManager::LoadFieldColors(int stage, board::FieldData& grid, std::vector<std::int32_t>& stock) {
  const engine::Resources& resources = engine::Engine::Get().resources();
  const std::string path = data::StageResourcePath(stage);
  const auto text = resources.LoadText(path);
  if (!text) return InputFailed();
  const auto resource = data::ParseStageResource(*text);
  if (!resource) {
    const auto file = resources.Locate(path);
    return InputRefused(file ? file->lexically_relative(resources.root()).generic_string() : path, resource.error());
  }
  grid = resource->goal;
  stock = resource->seeds;
  return true;
}

bool FileManager::Prefs_SaveFieldColors(int slot, const board::FieldData& grid, std::span<const std::int32_t> stock,
                                        std::string& originalStageName, const std::string& originalMessage) {
  if (stock.size() < data::STOCK_SIZE || slot < 0 || slot >= PrefKeys::ORIGINAL_SLOTS) return OutputFailed();
  if (originalStageName.empty()) originalStageName = std::string(data::DEFAULT_ORIGINAL_NAME);
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  prefs.SetString(PrefKeys::OriginalStageKey(slot),
                  data::FormatStageRecord(originalStageName, stock, grid, originalMessage));
  if (!prefs.Save()) return OutputFailed();
  return true;
}

bool FileManager::Criate_LoadFieldColors(int slot, board::FieldData& grid, std::vector<std::int32_t>& stock,
                                         Firework& firework) {
  const std::string line =
      engine::Engine::Get().prefs().GetString(PrefKeys::OriginalStageKey(slot), PrefKeys::ORIGINAL_STAGE_DEFAULT);
  return ReadRecord(PrefKeys::OriginalStageKey(slot), line, grid, stock, firework);
}

bool FileManager::Minna_LoadFieldColors(const std::string& record, board::FieldData& grid,
                                        std::vector<std::int32_t>& stock, Firework& firework) {
  return ReadRecord("published firework", record, grid, stock, firework);
}
