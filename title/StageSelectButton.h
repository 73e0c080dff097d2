// One button of the stage select: captions the stage it stands for, shows the cleared mark, locks stages not yet
// open, and starts its stage when pressed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class TitleManager;

class StageSelectButton : public engine::Component {
 public:
  engine::Ref<TitleManager> titleManager;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Object> clearImage;  // the cleared mark, configured in the scene
  engine::Ref<engine::Object> noHintImage;  // shown beside it when a clear took no hints
  engine::Ref<engine::Label> buttonText;
  int stageNum = 0;  // index 0..9 on its page

  void Init(TitleManager& manager, int index);
  void RefreshInfo(int stagePNum, bool cleared, bool isAble);
  // The caption after a language change; leaves the cleared mark and the lock.
  void ButtonRef(int stagePNum);
  void ButtonPressed();
};
