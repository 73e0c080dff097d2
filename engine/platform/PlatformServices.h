// What the game asks of the operating system: sharing, opening addresses, the language, the platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // Hands a text and an address to the platform's share service.
  virtual void Share(std::string_view text, std::string_view url) = 0;
  virtual void OpenURL(std::string_view url) = 0;
  // The system language by name: "Japanese", "English", "ChineseSimplified", "ChineseTraditional", "Chinese", ...
  virtual std::string SystemLanguage() const = 0;
  // "Linux", "Windows", "macOS", "Android", "iOS", ...
  virtual std::string PlatformKind() const = 0;
  // The address of the page the game runs in (a browser's), without its query; empty elsewhere.
  virtual std::string PageAddress() const { return {}; }
  // Whether the device says it has no network (a browser that knows); false where it cannot tell.
  virtual bool Offline() const { return false; }
};

// Records what the game asked; the language and platform are settable.
class RecordingPlatform : public PlatformServices {
 public:
  struct Shared {
    std::string text, url;
  };
  void Share(std::string_view text, std::string_view url) override {
    shares.push_back({std::string(text), std::string(url)});
  }
  void OpenURL(std::string_view url) override { opened.emplace_back(url); }
  std::string SystemLanguage() const override { return language; }
  std::string PlatformKind() const override { return kind; }
  std::string PageAddress() const override { return page; }
  bool Offline() const override { return offline; }

  std::vector<Shared> shares;
  std::vector<std::string> opened;
  std::string language = "Japanese";
  std::string kind = "Linux";
  std::string page;
  bool offline = false;
};

// The platform services of the current engine.
PlatformServices& Platform();

}  // namespace engine
