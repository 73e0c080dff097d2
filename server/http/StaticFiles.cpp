/*
 * Answers GET and HEAD for the files under one root. Serve maps the request path to a file with
 * Resolve, picks a precompressed copy by Accept-Encoding, and reads the size and time of the
 * chosen file for the tag. It then answers with 304, with headers alone for HEAD, or with the
 * file. The media type and the cache rule come from the requested name, while size, tag and bytes
 * come from the chosen copy. Only root_ is kept between requests, so a file changed on disk shows
 * at the next one.
 */
#include "server/http/StaticFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace backend {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view IMMUTABLE = "public, max-age=31536000, immutable";
constexpr std::string_view REVALIDATE = "no-cache";

struct Coding {
  std::string_view token;   // in Accept-Encoding and Content-Encoding
  std::string_view suffix;  // of the precompressed copy
};
constexpr std::array<Coding, 2> CODINGS = {{{"br", ".br"}, {"gzip", ".gz"}}};  // in order of preference

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Whether Accept-Encoding allows `coding`: named (or "*") with a q-value above 0.
bool Accepts(std::string_view header, std::string_view coding) {
  // Kept apart because a named coding overrides "*" wherever it stands: "gzip;q=0, *" refuses gzip
  // but accepts br. If neither occurs, as with an empty header, the answer is no.
  std::optional<bool> named, wildcard;
  while (!header.empty()) {
    const auto comma = header.find(',');
    std::string_view item = header.substr(0, comma);
    header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
    const auto semicolon = item.find(';');
    // Lowercased because coding names ignore case; `coding` itself must be passed in lower case.
    const std::string token = Lower(Trim(item.substr(0, semicolon)));
    bool allowed = true;
    if (semicolon != std::string_view::npos) {
      const std::string parameter = Lower(Trim(item.substr(semicolon + 1)));
      if (parameter.starts_with("q=")) {
        const std::string_view q = std::string_view(parameter).substr(2);
        // Any character other than '0' and '.' means a value above 0, so "0.5" is accepted because
        // of its 5, without parsing the number.
        allowed = q.find_first_not_of("0.") != std::string_view::npos;  // "0", "0.0", "0.000" refuse
      }
    }
    if (token == coding) named = allowed;
    if (token == "*") wildcard = allowed;
  }
  return named.value_or(wildcard.value_or(false));
}

// A name with a part of at least 8 hex digits between dots, dashes or underscores.
bool IsHashed(std::string_view name) {
  std::size_t run = 0;
  bool allHex = true;
  // Runs one step past the end and treats that as a dot, so the last part is tested too. In
  // "game.3f9a02c1.wasm", "game" fails on its 'g', then "3f9a02c1" reaches 8 hex digits and the
  // dot after it returns true.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    const char c = i < name.size() ? name[i] : '.';
    if (c == '.' || c == '-' || c == '_') {
      if (allHex && run >= 8) return true;
      run = 0;
      allHex = true;
    } else {
      ++run;
      allHex = allHex && std::isxdigit(static_cast<unsigned char>(c));
    }
  }
  return false;
}

// `path` with its symlinks followed, when that is a regular file inside `root`.
std::optional<fs::path> Inside(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  // canonical also fails when the path does not exist, so a missing file ends here.
  const fs::path real = fs::canonical(path, ec);
  if (ec) return std::nullopt;
  // Compares whole path components, so with root "/site" the path "/site-old/a" is outside, which
  // a plain string prefix would let in. Both sides must be canonical for this. Reaching the end of
  // `real` means it is the root itself, not a file in it.
  const auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (rootEnd != root.end() || realAt == real.end() || !fs::is_regular_file(real, ec)) return std::nullopt;
  return real;
}

// Both paths are needed: the copies and the media type go by the requested name, and a symlink's
// target may be called something else.
struct Found {
  fs::path named;  // as the request names it
  fs::path real;   // with symlinks followed
};

// The file a request path names inside `root`, or nullopt.
std::optional<Found> Resolve(const fs::path& root, std::string_view path) {
  // A NUL would cut the name short in the C file calls, so the checks and the open would see
  // different paths.
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path file = root;
  while (!path.empty()) {
    // Each pass starts at a slash. "/a//b/" gives "a", an empty segment, "b" and another empty
    // one; empty segments are skipped, so it names the same file as "/a/b".
    path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash);
    if (segment.empty()) continue;
    // The leading dot covers "." and ".." as well as hidden files. The path is already decoded, so
    // "%2e%2e" arrives here as "..".
    if (segment.front() == '.' || segment.find('\\') != std::string_view::npos) return std::nullopt;
    file /= fs::path(segment);
  }
  std::error_code ec;
  // Done before Inside, which accepts regular files only and would refuse the folder.
  if (fs::is_directory(file, ec)) file /= "index.html";
  auto real = Inside(root, file);
  if (!real) return std::nullopt;
  return Found{std::move(file), std::move(*real)};
}

std::string EntityTag(const struct stat& info, std::string_view coding) {
  std::array<char, 64> text{};
  // Size and modification time in hex, the time in nanoseconds so that two writes within one
  // second can still differ. A 4096-byte file gives a tag starting with "1000-. The text is at
  // most 34 characters, so it fits the array.
  const int n =
      std::snprintf(text.data(), text.size(), "\"%llx-%llx", static_cast<unsigned long long>(info.st_size),
                    static_cast<unsigned long long>(info.st_mtim.tv_sec * 1000000000ll + info.st_mtim.tv_nsec));
  std::string tag(text.data(), static_cast<std::size_t>(n));
  // The coding is part of the tag because the plain file and its copies have different bytes.
  if (!coding.empty()) tag.append("-").append(coding);
  return tag + "\"";
}

// If-None-Match lists the tag (compared weakly) or is "*".
bool Matches(std::string_view header, std::string_view tag) {
  while (!header.empty()) {
    const auto comma = header.find(',');
    std::string_view item = Trim(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
    // Dropping the weak mark from the client's tag makes the comparison weak; EntityTag never
    // writes one.
    if (item.starts_with("W/")) item.remove_prefix(2);
    if (item == tag || item == "*") return true;
  }
  return false;
}

// A template because the answers with a string body and with a file body are different types. Vary
// is sent for the plain file as well, so that a shared cache does not hand one client's coding to
// another that cannot read it.
template <class Answer>
void SetFileHeaders(Answer& answer, std::string_view type, std::string_view cache, const std::string& tag) {
  answer.set(http::field::content_type, type);
  answer.set(http::field::cache_control, cache);
  answer.set(http::field::etag, tag);
  answer.set(http::field::vary, "Accept-Encoding");
  answer.set("X-Content-Type-Options", "nosniff");
}

}  // namespace

std::string_view MediaType(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> TYPES[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".css", "text/css; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".ttc", "font/collection"},
      {".woff2", "font/woff2"},
      {".ogg", "audio/ogg"},
      {".wav", "audio/wav"},
  };
  // Only the last extension counts: "app.js.map" is JSON, and "app.js.br" requested by its own
  // name falls through to the default.
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    const std::string extension = Lower(name.substr(dot));
    for (const auto& [suffix, type] : TYPES) {
      if (extension == suffix) return type;
    }
  }
  return "application/octet-stream";
}

// Inside compares canonical paths, so the root is resolved once here; canonical throws when the
// folder does not exist.
StaticFiles::StaticFiles(const fs::path& root) : root_(fs::canonical(root)) {}

HttpReply StaticFiles::Serve(const HttpRequest& request, std::string_view path) const {
  const auto file = Resolve(root_, path);
  if (!file) return ErrorAnswer(404, "not_found", "no such file");
  const std::string name = file->named.filename().string();

  // The precompressed copy the client accepts, if there is one; else the file itself.
  fs::path chosen = file->real;
  std::string_view coding;
  for (const auto& c : CODINGS) {
    // The q-values only rule a coding out and do not rank the others: for "gzip, br;q=0.1" the br
    // copy is still tried first.
    if (!Accepts(request[http::field::accept_encoding], c.token)) continue;
    // The copy gets the same check as the file, since it could be a symlink that leads out of the
    // root. If it is missing, the next coding is tried.
    if (const auto copy = Inside(root_, file->named.string() + std::string(c.suffix))) {
      chosen = *copy;
      coding = c.token;
      break;
    }
  }
  struct stat info {};
  if (::stat(chosen.c_str(), &info) != 0) return ErrorAnswer(404, "not_found", "no such file");
  const std::string tag = EntityTag(info, coding);
  const std::string_view type = MediaType(name);
  const std::string_view cache = IsHashed(name) && name != "index.html" ? IMMUTABLE : REVALIDATE;

  // Comes before the HEAD branch and before the file is opened, so both methods can get a 304 and
  // no file is opened for it.
  if (Matches(request[http::field::if_none_match], tag)) {
    HttpAnswer answer;
    answer.result(http::status::not_modified);
    SetFileHeaders(answer, type, cache, tag);
    if (!coding.empty()) answer.set(http::field::content_encoding, coding);
    return answer;
  }
  if (request.method() == http::verb::head) {
    HttpAnswer answer;
    SetFileHeaders(answer, type, cache, tag);
    if (!coding.empty()) answer.set(http::field::content_encoding, coding);
    // Set by hand because the body is empty; it is the size of the chosen copy, as a GET would
    // send it.
    answer.content_length(static_cast<std::uint64_t>(info.st_size));
    return answer;
  }
  FileAnswer answer;
  beast::error_code ec;
  answer.body().open(chosen.c_str(), beast::file_mode::scan, ec);
  // The file can vanish or be unreadable even though stat succeeded.
  if (ec) return ErrorAnswer(404, "not_found", "no such file");
  SetFileHeaders(answer, type, cache, tag);
  if (!coding.empty()) answer.set(http::field::content_encoding, coding);
  // Takes Content-Length from the opened file, so it must follow the open.
  answer.prepare_payload();
  return answer;
}

}  // namespace backend
