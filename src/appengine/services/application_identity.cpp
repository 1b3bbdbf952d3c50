/*
 * Defines the constants through which the program names itself, its settings, its editions and its
 * online addresses. The strings are const objects built during static initialisation, and the
 * edition names stay private to this code, reached only through an array of pointers.
 */
#include "appengine/services/application_identity.h"

namespace VeskoIdentity {

const QString organisationName = QStringLiteral("Lumeri Controls");
const QString applicationName = QStringLiteral("Kivorra");
const QString settingsApplicationName = QStringLiteral("KivorraSystem");
const QString productName = QStringLiteral("Kivorra");
const QString fullProductName = QStringLiteral("Lumeri Kivorra");
const QString controllerName = QStringLiteral("Kivorra Control");
const QString siblingProductName = QStringLiteral("Lumeri Plotwright");
// Kept without a leading dot, so code that builds a file name or a filter has to add one.
const QString projectFileExtension = QStringLiteral("kvproj");
const QString desktopFileName = QStringLiteral("com.lumeri_controls.Kivorra");

namespace {
const QString edition1Name = QStringLiteral("Lumeri Kivorra");
const QString edition2Name = QStringLiteral("Velnic Vrod");
const QString edition3Name = QStringLiteral("Brisad DMX Plotwright");
const QString edition4Name = QStringLiteral("Dunmarrow Create");
} // namespace

// Stores addresses rather than copies, so each entry must point at an object with static lifetime.
// Edition 3, for example, reads element 2, which is &edition3Name.
const std::array<const QString*, 4> editionProductNames = {&edition1Name, &edition2Name, &edition3Name,
                                                           &edition4Name};
const QString productWebSite = QStringLiteral("https://www.lumeri-controls.com");
// On the host of the maker's online services, as the cloud portal list is.
const QUrl releaseFeedUrl(QStringLiteral("https://www.lumeri.example/kivorra_notifications.json"), QUrl::StrictMode);
const QString supportEmailAddress = QStringLiteral("support@lumeri-controls.com");
const QString feedbackEmailAddress;
const std::array<QString, 4> firmwareBundleNames = {QStringLiteral("qvnm4.app"), QStringLiteral("qvnw4.app"),
                                                    QStringLiteral("kvq.app"), QStringLiteral("kvj.app")};

} // namespace VeskoIdentity
