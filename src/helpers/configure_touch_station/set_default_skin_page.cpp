/*
 * Shows the theme's skins in a carousel that follows the coordinator's theme and default skin.
 * Data flows one way here: the page writes nothing back, and the skin showing is reached through
 * skins().
 */
#include "helpers/configure_touch_station/set_default_skin_page.h"

#include "helpers/configure_touch_station/available_skins_widget.h"
#include "helpers/configure_touch_station/theme_model_coordinator.h"
#include "helpers/helper_widget.h"
#include "style/vesko_title_label.h"

#include <QVBoxLayout>

SetDefaultSkinPage::SetDefaultSkinPage(HelperWidget& helper, ThemeModelCoordinator& coordinator)
    : HelperPage(helper)
{
    setObjectName(QStringLiteral("setDefaultSkinPage"));
    m_title = new VeskoTitleLabel(this);
    m_skins = new AvailableSkinsWidget(coordinator.themeListModel(), this);
    // The signals connected below report later changes only, so the present theme and default skin
    // are copied in first, in the order theme, then skin.
    m_skins->setTheme(coordinator.themeId());
    m_skins->setSkin(coordinator.defaultSkin());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_skins, 1);
    connect(&coordinator, &ThemeModelCoordinator::currentThemeIdChanged, m_skins, &AvailableSkinsWidget::setTheme);
    connect(&coordinator, &ThemeModelCoordinator::currentDefaultSkinChanged, m_skins, &AvailableSkinsWidget::setSkin);
    retranslate();
}

SetDefaultSkinPage::~SetDefaultSkinPage() = default;

void SetDefaultSkinPage::retranslate()
{
    m_title->setText(tr("Select your default skin"));
    setFinishButtonText(tr("Select"));
}
