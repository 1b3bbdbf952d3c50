#pragma once

// The application's light or dark theme, chosen by the theme preference: the
// palette of every widget and the resource folders behind the "lmri" and
// "pellin" search prefixes, which icons and images are loaded through. A
// change of the preference applies the other theme and announces it.

#include <QObject>
#include <QString>

class Preferences;

class VeskoAppTheme : public QObject
{
    Q_OBJECT

public:
    // The two values of the theme preference (id 0).
    static const QString lightThemeName;
    static const QString darkThemeName;
    static constexpr unsigned ThemePreferenceId = 0;

    // Applies the preferred theme at once.
    explicit VeskoAppTheme(Preferences& preferences, QObject* parent = nullptr);

    // "light" or "dark"; any other stored text counts as "dark".
    const QString& currentTheme() const { return m_current; }

    // Registers a compiled theme resource file over the built-in themes
    // (developer mode). A file that cannot be registered is reported and
    // ignored: start-up goes on with the built-in themes.
    static bool loadOverride(const QString& path);

signals:
    void themeChanged();

private:
    void apply(const QString& theme);

    Preferences& m_preferences;
    QString m_current;
};
