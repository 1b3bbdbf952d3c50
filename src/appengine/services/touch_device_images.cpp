/*
 * Keeps one SVG renderer per touch device and refills all of them in place on reload, so a pointer
 * handed out by rendererFor stays valid across reloads, for as long as this object lives.
 */
#include "appengine/services/touch_device_images.h"

#include <QFileInfo>

namespace {

// A picture the theme lacks leaves its renderer empty: the pages draw nothing.
void loadPicture(QSvgRenderer& renderer, const QString& path)
{
    // Loading empty data clears the renderer; skipping the load would leave the previous picture
    // in it.
    if (QFileInfo::exists(path))
        renderer.load(path);
    else
        renderer.load(QByteArray());
}

} // namespace

void TouchDeviceImages::reload()
{
    loadPicture(kvj5, QStringLiteral("lmri:/images/kvj5.svg"));
    loadPicture(kvj8, QStringLiteral("lmri:/images/kvj8.svg"));
    loadPicture(kvjw, QStringLiteral("lmri:/images/kvjw.svg"));
    ++m_reloads;
}

QSvgRenderer* TouchDeviceImages::rendererFor(int stationModelType)
{
    switch (stationModelType) {
    case 111: return &kvj5;
    case 112: return &kvj8;
    case 113: return &kvjw;
    default: return nullptr;
    }
}
