/*
 * Defines the one format name that hasFormat answers to.
 */
#include "plan/station_model_key_mime_data.h"

const QString StationModelKeyMimeData::Format = QStringLiteral("application/x-com-lumericontrols-morvath-stationtype");
