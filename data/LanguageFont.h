// The font of a language's labels, chosen from the three font assets a localiser holds: jp_font for Japanese and
// English, ch_font and ch_font2 for the Chinese pair. Any other index leaves the label's font unchanged.
#pragma once

#include <string>

#include "engine/ui/Widgets.h"

void ApplyLanguageFont(engine::Label& label, int language, const std::string& jp_font, const std::string& ch_font,
                       const std::string& ch_font2);
