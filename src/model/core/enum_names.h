#pragma once

// User-visible names of the model's enumerations and a few small value tables
// kept beside them.
//
// Two kinds of name: the per-call names are translated each time they are asked
// for, so they follow the current language; the start-up tables are filled while
// the program starts, before any translation is installed, so they hold the
// English texts. A start-up table answers "Unknown" for a value at or beyond its
// last entry.

#include "model/core/content_target_type.h"
#include "model/core/crossfade_path_id.h"
#include "model/core/dimmer_curve_id.h"
#include "model/core/dmx_in_source.h"
#include "model/core/dvi_resolution.h"
#include "model/core/element_shape.h"
#include "model/core/kind_id.h"
#include "model/core/output_driver_type.h"
#include "model/core/skew_2d_type.h"
#include "model/core/skew_direction.h"
#include "model/core/skew_type.h"
#include "model/core/space_type.h"

#include <QString>

#include <cstdint>

namespace Tarnel {

// Per-call names; "Unknown" for a value not listed.
QString getDimmerCurveName(DimmerCurveId id);
// The value is read as a signed byte: 255 and -1 both name all content targets.
QString getContentTargetName(ContentTargetType type);
QString getElementShapeName(ElementShape shape);
QString getSpaceTypeName(SpaceType type);

// Start-up tables.
QString getKindString(KindId kind);
QString getOffsetStyleString(std::uint32_t style);
QString getCrossfadePathString(CrossfadePathId path);
QString getSkewDirectionString(SkewDirection direction);
QString getSkewTypeString(SkewType type);
QString getSkew2DTypeString(Skew2DType type);
QString getEffectShapeName(std::uint32_t shape);
// The value is read as a byte.
QString getDviResolutionString(DviResolution resolution);

// ARGB; the value is read as a signed byte, and values without a colour give 0.
std::uint32_t getContentTargetColour(ContentTargetType type);
// "#rrggbb" of colour tags 1 to 6; empty for 0 and above 6.
QString getColourTagString(std::uint8_t tag);

// The output kind of the same protocol; OutputDriverNone for none or an unknown source.
OutputDriverType getOutputDriverType(DmxInSource source);
// The DALI element type that a set of flag bits (bits 0 to 6) stands for:
// 2 for bit 4, else 3 for bit 5 or 6, else 1 for bits 1 to 3, else 0 for bit 0,
// else 255 (none).
std::uint8_t getDaliElType(std::uint32_t flags);

} // namespace Tarnel
