#include "style/icons.h"

#include <QFileInfo>

namespace Icons {

QString suffixOf(const Variant& variant)
{
    const auto [mode, state] = variant;
    if (mode == QIcon::Normal && state == QIcon::On)
        return QStringLiteral("_active");
    if (mode == QIcon::Disabled && state == QIcon::On)
        return QStringLiteral("_active_disabled");
    if (mode == QIcon::Disabled && state == QIcon::Off)
        return QStringLiteral("_disabled");
    if (mode == QIcon::Selected && state == QIcon::Off)
        return QStringLiteral("_selected");
    return {};
}

QIcon loadIcon(const QString& name, const std::vector<Variant>& variants)
{
    QIcon icon;
    for (const Variant& variant : variants) {
        const QString path = QStringLiteral("lmri:/icons/") + name + suffixOf(variant) + QStringLiteral(".svg");
        if (QFileInfo::exists(path))
            icon.addFile(path, QSize(), variant.first, variant.second);
    }
    return icon;
}

} // namespace Icons
