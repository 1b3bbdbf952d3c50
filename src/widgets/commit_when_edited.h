#pragma once

// Sends a spin box's value when the user finishes editing it, but only after
// the user changed its text and while it shows a number. A box showing a
// mixed selection is cleared; tabbing through it, or leaving it untouched,
// must not write its hidden fallback value to every selected object.

#include <functional>

class QObject;
class QSpinBox;

// The commit runs in the context's thread and dies with the context.
void commitWhenEdited(QSpinBox* box, QObject* context, std::function<void(int)> commit);
