#pragma once

// The names the application registers itself and keeps its settings under,
// shows itself and its controllers by, its project file extension, the
// product names of the editions and the addresses of the maker's services.
// The same in every edition; built by static initialisation, so any code,
// the program entry included, may read them.

#include <QString>
#include <QUrl>

#include <array>

namespace VeskoIdentity {

extern const QString organisationName;
extern const QString applicationName;
// The application part of the one settings store every setting lives in.
extern const QString settingsApplicationName;
extern const QString productName;
extern const QString fullProductName;
extern const QString controllerName;
extern const QString siblingProductName;
extern const QString projectFileExtension;
// The installed desktop entry's name without ".desktop" (the AppStream id):
// the desktop matches the program's windows to its menu entry and icon by it.
extern const QString desktopFileName;
// Indexed by edition number minus 1.
extern const std::array<const QString*, 4> editionProductNames;
extern const QString productWebSite;
extern const QUrl releaseFeedUrl;
extern const QString supportEmailAddress;
// Empty: the support panel offers no feedback button.
extern const QString feedbackEmailAddress;
extern const std::array<QString, 4> firmwareBundleNames;

} // namespace VeskoIdentity
