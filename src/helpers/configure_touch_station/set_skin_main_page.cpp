/*
 * Shows one of three stacked views, picked by m_state: a skin carousel, the tags with their skins,
 * or a notice that the stations differ. The state is worked out from the coordinator's skin tag
 * set at construction and afterwards follows its change signal. The link button does not switch
 * the view itself: it emits a request, and the view moves once the coordinator reports a new tag
 * set. Carousel and tag list listen to the coordinator on their own.
 */
#include "helpers/configure_touch_station/set_skin_main_page.h"

#include "archive/access.h"
#include "archive/array.h"
#include "helpers/configure_touch_station/available_skins_widget.h"
#include "helpers/configure_touch_station/select_skin_tag_widget.h"
#include "helpers/configure_touch_station/theme_model_coordinator.h"
#include "helpers/helper_widget.h"
#include "model/core/project_arrays.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A project without the array and one with an empty array both count as having no tag sets.
bool projectHasTagSets()
{
    const Archive::Array* tagSets = Archive::getArray(ProjectArrays::ProjectCondition);
    return tagSets && tagSets->getObjectCount() != 0;
}

CardButton* navigationCard(QWidget* parent, const QString& name)
{
    auto* button = new CardButton(parent);
    button->setObjectName(name);
    button->card.layout = CardStyle::Medium;
    button->card.flags |= CardStyle::HasDisclosureArrow;
    return button;
}

} // namespace

SetSkinMainPage::SetSkinMainPage(HelperWidget& helper, ThemeModelCoordinator& coordinator)
    : HelperPage(helper)
    , m_coordinator(coordinator)
{
    setObjectName(QStringLiteral("setSkinMainPage"));
    const auto& tagSet = coordinator.skinTagSet();
    // An empty optional gives MultipleTagSets, 0xFFFFFFFF gives OneSkin, and any other id, such as
    // 7, gives SkinsLinkedToTags.
    m_state = !tagSet ? MultipleTagSets : *tagSet != 0xFFFFFFFFu ? SkinsLinkedToTags : OneSkin;

    m_header = new VeskoHeaderLabel(this);
    m_stack = new QStackedWidget(this);

    auto* oneSkin = new QWidget(m_stack);
    m_skins = new AvailableSkinsWidget(coordinator.themeListModel(), oneSkin);
    m_skins->setObjectName(QStringLiteral("skinCarousel"));
    m_skins->setTheme(coordinator.themeId());
    m_skins->setSkin(coordinator.defaultSkin());
    auto* oneSkinLayout = new QVBoxLayout(oneSkin);
    oneSkinLayout->setContentsMargins(0, 0, 0, 0);
    oneSkinLayout->addWidget(m_skins, 1);

    auto* linked = new QWidget(m_stack);
    m_tags = new SelectSkinTagWidget(coordinator, linked);
    m_defaultSkin = navigationCard(linked, QStringLiteral("defaultSkinButton"));
    auto* linkedLayout = new QVBoxLayout(linked);
    linkedLayout->setContentsMargins(0, 0, 0, 0);
    linkedLayout->addWidget(m_tags, 1);
    linkedLayout->addWidget(m_defaultSkin);

    m_multiple = new VeskoSubtitleLabel(m_stack);
    // The order of adding must match the values of PageState, because the state is used directly
    // as the stack index.
    m_stack->addWidget(oneSkin);
    m_stack->addWidget(linked);
    m_stack->addWidget(m_multiple);
    m_stack->setCurrentIndex(m_state);

    m_link = navigationCard(this, QStringLiteral("linkSkinsButton"));
    // Asked once, at construction; the enabled state, in contrast, follows each theme change
    // through a connection below.
    m_link->setVisible(projectHasTagSets());
    m_link->setEnabled(!coordinator.themeId().isNull());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_link);

    connect(&coordinator, &ThemeModelCoordinator::currentThemeIdChanged, m_skins, &AvailableSkinsWidget::setTheme);
    connect(&coordinator, &ThemeModelCoordinator::currentDefaultSkinChanged, m_skins, &AvailableSkinsWidget::setSkin);
    connect(m_defaultSkin, &CardButton::clicked, this, &SetSkinMainPage::defaultSkinChangeRequested);
    connect(m_tags, &SelectSkinTagWidget::tagSelected, this, &SetSkinMainPage::tagPressed);
    // Reads m_state at the time of the click. From MultipleTagSets the request is OneSkin, which
    // agrees with the "Unlink" text shown in that state.
    connect(m_link, &CardButton::clicked, this,
            [this] { emit stateChangeRequested(m_state == OneSkin ? SkinsLinkedToTags : OneSkin); });
    connect(&coordinator, &ThemeModelCoordinator::currentThemeIdChanged, this,
            [this](const QUuid& theme) { m_link->setEnabled(!theme.isNull()); });
    connect(&coordinator, &ThemeModelCoordinator::currentSkinTagsetChanged, this,
            &SetSkinMainPage::onSkinTagSetChanged);
    retranslate();
}

SetSkinMainPage::~SetSkinMainPage() = default;

void SetSkinMainPage::onSkinTagSetChanged(std::uint32_t tagSetId)
{
    // The signal carries a plain id, so this can leave MultipleTagSets but never enter it.
    const PageState state = tagSetId != 0xFFFFFFFFu ? SkinsLinkedToTags : OneSkin;
    // Going from tag set 5 to 9 keeps the state, and nothing is needed here: the tag widget moves
    // its own root.
    if (state == m_state)
        return;
    // Set the state before retranslate, which picks the header and link texts by it.
    m_state = state;
    m_stack->setCurrentIndex(state);
    retranslate();
}

void SetSkinMainPage::retranslate()
{
    if (m_state == OneSkin) {
        m_header->setTitle(tr("Select a skin"));
        m_header->setSubtitle(tr("The skin defines a particular appearance for the theme."));
        m_link->setText(tr("Link skins to tags"));
    } else {
        m_header->setTitle(tr("Assign skins to tags"));
        m_header->setSubtitle(tr("When a tag is active, the device will use the assigned skin."));
        m_link->setText(tr("Unlink skins from tags"));
    }
    m_multiple->setText(tr("Multiple tag sets selected"));
    m_defaultSkin->setText(tr("Select a different default skin"));
}
