#pragma once

// Registers the QML types themes import from the "DaridAduv" module. True
// when every registration took.

namespace Touch {

bool registerTouchTypes();

} // namespace Touch
