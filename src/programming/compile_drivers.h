#pragma once

// The drivers between an element's targets and a preset's per-element
// emission: each walks the fixture elements in the element's order (plain,
// grouped by the element's group size and repeat, or by pixel of a matrix),
// gives each its position and its skewed fade and release, finds its
// fixture-model element and lets the preset emit its look elements.

#include <cstdint>
#include <functional>

class ElementTargets;
class FixtureModelElement;
class LookBuilder;
class TimelineFragment;

// One fixture element to emit: its position among `count`, its model element
// and its skewed fade and release, in hundredths of a second.
struct DriverStep
{
    std::uint32_t position = 0;
    std::uint32_t count = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t elementId = 0;
    const FixtureModelElement* model = nullptr;
    std::int32_t fade = 0;
    std::int32_t release = 0;
};
using DriverEmit = std::function<void(const DriverStep&)>;

namespace CompileDrivers {

// Positions are the places in the target order.
void drivePlain(const TimelineFragment& fragment, const ElementTargets& targets, const DriverEmit& emitStep);
// Consecutive elements share a position by the group size; positions repeat after `repeat`.
void driveGrouped(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                  std::uint32_t repeat, const DriverEmit& emitStep);
// Each fixture element of a matrix by its pixel, in pixel order; `prepare`
// gets the matrix width and height and may stop the drive. False when the
// matrix does not exist.
bool drivePixelMatrix(const TimelineFragment& fragment, std::uint32_t pixelMatrixId,
                      const std::function<bool(std::uint32_t width, std::uint32_t height)>& prepare,
                      const DriverEmit& emitStep);

} // namespace CompileDrivers

// The members for the presets built so far.
void compileColourElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                          std::uint32_t repeat, LookBuilder& builder);
void compileCrossfadeElement(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder);
void compileGradientElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                            std::uint32_t repeat, LookBuilder& builder);
void compileRandomElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                          std::uint32_t repeat, LookBuilder& builder);
void compileRainbowElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                           std::uint32_t repeat, LookBuilder& builder);
void compileStrobeElement(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder);
void compileSparkleElement(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder);
void compileChaseElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                         std::uint32_t repeat, LookBuilder& builder);
void compileWaveElement(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder);
void compileGroupedWaveElement(const TimelineFragment& fragment, const ElementTargets& targets,
                               std::uint32_t groupSize, std::uint32_t repeat, LookBuilder& builder);
void compileFlickerElement(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder);
void compileBurstElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                         std::uint32_t repeat, LookBuilder& builder);

// The pixel-matrix members, in the form `renderPixelMatrixTargets` calls.
void compileRainbow2DElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                             std::uint32_t pixelMatrixId);
void compileGradient2DElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                              std::uint32_t pixelMatrixId);
void compileWave2DElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                          std::uint32_t pixelMatrixId);
void compileChase2DElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                           std::uint32_t pixelMatrixId);
void compileTilesElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                         std::uint32_t pixelMatrixId);
void compileBurst2DElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                           std::uint32_t pixelMatrixId);
