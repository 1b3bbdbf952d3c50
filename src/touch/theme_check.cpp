#include "touch/theme_check.h"

#include "touch/v1/qml_types.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QResource>
#include <QUrl>

#include <array>
#include <cstdint>

namespace Touch {

namespace {

constexpr qint64 ResourceHeaderBytes = 20;
// A tree node: name offset, flags, then child count and first child or
// locale and data offset; from version 2 on also the modification time.
constexpr qint64 FirstTreeNodeBytes = 14;
constexpr qint64 LaterTreeNodeBytes = 22;
constexpr std::uint32_t OldestResourceVersion = 1;
constexpr std::uint32_t NewestResourceVersion = 3;

std::uint32_t bigEndian(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
}

QString text(const char* source)
{
    return QCoreApplication::translate("Touch::ThemeCheck", source);
}

// QML's first complaint about the theme: the file, its line and what is wrong.
QString firstError(const QQmlComponent& component)
{
    const QList<QQmlError> errors = component.errors();
    if (errors.isEmpty())
        return text("it did not load");
    const QQmlError& first = errors.first();
    const QString file = first.url().fileName();
    if (file.isEmpty() || first.line() <= 0)
        return first.description();
    return text("%1, line %2: %3").arg(file, QString::number(first.line()), first.description());
}

} // namespace

ThemeCheck::ThemeCheck(const ThemeLibrary& themes)
    : m_themes(themes)
{
}

bool ThemeCheck::isSoundResourceFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    std::array<char, ResourceHeaderBytes> header{};
    if (size < ResourceHeaderBytes || file.read(header.data(), ResourceHeaderBytes) != ResourceHeaderBytes)
        return false;
    if (header[0] != 'q' || header[1] != 'r' || header[2] != 'e' || header[3] != 's')
        return false;
    const std::uint32_t version = bigEndian(header.data() + 4);
    if (version < OldestResourceVersion || version > NewestResourceVersion)
        return false;
    const qint64 tree = bigEndian(header.data() + 8);
    const qint64 data = bigEndian(header.data() + 12);
    const qint64 names = bigEndian(header.data() + 16);
    const qint64 node = version >= 2 ? LaterTreeNodeBytes : FirstTreeNodeBytes;
    return tree >= ResourceHeaderBytes && tree + node <= size && data >= ResourceHeaderBytes && data < size &&
           names >= ResourceHeaderBytes && names < size;
}

QString ThemeCheck::problem(const QUuid& uuid)
{
    const ThemeInfo* theme = m_themes.find(uuid);
    if (!theme) {
        m_checked = QUuid();
        return text("The theme of this station is missing: it is not installed.");
    }
    const QFileInfo resources(m_themes.rccPath(uuid));
    if (uuid == m_checked && resources.filePath() == m_checkedPath && resources.lastModified() == m_checkedModified &&
        resources.size() == m_checkedSize)
        return m_answer;
    m_answer = check(*theme);
    m_checked = uuid;
    m_checkedPath = resources.filePath();
    m_checkedModified = resources.lastModified();
    m_checkedSize = resources.size();
    return m_answer;
}

QString ThemeCheck::check(const ThemeInfo& theme) const
{
    const QString path = m_themes.rccPath(theme.uuid);
    const auto cannot = [&theme](const QString& reason) {
        return text("The theme \"%1\" cannot be used: %2").arg(theme.name, reason);
    };
    const QString damaged = text("its file %1 is damaged or is no theme file.").arg(m_themes.resourceFileName());
    if (!isSoundResourceFile(path))
        return cannot(damaged);
    const QString root = QStringLiteral("/theme-check-") + theme.uuid.toString(QUuid::WithoutBraces);
    if (!QResource::registerResource(path, root))
        return cannot(damaged);
    QString answer;
    const QString window = root + QStringLiteral("/ProjectWindow.qml");
    if (!QFileInfo::exists(QLatin1Char(':') + window)) {
        answer = cannot(text("its file %1 holds no page layout (%2).")
                            .arg(m_themes.resourceFileName(), QStringLiteral("ProjectWindow.qml")));
    } else {
        // An engine of its own: the types it compiles are forgotten with it,
        // and a shown window's engine never holds a theme that failed.
        V1::registerQmlInterface();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(":/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:") + window), QQmlComponent::PreferSynchronous);
        if (component.isError() || !component.isReady())
            answer = cannot(firstError(component));
    }
    QResource::unregisterResource(path, root);
    return answer;
}

} // namespace Touch
