#pragma once

// What the runtime, the station configuration and the desktop simulation
// share about a panel's page templates and orientation: the translated names,
// the size of a screen turned to an orientation, and which templates belong
// to a space or group page and which to the whole station.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_template_entry.h"
#include "model/stations/touch_station.h"
#include "model/stations/welcome_page_zone_settings.h"
#endif

#include <QSize>
#include <QString>

#include <vector>

namespace Touch {

// Translated in the context "Touch"; a value outside the enumeration gives an empty text.
QString orientationName(Orientation orientation);
QString pageTemplateOptionName(PageTemplateType type);
// Only project page templates have a description.
QString pageTemplateOptionDescription(PageTemplateType type);
QString welcomeZoneModeName(WelcomePageZoneMode mode);

// Portrait puts the shorter side across, Landscape (and any unknown value)
// the longer; Unspecified keeps the size as it is.
QSize orientedSize(QSize size, Orientation orientation);
Orientation otherOrientation(Orientation orientation);

bool isFixturePageTemplate(PageTemplateType type);
bool isProjectPageTemplate(PageTemplateType type);
// The two option bits every fixture page template has; none for the others.
std::vector<PageTemplateOptionFlag> pageTemplateOptions(PageTemplateType type);

} // namespace Touch
