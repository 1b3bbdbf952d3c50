/*
 * Defines the single format name that hasFormat() accepts.
 */
#include "plan/scene_type_mime_data.h"

const QString SceneTypeMimeData::Format = QStringLiteral("application/x-com-lumericontrols-morvath-scenetype");
