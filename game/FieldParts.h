// What the scene gives the field: the templates it copies, the objects it fills, the thrower, and the layers,
// labels and buttons of the launch.
#pragma once

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

struct FieldParts {
  // --- the board
  engine::Template panelPrefab;  // one cell, with a PanelProcess and a child carrying the touch outline
  engine::Ref<engine::Object> panelsParent;

  // --- seeds
  engine::Template seedPrefab;
  engine::Ref<engine::Object> seedsParent;
  engine::Template bomPrefab;                                   // the effect bomb, made under panelsParent
  engine::Ref<engine::Image> chara;                             // the thrower beside the field
  std::array<std::string, 3> csp;                               // thrower sprites: normal, throwing, out of stock
  std::array<engine::Ref<engine::Object>, 3> notEnoughAnimObj;  // none-left marker per colour

  // --- the launch
  engine::Ref<engine::Image> black;
  engine::Ref<engine::Object> last_canvas;
  engine::Ref<engine::Object> bg;
  engine::Ref<engine::Object> miniguide, frameObject, frontObject, goalObject;
  engine::Ref<engine::Object> seedObjects;
  engine::Ref<engine::Object> kayaku;  // its Animator has the "bakuha" trigger
  engine::Ref<engine::Object> last_chara;
  engine::Ref<engine::Object> hanabi;
  engine::Ref<engine::Label> kuoriteliText;
  engine::Ref<engine::Object> miman;
  engine::Ref<engine::Label> mimanMessage;
  engine::Ref<engine::Object> stamp;
  engine::Ref<engine::RectTransform> retryButton, nextButton, homeButton, tweetButton;
};
