// The touch receiver on a cell's child that carries the hexagonal outline: a press that starts on the outline
// is a tap on the cell. A press that starts elsewhere and slides on does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PanelProcess;

class PanelColliderProcess : public engine::Component {
 public:
  engine::Ref<PanelProcess> panelProcess;  // wired in the cell template

  void OnPointerDown() override;
};
