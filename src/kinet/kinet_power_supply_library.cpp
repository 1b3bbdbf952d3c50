#include "kinet/kinet_power_supply_library.h"

#include <QFile>

KinetPowerSupplyLibrary::KinetPowerSupplyLibrary(const QString& file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // A type record is short; a longer line is not one and is skipped.
    constexpr qint64 LineLimit = 4096;
    while (!source.atEnd()) {
        const QByteArray line = source.readLine(LineLimit).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        m_types.append(QString::fromUtf8(line.left(line.indexOf('\t') < 0 ? line.size() : line.indexOf('\t'))));
    }
}

KinetPowerSupplyLibrary::~KinetPowerSupplyLibrary() = default;
