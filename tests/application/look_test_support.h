#pragma once

// Shared by the look's tests: a theme over real preferences that puts the
// dark theme back when the test ends (the preference is stored, later tests
// start from it), log capture, and colour counting on rendered images.

#include "appengine/services/vesko_preferences.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>

namespace LookTest {

struct ThemeFixture
{
    explicit ThemeFixture(const QString& theme = VeskoAppTheme::darkThemeName)
    {
        preferences.setValue(VeskoPreferences::Theme, theme);
        theme_ = std::make_unique<VeskoAppTheme>(preferences);
    }
    ~ThemeFixture()
    {
        preferences.setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
    }
    void use(const QString& theme) { preferences.setValue(VeskoPreferences::Theme, theme); }
    const VeskoStyle& style() const { return *qobject_cast<const VeskoStyle*>(QApplication::style()); }

    VeskoPreferences preferences;
    std::unique_ptr<VeskoAppTheme> theme_;
};

// Warnings and other messages of the process while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    const QStringList& messages() const;
    int count(const QString& part) const;
};

// Pixels of exactly that colour (alpha included for transparent images).
int countColour(const QImage& image, const QColor& colour);
// Pixels that are not fully transparent.
int countPainted(const QImage& image);
QImage transparentImage(int width, int height);
// The next two take pixels of the colour at any coverage (alpha above 0).
// The number of separate bands of rows (text lines) the colour forms.
int colourBands(const QImage& image, const QColor& colour);
QRect colourBounds(const QImage& image, const QColor& colour);

} // namespace LookTest
