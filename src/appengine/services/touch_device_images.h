#pragma once

// The pictures of the touch devices (KVJ 5, KVJ 8 and KVJ wall), drawn by
// the station pages; reloaded from the theme at every theme change, the
// renderers themselves stay.

#include <QSvgRenderer>

class TouchDeviceImages
{
public:
    void reload();
    // The picture of station model 111, 112 or 113; null for every other model.
    QSvgRenderer* rendererFor(int stationModelType);

    QSvgRenderer kvj5;
    QSvgRenderer kvj8;
    QSvgRenderer kvjw;
    // How many times the pictures were loaded.
    int reloadCount() const { return m_reloads; }

private:
    int m_reloads = 0;
};
