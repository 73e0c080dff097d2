#include "board/Color.h"

const std::map<std::int32_t, Rgba> ColorDefines::DIC_ITEMNAMES = {
    {COL::NONE, {0.3f, 0.3f, 0.3f, 0.0f}},     {COL::RED, {1.0f, 0.3f, 0.3f, 1.0f}},
    {COL::GREEN, {0.3f, 1.0f, 0.3f, 1.0f}},    {COL::BLUE, {0.3f, 0.3f, 1.0f, 1.0f}},
    {COL::YELLOW, {1.0f, 1.0f, 0.3f, 1.0f}},   {COL::CYAN, {0.3f, 1.0f, 1.0f, 1.0f}},
    {COL::MAGENTA, {1.0f, 0.3f, 1.0f, 1.0f}},  {COL::WHITE, {1.0f, 1.0f, 1.0f, 1.0f}},
    {COL::BLACK, {0.0f, 0.0f, 0.0f, 0.7f}},    {COL::GLAY, {0.2f, 0.2f, 0.2f, 1.0f}},
    {COL::GLAY_ALT, {0.5f, 0.5f, 0.5f, 1.0f}},
};

std::int32_t ColorDefines::GetMixedColor(std::int32_t src, std::int32_t add) {
  // White and the display-only colours never change.
  if (src < COL::NONE || src > COL::MAGENTA) return src;
  // An empty cell takes on a primary, never a secondary or white.
  if (src == COL::NONE) return add < COL::YELLOW ? add : COL::NONE;
  const unsigned have = board::ChannelsOf(src);
  const bool addMixes = board::IsPrimary(add) || (board::IsPrimary(src) && add >= COL::YELLOW && add <= COL::MAGENTA);
  if (!addMixes) return src;
  const unsigned gain = board::ChannelsOf(add);
  // A primary gains another primary or the secondary of the other two; a secondary only its missing primary.
  if ((have & gain) != 0) return src;
  return board::ColorOfChannels(have | gain);
}
