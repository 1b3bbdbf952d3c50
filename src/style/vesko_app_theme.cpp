#include "style/vesko_app_theme.h"

#include "pellin_core/settings/preferences.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QResource>
#include <QStyleFactory>

const QString VeskoAppTheme::lightThemeName = QStringLiteral("light");
const QString VeskoAppTheme::darkThemeName = QStringLiteral("dark");

namespace {

QPalette paletteFor(bool dark)
{
    QPalette palette;
    if (!dark) {
        palette.setColor(QPalette::Window, QColor(0xEE, 0xEF, 0xF1));
        palette.setColor(QPalette::WindowText, QColor(0x20, 0x22, 0x26));
        palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
        palette.setColor(QPalette::AlternateBase, QColor(0xF4, 0xF5, 0xF7));
        palette.setColor(QPalette::Text, QColor(0x20, 0x22, 0x26));
        palette.setColor(QPalette::Button, QColor(0xE2, 0xE4, 0xE8));
        palette.setColor(QPalette::ButtonText, QColor(0x20, 0x22, 0x26));
        palette.setColor(QPalette::Highlight, QColor(0x1F, 0x7A, 0xE0));
        palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
        palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE8));
        palette.setColor(QPalette::ToolTipText, QColor(0x20, 0x22, 0x26));
        return palette;
    }
    palette.setColor(QPalette::Window, QColor(0x2B, 0x2D, 0x31));
    palette.setColor(QPalette::WindowText, QColor(0xE6, 0xE7, 0xE9));
    palette.setColor(QPalette::Base, QColor(0x1E, 0x1F, 0x22));
    palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x28, 0x2B));
    palette.setColor(QPalette::Text, QColor(0xE6, 0xE7, 0xE9));
    palette.setColor(QPalette::Button, QColor(0x36, 0x38, 0x3D));
    palette.setColor(QPalette::ButtonText, QColor(0xE6, 0xE7, 0xE9));
    palette.setColor(QPalette::Highlight, QColor(0x2F, 0x8C, 0xF0));
    palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    palette.setColor(QPalette::ToolTipBase, QColor(0x36, 0x38, 0x3D));
    palette.setColor(QPalette::ToolTipText, QColor(0xE6, 0xE7, 0xE9));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x82, 0x86));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x82, 0x86));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x82, 0x86));
    return palette;
}

} // namespace

VeskoAppTheme::VeskoAppTheme(Preferences& preferences, QObject* parent) : QObject(parent), m_preferences(preferences)
{
    apply(preferences.value(ThemePreferenceId).toString());
    connect(&preferences, &Preferences::valueChanged, this, [this](uint id, const QVariant& value) {
        if (id != ThemePreferenceId)
            return;
        apply(value.toString());
        emit themeChanged();
    });
}

bool VeskoAppTheme::loadOverride(const QString& path)
{
    if (QResource::registerResource(path))
        return true;
    qWarning("The theme override %s could not be loaded; the built-in themes are used.", qPrintable(path));
    return false;
}

void VeskoAppTheme::apply(const QString& theme)
{
    m_current = theme == lightThemeName ? lightThemeName : darkThemeName;
    // An override registered at start-up is found first.
    QDir::setSearchPaths(QStringLiteral("lmri"), {QStringLiteral(":/themes/") + m_current, QStringLiteral(":/lmri")});
    QDir::setSearchPaths(QStringLiteral("pellin"),
                         {QStringLiteral(":/themes/") + m_current + QStringLiteral("/pellin"), QStringLiteral(":/")});
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
        QApplication::setPalette(paletteFor(m_current == darkThemeName));
    }
}
