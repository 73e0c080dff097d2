// The web app's icons, drawn at build time from the game's own art: the night sky and its stars, a burst, and
// in front of it a flower of seven cells in the colours that the three seeds mix to (white in the middle).
//   starwindow-icons OUT_DIR    writes OUT_DIR/<name>.pam (RGBA, "P7") for each icon; web/png.py makes PNGs
// A maskable icon keeps its drawing inside the middle 80 % circle that a launcher's mask may leave; the others
// fill most of their square. All are opaque.
#include <cmath>
#include <cstdio>
#include <string>

#include "board/Color.h"
#include "engine/art/ArtLibrary.h"
#include "engine/art/Pixmap.h"
#include "scenes/art/CommonArt.h"
#include "scenes/art/GameArt.h"

namespace {

using engine::Color;
using engine::art::Pixmap;

struct Icon {
  const char* name;
  int size;
  float flower;  // the flower's width, as a share of the icon's
};

constexpr Icon kIcons[] = {
    {"icon-192", 192, 0.62f},         {"icon-512", 512, 0.62f}, {"icon-maskable-512", 512, 0.5f},
    {"apple-touch-icon", 180, 0.62f}, {"favicon-32", 32, 0.8f},
};

Pixmap Drawn(const char* id, int width, int height) {
  Pixmap px(width, height);
  engine::art::Art().Find(id)->draw(px);
  return px;
}

// `top` over `px` with its top left at (x, y), each pixel's colour multiplied by `tint`.
void Put(Pixmap& px, const Pixmap& top, int x, int y, Color tint = Color::White()) {
  for (int j = 0; j < top.height(); ++j)
    for (int i = 0; i < top.width(); ++i) {
      const auto& p = top.at(i, j);
      if (p.a == 0) continue;
      px.Blend(x + i, y + j, {p.r / 255.0f * tint.r, p.g / 255.0f * tint.g, p.b / 255.0f * tint.b, p.a / 255.0f});
    }
}

Color Display(std::int32_t colour) {
  const Rgba c = ColorDefines::DIC_ITEMNAMES.at(colour);
  return {c.r, c.g, c.b, 1};
}

Pixmap Draw(const Icon& icon) {
  const int s = icon.size;
  Pixmap px = Drawn("bg/sky", s, s);
  if (s >= 96) {  // too fine for a favicon
    Put(px, Drawn("bg/stars", s, s), 0, 0);
    const int burst = static_cast<int>(s * 0.96f);
    Put(px, Drawn(scenes::art::kHanabi, burst, burst), (s - burst) / 2, (s - burst) / 2);
  }

  // Three cells across: the middle one and a neighbour on each side, pointy-top hexagons touching.
  const float cellWidth = s * icon.flower / 3;
  const int w = static_cast<int>(std::lround(cellWidth)), h = static_cast<int>(std::lround(cellWidth / 0.866025f));
  const Pixmap well = Drawn(scenes::art::kWell, w, h), gem = Drawn(scenes::art::kCell, w, h);
  constexpr std::int32_t kRing[] = {COL::RED, COL::YELLOW, COL::GREEN, COL::CYAN, COL::BLUE, COL::MAGENTA};
  for (int k = -1; k < 6; ++k) {
    const float angle = k < 0 ? 0 : k * 1.0471976f;
    const float reach = k < 0 ? 0 : cellWidth;
    const int x = static_cast<int>(std::lround(s / 2.0f + reach * std::cos(angle) - w / 2.0f));
    const int y = static_cast<int>(std::lround(s / 2.0f - reach * std::sin(angle) - h / 2.0f));
    Put(px, well, x, y);
    Put(px, gem, x, y, Display(k < 0 ? COL::WHITE : kRing[k]));
  }
  for (int j = 0; j < s; ++j)
    for (int i = 0; i < s; ++i) px.at(i, j).a = 255;
  return px;
}

bool WritePam(const std::string& path, const Pixmap& px) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", px.width(),
               px.height());
  const size_t bytes = px.pixels().size() * 4;
  const bool written = std::fwrite(px.pixels().data(), 1, bytes, f) == bytes;
  return std::fclose(f) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: starwindow-icons OUT_DIR\n");
    return 2;
  }
  auto& art = engine::art::Art();
  scenes::art::AddCommonArt(art);
  scenes::art::AddGameArt(art);
  for (const Icon& icon : kIcons) {
    const std::string path = std::string(argv[1]) + "/" + icon.name + ".pam";
    if (!WritePam(path, Draw(icon))) {
      std::fprintf(stderr, "starwindow-icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
