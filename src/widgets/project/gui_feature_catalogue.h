#pragma once

// What the user reads of each project feature: its name and description for
// an edition (some name a hardware type, whose name depends on the edition),
// whether it offers Auto, and the titles of the categories the features
// panel groups them in.

#include "model/core/gui_features.h"

#include <QString>

#include <cstdint>

namespace GuiFeatureCatalogue {

QString name(GuiFeature feature, std::uint8_t edition = 0);
QString description(GuiFeature feature, std::uint8_t edition = 0);
bool hasAuto(GuiFeature feature);
// The categories the features panel groups the features under.
constexpr std::uint8_t ProtocolsCategory = 0;
constexpr std::uint8_t TriggerCategory = 1;
constexpr std::uint8_t DevicesCategory = 2;
constexpr std::uint8_t EditorsCategory = 3;
constexpr std::uint8_t TagsCategory = 4;
// Translated once, at the first call, and kept for the life of the program.
QString categoryTitle(std::uint8_t category);

} // namespace GuiFeatureCatalogue
