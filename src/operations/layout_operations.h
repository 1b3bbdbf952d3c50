#pragma once

// Layouts: the sheets of the plan. An ordinary layout draws a space whose
// outline is its rectangle; a layout a video controller shows is measured in
// pixels and has none. Creating a layout from the project's default layout,
// deleting it with everything it holds, resizing it, and measuring its
// background images. Inside the caller's edit transaction.

#include "model/programming/timeline_build_keys.h"

#include <QRectF>
#include <QSize>

#include <cstdint>
#include <utility>

class CustomProperties;
class ResourceManager;

namespace TarnelOperations {

// The largest size growing to fit gives, in each direction.
inline constexpr int MaxLayoutExtent = 81920;
// The most a background image may take when it is decoded to be measured: a
// file that claims more (a forged or damaged header) reads as no image.
inline constexpr int MaxBackgroundImageMegabytes = 256;

// From the project's default layout, with copies of its background elements,
// opened as the current tab; a video layout is 1920 x 1080 pixels without a
// space. Its id.
std::uint32_t createLayout(bool video, ResourceManager& resources);
// The layout with its spaces and what they hold (fixture instances, scenes
// with the static scenes and timelines they play, stations), its background
// elements, its tab and view state and its custom property values (when
// `properties` is given). Touch-station pages naming the spaces lose them. The command undoes the whole deletion
// through the transaction's undo data.
void deleteLayout(std::uint32_t layoutId, ResourceManager& resources, TimelineBuilder::Operations& operations,
                  CustomProperties* properties);
// Exchanges the layout's size with `size`, the space's outline following.
void swapLayoutSize(std::uint32_t layoutId, QSize& size);
// Grows the layout to hold `required` (at most MaxLayoutExtent); the former
// size and whether it changed.
std::pair<QSize, bool> growLayoutToFit(std::uint32_t layoutId, const QSize& required);
// The united rectangles of the background images that can be read: a file
// that is missing, damaged or larger than MaxBackgroundImageMegabytes once
// decoded counts as no image.
QRectF layoutBackgroundBounds(std::uint32_t layoutId, const ResourceManager& resources);
// Moves by the offset everything the layout holds: its background images and,
// in its space, the fixture instances, scenes (but the Off scene), stations
// and child spaces (their outlines go with them). Deeper spaces move with
// their parents.
void shiftLayoutContent(std::uint32_t layoutId, const QPointF& offset);

} // namespace TarnelOperations
