#pragma once

// The skins of one theme of the theme library as a carousel, reporting the
// skin showing. With no theme (stations on different themes) the picture
// area reads "Multiple themes selected"; with a theme but no skin showing,
// "Multiple skins selected". A theme the library does not hold disables it.

#include "pellin_widgets/translatable_widget.h"
#include "touch/touch_ids.h"

#include <QUuid>
#include <QWidget>

class PreviewStationWidget;
class ThemeLibraryModel;

class AvailableSkinsWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    AvailableSkinsWidget(ThemeLibraryModel* themes, QWidget* parent = nullptr);
    ~AvailableSkinsWidget() override;

    void setTheme(const QUuid& themeId);
    const QUuid& theme() const { return m_theme; }
    void setSkin(Touch::SkinId skin);
    // 255 while no skin shows.
    Touch::SkinId currentSkinId() const { return m_skin; }
    PreviewStationWidget* carousel() const { return m_carousel; }

    void retranslate() override;

signals:
    void skinChanged(Touch::SkinId skin);

private:
    void rebuild();
    void showSkin(Touch::SkinId skin);
    // The skin of the item showing.
    void syncSkin();

    ThemeLibraryModel* m_themes = nullptr;
    PreviewStationWidget* m_carousel = nullptr;
    QUuid m_theme;
    Touch::SkinId m_skin = Touch::NoSkin;
    bool m_moving = false;
};
