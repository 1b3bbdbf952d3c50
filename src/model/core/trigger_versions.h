#pragma once

// The archive versions at which the stored trigger records changed in the
// same way for events, conditions and actions: the command fields packed in
// 32 bits, then in 64, then as pairs; the controller number, touch panel
// device and scene group fields; the versions that wrote no scene group
// field although they came after it.

#include <QtGlobal>

namespace TriggerVersions {

constexpr quint16 LastPacked32Command = 119;
constexpr quint16 LastPacked64Command = 176;
constexpr quint16 LastPackedPairCommand = 254;
constexpr quint16 ControllerNumberVersion = 581;
constexpr quint16 TouchPanelDeviceVersion = 618;
constexpr quint16 SceneGroupVersion = 620;
constexpr quint16 FirstSceneGroupGap = 650;
constexpr quint16 LastSceneGroupGap = 653;

} // namespace TriggerVersions
