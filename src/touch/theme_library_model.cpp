/*
 * Builds a tree of themes and their skins and reads preview pictures on demand. populate() stores
 * just the path of each picture in its item; data() turns that path into a pixmap through
 * readPreview() on the first ImageRole request and keeps the result in m_previews. Two more maps
 * lead from a theme UUID, or a UUID and skin id, to the item behind an index. All three maps hold
 * pointers to items the model owns, so a model reset has to empty them.
 */
#include "touch/theme_library_model.h"

#include "touch/theme_library.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPixmap>

namespace {

// Pixels a side. A 4096 x 4096 picture at 4 bytes a pixel takes 64 MB, just the allocation limit
// below; at 8 bytes a pixel it passes this check but the decoder refuses it.
constexpr int MaxPreviewSide = 4096;
// No preview comes near this; a larger file is not handed to Qt's decoders.
constexpr qint64 MaxPreviewFileBytes = 16 * 1024 * 1024;
// Qt's decoder refuses to allocate beyond this (megabytes), whatever the header says.
constexpr int PreviewAllocationLimitMb = 64;

Q_LOGGING_CATEGORY(previewLog, "kivorra.touch.theme_previews")

// The preview file of a theme's folder; none without one.
QString previewFile(const QString& folder, const QString& relative)
{
    return relative.isEmpty() ? QString() : folder + QLatin1Char('/') + relative;
}

// The preview files come with the theme: a missing, unreadable, damaged or
// absurdly large image gives a null pixmap, never a failure; the size its
// header states is checked before anything is decoded, and a refusal is
// logged in words.
QPixmap readPreview(const QString& file)
{
    if (file.isEmpty())
        return {};
    const QFileInfo info(file);
    // isFile() follows links, so a link to a regular file needs the second test. Both cases return
    // without a log line.
    if (!info.isFile() || info.isSymLink())
        return {};
    const auto refuse =
        [&info](const QString& why) {
            qCWarning(previewLog).noquote()
                << QStringLiteral("The theme preview \"%1\" cannot be used: %2.").arg(info.filePath(), why);
            return QPixmap();
        };
    if (info.size() > MaxPreviewFileBytes)
        return refuse(QStringLiteral("the file holds more than %1 MB").arg(MaxPreviewFileBytes / (1024 * 1024)));
    QImageReader reader(info.filePath());
    reader.setAllocationLimit(PreviewAllocationLimitMb);
    // Reads the header, not the pixels. A format that cannot tell its size beforehand gives an
    // invalid one and is refused as well.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        return refuse(QStringLiteral("it is no picture, or its header is damaged"));
    if (size.width() > MaxPreviewSide || size.height() > MaxPreviewSide)
        return refuse(QStringLiteral("it states %1 x %2 pixels, more than %3 a side")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(MaxPreviewSide));
    const QImage image = reader.read();
    // The sizes are comparable because the reader leaves automatic orientation off by default;
    // with it on, a picture stored rotated would come back with its sides swapped and be refused.
    if (image.isNull() || image.size() != size)
        return refuse(QStringLiteral("the picture is damaged (%1)").arg(reader.errorString()));
    return QPixmap::fromImage(image);
}

} // namespace

ThemeLibraryModel::ThemeLibraryModel(QObject* parent)
    : QStandardItemModel(parent)
{
    // The signal comes before clear() deletes the items, so no lookup can return a deleted one.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_themes.clear();
        m_skins.clear();
        m_previews.clear();
    });
    // The read previews are kept by item: an item removed takes its own along.
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_previews.clear(); });
}

ThemeLibraryModel::~ThemeLibraryModel() = default;

void ThemeLibraryModel::populate(const Touch::ThemeLibrary& library)
{
    for (int position = 0; position < library.count(); ++position) {
        const Touch::ThemeInfo* theme = library.themeAt(position);
        if (!theme)
            continue;
        const Touch::ThemeFiles files = library.themeFiles(theme->uuid);
        auto* themeItem = new QStandardItem;
        themeItem->setData(theme->name, NameRole);
        themeItem->setData(theme->uuid, ThemeKeyRole);
        themeItem->setData(previewFile(files.path, files.preview), PreviewFileRole);
        themeItem->setEditable(false);
        m_themes.emplace(theme->uuid, themeItem);
        appendRow(themeItem);

        // Of skins sharing an id the first keeps the entry, as emplace() does not overwrite. With
        // id 3 listed as "Day" and then "Night", both rows appear, but indexOfSkin() gives "Day"
        // and both show the preview named first.
        std::map<Touch::SkinId, QStandardItem*> skins;
        for (const Touch::ThemeSkin& skin : theme->skins) {
            auto* skinItem = new QStandardItem;
            skinItem->setData(static_cast<int>(skin.id), SkinIdRole);
            skinItem->setData(skin.name, NameRole);
            const auto preview = files.skinPreviews.find(skin.id);
            if (preview != files.skinPreviews.end())
                skinItem->setData(previewFile(files.path, preview->second), PreviewFileRole);
            skinItem->setEditable(false);
            themeItem->appendRow(skinItem);
            skins.emplace(skin.id, skinItem);
        }
        m_skins.emplace(theme->uuid, std::move(skins));
    }
}

QVariant ThemeLibraryModel::data(const QModelIndex& index, int role) const
{
    if (role != ImageRole)
        return QStandardItemModel::data(index, role);
    const QStandardItem* item = itemFromIndex(index);
    if (!item)
        return {};
    auto found = m_previews.find(item);
    // A null pixmap is cached too, so an unusable file is read and logged once, not at every
    // repaint.
    if (found == m_previews.end())
        found = m_previews.emplace(item, readPreview(item->data(PreviewFileRole).toString())).first;
    return found->second;
}

QModelIndex ThemeLibraryModel::indexOf(const QUuid& themeKey) const
{
    // The index is computed from the item at each call, so it stays right when rows before it
    // move.
    const auto found = m_themes.find(themeKey);
    return found == m_themes.end() ? QModelIndex() : found->second->index();
}

QModelIndex ThemeLibraryModel::indexOfSkin(const QUuid& themeKey, Touch::SkinId skinId) const
{
    const auto theme = m_skins.find(themeKey);
    if (theme == m_skins.end())
        return {};
    const auto skin = theme->second.find(skinId);
    return skin == theme->second.end() ? QModelIndex() : skin->second->index();
}
