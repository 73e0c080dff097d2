// The files of one folder served at "/": a folder's index.html for its own path, the type of each file from its
// extension, the precompressed copy beside a file ("NAME.br", "NAME.gz") when the client accepts that coding,
// an ETag that If-None-Match turns into 304, and cache headers: a year for a name that carries a content hash
// (a part of 8 or more hex digits, as in "game.3f9a02c1.wasm"), revalidation for everything else. Nothing outside
// the folder is reachable: no "..", no dot files, no symlink that leads out, no NUL.
#pragma once

#include <filesystem>
#include <string_view>

#include "server/http/Messages.h"

namespace backend {

class StaticFiles {
 public:
  // `root` must be a folder.
  explicit StaticFiles(const std::filesystem::path& root);

  // The answer for a GET or HEAD of `path` (percent-decoded, without the query).
  HttpReply Serve(const HttpRequest& request, std::string_view path) const;

 private:
  std::filesystem::path root_;  // canonical
};

// The media type of a file name, from its extension.
std::string_view MediaType(std::string_view name);

}  // namespace backend
