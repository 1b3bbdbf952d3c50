/*
 * Drives a carousel rooted at one theme and turns its current item into a skin id. syncSkin() is
 * where m_skin is set and skinChanged emitted; it runs when the user moves the carousel and at the
 * end of showSkin(). m_moving is set while this class moves the carousel itself, so that positions
 * passed on the way are not reported as skins.
 */
#include "helpers/configure_touch_station/available_skins_widget.h"

#include "helpers/configure_touch_station/preview_station_widget.h"
#include "touch/theme_library_model.h"

#include <QVBoxLayout>

AvailableSkinsWidget::AvailableSkinsWidget(ThemeLibraryModel* themes, QWidget* parent)
    : TranslatableWidget(parent)
    , m_themes(themes)
{
    m_carousel = new PreviewStationWidget(this);
    m_carousel->setModel(themes);
    m_carousel->setTextRole(ThemeLibraryModel::NameRole);
    m_carousel->setImageRole(ThemeLibraryModel::ImageRole);
    // No theme yet: nothing showing, not the model's first theme.
    m_carousel->setCurrentRow(-1);
    m_carousel->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_carousel);
    connect(m_carousel, &PreviewStationWidget::indexChanged, this, [this] {
        if (!m_moving)
            syncSkin();
    });
    retranslate();
}

AvailableSkinsWidget::~AvailableSkinsWidget() = default;

void AvailableSkinsWidget::setTheme(const QUuid& themeId)
{
    if (themeId == m_theme)
        return;
    m_theme = themeId;
    rebuild();
    // The placeholder text depends on whether there is a theme, so it is set again for the new
    // one.
    retranslate();
}

void AvailableSkinsWidget::setSkin(Touch::SkinId skin)
{
    // m_skin is what the carousel ended on, not what was last asked for, so a request that found
    // no item can be repeated.
    if (skin == m_skin)
        return;
    showSkin(skin);
}

void AvailableSkinsWidget::rebuild()
{
    const QModelIndex theme = m_themes ? m_themes->indexOf(m_theme) : QModelIndex();
    m_moving = true;
    m_carousel->setRootIndex(theme);
    if (!theme.isValid())
        m_carousel->setCurrentRow(-1);
    m_moving = false;
    m_carousel->setEnabled(theme.isValid());
    // m_skin still holds the skin shown under the previous theme. It stays current if the new
    // theme has an item for it; otherwise syncSkin() takes over and reports what the carousel then
    // shows.
    showSkin(m_skin);
}

void AvailableSkinsWidget::showSkin(Touch::SkinId skin)
{
    m_moving = true;
    m_carousel->setCurrentIndex(m_themes ? m_themes->indexOfSkin(m_theme, skin) : QModelIndex());
    m_moving = false;
    syncSkin();
}

void AvailableSkinsWidget::syncSkin()
{
    // No item showing is no skin, never skin 0.
    const QModelIndex index = m_carousel->currentIndex();
    bool ok = false;
    const int id = index.isValid() ? index.data(ThemeLibraryModel::SkinIdRole).toInt(&ok) : -1;
    // An id outside 0 to 255, such as 256, or one that is not a number counts as no skin and is
    // not cast.
    const Touch::SkinId skin = ok && id >= 0 && id <= 255 ? Touch::SkinId(id) : Touch::NoSkin;
    if (skin == m_skin)
        return;
    m_skin = skin;
    emit skinChanged(skin);
}

void AvailableSkinsWidget::retranslate()
{
    m_carousel->setPlaceholderText(m_theme.isNull() ? tr("Multiple themes selected") : tr("Multiple skins selected"));
}
