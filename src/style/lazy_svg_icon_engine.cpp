#include "style/lazy_svg_icon_engine.h"

#include <QFileInfo>
#include <QPixmap>

QIcon& LazySvgIconEngine::icon()
{
    if (!m_read) {
        m_read = true;
        for (const File& file : m_files)
            m_icon.addFile(file.name, file.size, file.mode, file.state);
    }
    return m_icon;
}

void LazySvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The rectangle is the one QIcon::paint aligned to the actual size, so
    // aligning it again keeps it.
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazySvgIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (m_pixmapsAdded)
        return icon().actualSize(size, mode, state);
    // As the SVG engine measures: the size of the pixmap it draws.
    const QPixmap drawn = pixmap(size, mode, state);
    return drawn.isNull() ? QSize() : drawn.size();
}

QPixmap LazySvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // At a ratio of 1 the icon hands the size to its engine unchanged.
    return icon().pixmap(size, 1.0, mode, state);
}

void LazySvgIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
    m_pixmapsAdded = true;
    icon().addPixmap(pixmap, mode, state);
}

void LazySvgIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (fileName.isEmpty())
        return;
    // Resolved now, as the SVG engine resolves it when a file is added: a
    // name under a search path ("lmri:") stays the file of the theme in force
    // when the icon was made.
    const QString resolved = QFileInfo(fileName).absoluteFilePath();
    m_files.push_back(File{resolved, size, mode, state});
    if (m_read)
        m_icon.addFile(resolved, size, mode, state);
}

QString LazySvgIconEngine::key() const
{
    return QStringLiteral("svg");
}

QIconEngine* LazySvgIconEngine::clone() const
{
    return new LazySvgIconEngine(*this);
}

QList<QSize> LazySvgIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

bool LazySvgIconEngine::isNull()
{
    return m_read ? m_icon.isNull() : m_files.empty();
}
