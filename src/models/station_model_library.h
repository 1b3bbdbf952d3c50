#pragma once

// The station models a touch station can be: read from the application's
// resources when the station pages first ask for them.

class StationModelLibrary
{
public:
    explicit StationModelLibrary();
    ~StationModelLibrary();
};
