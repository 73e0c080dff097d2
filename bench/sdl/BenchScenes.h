// Scenes the front-end benchmarks draw.
#pragma once

#include "engine/core/Scene.h"

namespace benchsdl {

// The hexagon field of 91 cells over the sky, and 60 labels on a canvas.
void BuildFieldWithLabels(engine::Scene& scene);

}  // namespace benchsdl
