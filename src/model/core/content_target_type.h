#pragma once

// The content targets of a video controller's composition. Stored as one byte;
// read as a signed byte, the "all" value 255 is -1.
enum ContentTargetType : int {
    ContentTargetPrimary = 0,
    ContentTargetSecondary = 1,
    ContentTarget3 = 2,
    ContentTarget4 = 3,
    ContentTarget5 = 4,
    ContentTarget6 = 5,
    ContentTarget7 = 6,
    ContentTarget8 = 7,
    ContentTargetAll = 255,
};
