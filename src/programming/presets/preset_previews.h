#pragma once

// The thumbnail of a timeline element drawn by its type's preview from its
// own parameter record: what the preset templates show as their icons.

#include <QPixmap>

#include <cstdint>

class TimelineEl;

namespace PresetPreviews {

// Whether the element type has a preview.
bool hasPreview(std::int32_t type);
// A null pixmap for a type without a preview, or an empty size.
QPixmap forElement(const TimelineEl& element, int width, int height);

} // namespace PresetPreviews
