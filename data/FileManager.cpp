/*
 * Turns stored text into a stage ready to play, and a designed stage back into text. Built-in
 * stages come from resources, while player-made ones are comma-joined records that go through
 * ReadRecord whether they come from a preference slot or from another player. Parsing is left to
 * the data functions; the code here picks the source and shapes the failure.
 */
#include "data/FileManager.h"

#include <algorithm>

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

outcome::Failure<FileManager::Error> InputFailed(std::string detail = {}, std::string recordName = {}) {
  return outcome::Fail(FileManager::Error{kInputError, std::move(detail), std::move(recordName)});
}

outcome::Failure<FileManager::Error> OutputFailed() { return outcome::Fail(FileManager::Error{kOutputError, {}, {}}); }

std::array<std::string, 10> OriginalKeys() {
  std::array<std::string, 10> keys;
  for (int n = 0; n < 10; ++n) keys[n] = PrefKeys::OriginalStageKey(n);
  return keys;
}

// `what` names the record in the log when it is damaged; an empty one is only missing.
outcome::Result<FileManager::Stage, FileManager::Error> ReadRecord(const std::string& what, const std::string& line) {
  // Taken before parsing, so that a damaged record can still report its firework's name.
  std::string name(data::RecordName(line));
  const auto record = data::ParseStageRecord(line);
  // An unused slot reads as an empty line and gives the bare error, without detail or name.
  if (!record) return line.empty() ? InputFailed() : InputFailed(what + ": " + record.error(), std::move(name));
  return FileManager::Stage{record->grid, record->stock, {std::move(name), record->message}};
}

}  // namespace

void FileManager::Error::Log() const {
  engine::Log::Error(line);
  if (!detail.empty()) engine::Log::Error(detail);
}

const std::array<std::string, 10> FileManager::KEY_ORIGINAL_STAGE = OriginalKeys();

outcome::Result<FileManager::Stage, FileManager::Error> FileManager::LoadBuiltIn(int stage) {
  const engine::Resources& resources = engine::Engine::Get().resources();
  const std::string path = data::StageResourcePath(stage);
  const auto text = resources.LoadText(path);
  if (!text) return InputFailed();
  const auto resource = data::ParseStageResource(*text);
  if (!resource) {
    const auto file = resources.Locate(path);
    // Names the file relative to the resource root, with forward slashes, or gives the resource
    // path when no file is located.
    return InputFailed((file ? file->lexically_relative(resources.root()).generic_string() : path) + ": " +
                       resource.error());
  }
  Stage loaded{resource->goal, {}, {}};
  // The stock's size sets the copy length, so further seeds are ignored; the parser has already
  // padded a short list with zeros to at least four entries.
  std::copy_n(resource->seeds.begin(), loaded.stock.size(), loaded.stock.begin());
  return loaded;
}

outcome::Result<outcome::Done, FileManager::Error> FileManager::SaveOwn(int slot, const board::FieldData& grid,
                                                                        const board::Stock& stock, std::string& name,
                                                                        const std::string& message) {
  // Slots run from 0 to 9: -1 or 10 fails here, before `name` or the store is touched.
  if (slot < 0 || slot >= PrefKeys::ORIGINAL_SLOTS) return OutputFailed();
  if (name.empty()) name = std::string(data::DEFAULT_ORIGINAL_NAME);
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  // Commas are replaced only in the stored line; the caller's `name` keeps them.
  prefs.SetString(PrefKeys::OriginalStageKey(slot), data::FormatStageRecord(name, stock, grid, message));
  if (!prefs.Save()) return OutputFailed();
  return outcome::Done{};
}

outcome::Result<FileManager::Stage, FileManager::Error> FileManager::LoadOwn(int slot) {
  const std::string line =
      engine::Engine::Get().prefs().GetString(PrefKeys::OriginalStageKey(slot), PrefKeys::ORIGINAL_STAGE_DEFAULT);
  return ReadRecord(PrefKeys::OriginalStageKey(slot), line);
}

outcome::Result<FileManager::Stage, FileManager::Error> FileManager::LoadPublished(const std::string& record) {
  return ReadRecord("published firework", record);
}
