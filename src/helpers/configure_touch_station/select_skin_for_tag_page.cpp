/*
 * Shows the current theme's skins in a carousel and keeps it in step with the coordinator's theme
 * and current tag. A theme change goes straight to the carousel, while a tag change passes through
 * onCurrentTagChanged, which looks up the tag's skin and renews the title.
 */
#include "helpers/configure_touch_station/select_skin_for_tag_page.h"

#include "helpers/configure_touch_station/available_skins_widget.h"
#include "helpers/configure_touch_station/tagged_skins_model.h"
#include "helpers/configure_touch_station/theme_model_coordinator.h"
#include "helpers/helper_widget.h"
#include "style/vesko_title_label.h"

#include <QVBoxLayout>

SelectSkinForTagPage::SelectSkinForTagPage(HelperWidget& helper, ThemeModelCoordinator& coordinator)
    : HelperPage(helper)
    , m_coordinator(coordinator)
{
    setObjectName(QStringLiteral("selectSkinForTagPage"));
    m_title = new VeskoTitleLabel(this);
    m_skins = new AvailableSkinsWidget(coordinator.themeListModel(), this);
    m_skins->setTheme(coordinator.themeId());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_skins, 1);
    connect(&coordinator, &ThemeModelCoordinator::currentThemeIdChanged, m_skins, &AvailableSkinsWidget::setTheme);
    // The constructor sets the theme but no skin; the carousel gets its skin when this signal
    // arrives.
    connect(&coordinator, &ThemeModelCoordinator::currentTagChanged, this, &SelectSkinForTagPage::onCurrentTagChanged);
    retranslate();
}

SelectSkinForTagPage::~SelectSkinForTagPage() = default;

void SelectSkinForTagPage::onCurrentTagChanged(std::uint32_t tagId)
{
    const QModelIndex tag = m_coordinator.taggedSkins().indexOfTag(tagId);
    bool ok = false;
    const int skin = tag.data(TaggedSkinsModel::SkinRole).toInt(&ok);
    // An unknown tag gives an invalid index, whose empty value fails toInt and ends as NoSkin. The
    // range check runs before the cast: 12 is passed on, 300 becomes NoSkin.
    m_skins->setSkin(ok && skin >= 0 && skin <= 255 ? Touch::SkinId(skin) : Touch::NoSkin);
    retranslate();
}

void SelectSkinForTagPage::retranslate()
{
    const QModelIndex tag = m_coordinator.taggedSkins().indexOfTag(m_coordinator.currentTag());
    m_title->setText(tr("Select a skin for %1").arg(tag.isValid() ? tag.data(Qt::DisplayRole).toString() : QString()));
    setFinishButtonText(tr("Select"));
}
