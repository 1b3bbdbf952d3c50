#pragma once

// A palette of the standard roles plus a set of the application's own colour
// roles (per colour group), read from a theme's palette file: "#" lines name
// colours ("#0080ff, accent"), other lines give a role its normal and
// optionally its disabled colour ("Text, text, grey"); fields are cut at a
// comma followed by one whitespace character. A bad line or field is skipped
// alone; the rest of the file still applies.

#include "style/standard_palette_role_names.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QPalette>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

template <typename Role, int RoleCount>
class TarnelPalette : public QPalette
{
public:
    // No palette file comes near this; a larger one is not read.
    static constexpr qint64 MaximumFileBytes = 256 * 1024;

    TarnelPalette() = default;
    TarnelPalette(const TarnelPalette&) = default;
    TarnelPalette& operator=(const TarnelPalette&) = default;
    virtual ~TarnelPalette() = default;

    // The custom colour of the role in the current colour group; invalid
    // until a palette file set it.
    QColor colour(Role role) const { return colour(currentColorGroup(), role); }
    QColor colour(ColorGroup group, Role role) const
    {
        const int g = groupIndex(group), r = int(role);
        return g < 0 || r < 0 || r >= RoleCount ? QColor() : m_custom[g][r];
    }

    // False when the file cannot be opened (or is too large to be one): the
    // palette then stays as it was.
    bool load(const QString& path)
    {
        QFile file(path);
        if (file.size() > MaximumFileBytes || !file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        static const QRegularExpression separator(QStringLiteral(",\\s"));
        QHash<QString, QColor> named;
        while (!file.atEnd()) {
            // Only the line end goes: fields keep their own spaces, so a
            // field with a second space after its comma is no name.
            QString line = QString::fromUtf8(file.readLine());
            while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            const QStringList fields = line.split(separator, Qt::SkipEmptyParts);
            if (fields.size() < 2)
                continue;
            if (line.startsWith(QLatin1Char('#'))) {
                const QColor colour = QColor::fromString(fields[0]);
                if (colour.isValid() && !named.contains(fields[1]))
                    named.insert(fields[1], colour);
                continue;
            }
            readRoleLine(fields, named);
        }
        return true;
    }

protected:
    virtual std::optional<Role> roleFromName(const QString& name) const = 0;
    virtual void setColour(ColorGroup group, Role role, const QColor& colour)
    {
        const int g = groupIndex(group), r = int(role);
        if (g >= 0 && r >= 0 && r < RoleCount)
            m_custom[g][r] = colour;
    }

private:
    static int groupIndex(ColorGroup group)
    {
        switch (group) {
        case Active: return 0;
        case Disabled: return 1;
        case Inactive: return 2;
        default: return -1;
        }
    }

    // A defined name first, else a colour text; nothing when neither.
    static std::optional<QColor> resolve(const QString& field, const QHash<QString, QColor>& named)
    {
        if (const auto found = named.constFind(field); found != named.constEnd())
            return *found;
        const QColor parsed = QColor::fromString(field);
        return parsed.isValid() ? std::optional<QColor>(parsed) : std::nullopt;
    }

    void readRoleLine(const QStringList& fields, const QHash<QString, QColor>& named)
    {
        if (const auto normal = resolve(fields[1], named))
            setRoleColour(fields[0], *normal, All);
        if (fields.size() > 2)
            if (const auto disabled = resolve(fields[2], named))
                setRoleColour(fields[0], *disabled, Disabled);
    }

    void setRoleColour(const QString& name, const QColor& colour, ColorGroup group)
    {
        if (const std::optional<Role> role = roleFromName(name)) {
            if (group == All) {
                for (ColorGroup each : {Active, Inactive, Disabled})
                    setColour(each, *role, colour);
            } else {
                setColour(group, *role, colour);
            }
            return;
        }
        const auto standard = standardPaletteRoleNames().constFind(name);
        if (standard != standardPaletteRoleNames().constEnd())
            setBrush(group, *standard, QBrush(colour));
    }

    std::array<std::array<QColor, RoleCount>, 3> m_custom;
};
