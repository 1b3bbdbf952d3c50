#pragma once

// The application's light, dark or high-contrast look, chosen by the theme
// preference (id 0), or by the desktop's contrast setting while the user
// chose none: points the "lmri" and "pellin" resource prefixes at the theme's folder
// (before the common root, after a developer's override resource), registers
// the compiled-in fonts once, and installs a fresh application style with the
// theme's palette and the application font. A change of the preference
// applies the other theme and announces it, so that every open widget and
// every cached icon is rebuilt.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class DesktopContrast;
class Preferences;

class VeskoAppTheme : public QObject
{
    Q_OBJECT

public:
    // The values of the theme preference. The high-contrast theme (black,
    // white and one accent) has a palette of its own and draws the dark
    // theme's icons and pictures, which are light on dark as it is.
    static const QString lightThemeName;
    static const QString darkThemeName;
    static const QString highContrastThemeName;
    // The theme whose folder serves the files a theme has none of of its
    // own (before the common root): the dark one for high contrast.
    static QString fallbackThemeOf(const QString& theme);
    static constexpr unsigned ThemePreferenceId = 0;
    // Family and size (in pixels) of the application font.
    static const QString fontFamily;
    static constexpr int fontPixelSize = 13;

    // Applies the preferred theme at once.
    explicit VeskoAppTheme(Preferences& preferences, QObject* parent = nullptr);

    // The theme whose look is installed.
    const QString& currentTheme() const { return m_current; }

    // From now on the desktop's contrast setting chooses the high-contrast
    // theme while the theme preference holds no choice of the user's (the
    // user's choice wins), and the theme follows it as it changes. Null
    // follows nothing.
    void followDesktop(const DesktopContrast* contrast);

    // Registers a compiled resource file whose folder named after its base
    // name overrides any theme file (developer mode, before the theme is
    // made). A file that cannot be registered is reported and ignored:
    // start-up goes on with the built-in themes.
    static bool registerThemeResource(const QString& path);
    // Drops the registered override; the next search paths leave it out.
    static void unregisterThemeResource();

    // The search list of both prefixes: the override, the theme's folder,
    // the resource root.
    void installSearchPaths();
    // Registers every file of "lmri:/fonts" with the font database.
    static void loadFonts();
    // Installs a new style with the theme's palette and the application font,
    // then announces the change. A theme without a palette file is reported
    // once and leaves the look as it was.
    void applyTheme();

signals:
    void themeChanged();

private:
    QString preferredTheme() const;

    // The desktop's choice, where the user made none.
    bool desktopAsksHighContrast() const;
    void reapply();

    Preferences& m_preferences;
    QPointer<const DesktopContrast> m_desktop;
    QMetaObject::Connection m_desktopFollowed;
    QString m_current;
    QString m_requested;
    QStringList m_appliedSearchPaths;
    bool m_applied = false;
    QSet<QString> m_reportedThemes;
};
