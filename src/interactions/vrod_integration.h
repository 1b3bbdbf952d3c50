#pragma once

// The built-in kinds of interaction endpoints, under the names the engine
// compares keys with. The kinds, their value types and display names live in
// the model's property registry, which holds all fourteen from its first use
// in this order; these constants refer to the registry's own compile-time
// QUuids, so they are valid in every static initialiser of the program,
// whatever order the files initialise in, and no unreferenced initialiser of
// a static library can be dropped by the linker and lose a kind.

#include "model/interfaces/interaction_properties.h"

#include <QUuid>

namespace VrodIntegration {

inline constexpr const QUuid& activeScene = InteractionProperties::ActiveScene;
inline constexpr const QUuid& activeTag = InteractionProperties::ActiveTag;
inline constexpr const QUuid& analogInput = InteractionProperties::AnalogInput;
inline constexpr const QUuid& daliDirectLevel = InteractionProperties::DaliDirectLevel;
inline constexpr const QUuid& daliLevelDown = InteractionProperties::DaliLevelDown;
inline constexpr const QUuid& daliLevelOff = InteractionProperties::DaliLevelOff;
inline constexpr const QUuid& daliLevelUp = InteractionProperties::DaliLevelUp;
inline constexpr const QUuid& daliScene = InteractionProperties::DaliScene;
inline constexpr const QUuid& digitalInput = InteractionProperties::DigitalInput;
inline constexpr const QUuid& digitalOutput = InteractionProperties::DigitalOutput;
inline constexpr const QUuid& emergency = InteractionProperties::Emergency;
inline constexpr const QUuid& intensityMaster = InteractionProperties::IntensityMaster;
inline constexpr const QUuid& pushButton = InteractionProperties::PushButton;
inline constexpr const QUuid& suppressSchedule = InteractionProperties::SuppressSchedule;

} // namespace VrodIntegration
