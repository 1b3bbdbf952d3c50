#pragma once

// Two small touch themes for the touch-station helper's tests, written into
// a folder: "Lobby" and "Gallery", each with a preview and three skins
// (0 "Day" and 1 "Night" with previews of their own, 2 "Dusk" without).
// Their resources are the application's own theme's, so that each is a
// theme a station can be drawn in.

#include "support/built_path.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QUuid>

namespace AppTest {

inline const QUuid LobbyTheme(QStringLiteral("{7a1c0e52-3b4d-4e6f-8a9b-0c1d2e3f4a51}"));
inline const QUuid GalleryTheme(QStringLiteral("{8b2d1f63-4c5e-4f70-9bac-1d2e3f4a5b62}"));

inline bool writePreview(const QString& path, const QColor& colour)
{
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(colour);
    for (int x = 0; x < 160; x += 20)
        for (int y = 0; y < 100; ++y)
            image.setPixelColor(x, y, colour.darker(200));
    return image.save(path);
}

// The theme's folder; empty when a file could not be written.
inline QString writeTouchTheme(const QDir& root, const QString& name, const QUuid& uuid, const QColor& colour)
{
    const QString path = root.filePath(name);
    QDir().mkpath(path);
    QFile manifest(path + QStringLiteral("/theme.json"));
    if (!manifest.open(QIODevice::WriteOnly))
        return {};
    manifest.write("{\"status\": \"release\", \"uuid\": \"" + uuid.toByteArray() + "\", \"revision\": 3, \"name\": \"" +
                   name.toUtf8() +
                   "\", \"preview\": \"preview.png\", \"skins\": ["
                   "{\"id\": 0, \"name\": \"Day\", \"preview\": \"day.png\"},"
                   "{\"id\": 1, \"name\": \"Night\", \"preview\": \"night.png\"},"
                   "{\"id\": 2, \"name\": \"Dusk\"}]}");
    manifest.close();
    QFile rcc(path + QStringLiteral("/theme.rcc"));
    if (!rcc.open(QIODevice::WriteOnly))
        return {};
    QFile standard(TestSupport::builtPath(TOUCH_STANDARD_THEME) + QStringLiteral("/theme.rcc"));
    if (!standard.open(QIODevice::ReadOnly))
        return {};
    rcc.write(standard.readAll());
    rcc.close();
    if (!writePreview(path + QStringLiteral("/preview.png"), colour)
        || !writePreview(path + QStringLiteral("/day.png"), colour.lighter(150))
        || !writePreview(path + QStringLiteral("/night.png"), colour.darker(150)))
        return {};
    return path;
}

} // namespace AppTest
