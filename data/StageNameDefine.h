// Names of the built-in stages in the four interface languages, by stage number.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class StageNameDefine {
 public:
  StageNameDefine() = delete;

  static const std::map<std::int32_t, std::string> DIC_STAGENAMES;      // Japanese
  static const std::map<std::int32_t, std::string> DIC_STAGENAMES_ENG;  // English
  static const std::map<std::int32_t, std::string> DIC_STAGENAMES_CH1;  // simplified Chinese
  static const std::map<std::int32_t, std::string> DIC_STAGENAMES_CH2;  // traditional Chinese

  // The table of language index 0..3, or null for any other index.
  static const std::map<std::int32_t, std::string>* Table(int language);

  // The number of built-in stages: the entries of the Japanese table.
  static int StageCount();
};
