#pragma once

// An icon of SVG files that reads them only once it is drawn or measured.
// QIcon::addFile reads and parses each SVG file as it is added, to check it,
// and the window's panels, menus and hidden pages ask for hundreds of icons
// of which the first paint shows a few. Until then the engine only knows its
// files; from then on it is the icon QIcon::addFile makes of them, and every
// answer is that icon's.

#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QSize>
#include <QString>

#include <vector>

class LazySvgIconEngine : public QIconEngine
{
public:
    LazySvgIconEngine() = default;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;

    // Whether the files have been read (for tests).
    bool isRead() const { return m_read; }

private:
    struct File
    {
        QString name;
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
    };

    // The icon of the files, read first when it is not yet.
    QIcon& icon();

    std::vector<File> m_files;
    QIcon m_icon;
    bool m_read = false;
    bool m_pixmapsAdded = false;
};
