#pragma once

// The ids of the application's user preferences, apart from the preferences
// so that the property model the preferences embed can name the ones it
// edits.

namespace VeskoPreferenceIds {

enum Id : unsigned {
    Theme = 0,
    Language = 1,
    BrowserVisible = 2,
    PropertiesVisible = 3,
    ToolsVisible = 4,
    SnapToGrid = 5,
    CanvasUnits = 6,
    CanvasGridVisible = 7,
    CanvasGridSpacing = 8,
    NotifyBetaReleases = 9,
    DefaultFadeTime = 10,
    TransferProjectAfterUpload = 11,
};

} // namespace VeskoPreferenceIds
