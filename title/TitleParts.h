// What the title scene gives its controller: the prompt, the menu and its panels, the stage and slot buttons,
// everyone's list, the progress line and the loading overlay.
#pragma once

#include <array>

#include "app/PublishedFireworks.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class StageSelectButton;
class StoreNotice;

struct TitleParts {
  static constexpr int MAX_BUTTONS_NUM = 10;
  static constexpr int ORIGINAL_SLOTS = 10;

  engine::Ref<engine::Label> pressLogo;
  engine::Ref<engine::CanvasGroup> selectPartsGroup;
  engine::Ref<engine::Object> stageButtonsParent;
  engine::Ref<engine::Object> nodesParent;  // everyone's list; moves with the stage buttons
  // Fills everyone's list.
  engine::Ref<app::PublishedFireworks> publishedFireworks;
  std::array<engine::Ref<StageSelectButton>, MAX_BUTTONS_NUM> selectButtonArray;
  engine::Ref<engine::Label> progText;
  engine::Ref<engine::Image> progImg;
  engine::Ref<engine::Object> kiButton;
  engine::Ref<engine::Object> fade;
  engine::Ref<engine::Object> Crezit;
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::Object> Loading;
  engine::Ref<engine::Object> startButtons;
  engine::Ref<engine::Object> stageSelectButton;
  engine::Ref<engine::Object> originalButton;
  engine::Ref<engine::Label> dailyText;  // the caption of today's firework in that menu
  engine::Ref<engine::Object> criaterButton;
  engine::Ref<engine::Object> minnanoHanabi;
  std::array<engine::Ref<engine::Object>, 2> minnaArrows;  // shown only while there is a page to turn to
  std::array<engine::Ref<engine::Object>, ORIGINAL_SLOTS> OriginalButtons;
  engine::Ref<engine::Label> message;
  engine::Ref<engine::Object> settei;
  engine::Ref<engine::Object> main;
  // Everyone's fireworks: the entry button's template and the container that lays the entries out.
  engine::Template node;
  engine::Ref<engine::Object> space;
  // The question before an entry is reported: the panel, its text and its yes and no captions.
  engine::Ref<engine::Object> reportQuestion;
  std::array<engine::Ref<engine::Label>, 3> reportWords;
  // The title's passing notice.
  engine::Ref<StoreNotice> notice;
};
