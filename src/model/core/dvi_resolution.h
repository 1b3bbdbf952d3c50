#pragma once

// The output resolution of a DVI port. Stored as one byte.
enum DviResolution : int {
    DviResolutionAuto = 0,
    DviResolution1920x1080 = 1,
    DviResolution1600x1200 = 2,
    DviResolution1280x1024 = 3,
    DviResolution1440x900 = 4,
    DviResolution1024x768 = 5,
};
