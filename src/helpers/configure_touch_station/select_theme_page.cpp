#include "helpers/configure_touch_station/select_theme_page.h"

#include "helpers/configure_touch_station/preview_station_widget.h"
#include "helpers/configure_touch_station/theme_model_coordinator.h"
#include "helpers/helper_widget.h"
#include "style/negative_text_palette.h"
#include "style/vesko_header_label.h"
#include "touch/theme_check.h"
#include "touch/theme_library_model.h"

#include <QLabel>
#include <QVBoxLayout>

SelectThemePage::SelectThemePage(HelperWidget& helper, ThemeModelCoordinator& coordinator)
    : HelperPage(helper)
    , m_coordinator(coordinator)
{
    setObjectName(QStringLiteral("selectThemePage"));
    m_header = new VeskoHeaderLabel(this);
    m_carousel = new PreviewStationWidget(this);
    m_carousel->setObjectName(QStringLiteral("themeCarousel"));
    // Each theme named under its picture: the pictures alone do not say
    // which theme is which.
    m_carousel->setCaptionVisible(true);
    m_carousel->setImageRole(ThemeLibraryModel::ImageRole);
    m_carousel->setTextRole(ThemeLibraryModel::NameRole);
    m_carousel->setModel(coordinator.themeListModel());
    if (const Touch::ThemeLibrary* themes = coordinator.themeLibrary())
        m_check = std::make_unique<Touch::ThemeCheck>(*themes);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("themeProblem"));
    m_problem->setWordWrap(true);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    useNegativeTextColour(*m_problem);
    // The room of the longest message is kept whether a message shows or
    // not, so that the carousel, and its arrows, never move under the mouse
    // of a user clicking through the themes.
    m_problem->setFixedHeight(m_problem->fontMetrics().lineSpacing() * ProblemLines);
    m_problem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy keepsItsRoom = m_problem->sizePolicy();
    keepsItsRoom.setRetainSizeWhenHidden(true);
    m_problem->setSizePolicy(keepsItsRoom);
    m_problem->hide();
    showCoordinatorTheme();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_carousel, 1);
    layout->addWidget(m_problem);
    connect(&coordinator, &ThemeModelCoordinator::currentThemeIdChanged, this, &SelectThemePage::showCoordinatorTheme);
    connect(m_carousel, &PreviewStationWidget::indexChanged, this, [this](const QModelIndex& index) {
        const QVariant key = index.data(ThemeLibraryModel::ThemeKeyRole);
        if (!showProblemOf(index) || !index.isValid() || !key.canConvert<QUuid>())
            return;
        m_coordinator.setThemeId(key.toUuid());
        emit selectionChanged(index);
    });
    retranslate();
}

SelectThemePage::~SelectThemePage() = default;

void SelectThemePage::showCoordinatorTheme()
{
    ThemeLibraryModel* themes = m_coordinator.themeListModel();
    m_carousel->setCurrentIndex(themes ? themes->indexOf(m_coordinator.themeId()) : QModelIndex());
    showProblemOf(m_carousel->currentIndex());
}

QString SelectThemePage::incompleteReason() const
{
    // The fault itself is said under the theme; beside Next, what it waits for.
    return m_problemText.isEmpty() ? QString() : tr("Choose a theme that can be used");
}

bool SelectThemePage::showProblemOf(const QModelIndex& index)
{
    const QVariant key = index.data(ThemeLibraryModel::ThemeKeyRole);
    const QString problem =
        m_check && index.isValid() && key.canConvert<QUuid>() ? m_check->problem(key.toUuid()) : QString();
    m_problem->setText(problem);
    // A message longer than its room is read whole in its tool tip.
    m_problem->setToolTip(problem);
    m_problem->setVisible(!problem.isEmpty());
    if (problem != m_problemText) {
        m_problemText = problem;
        emit validityChanged();
    }
    return problem.isEmpty();
}

QModelIndex SelectThemePage::currentIndex() const
{
    return m_carousel->currentIndex();
}

void SelectThemePage::retranslate()
{
    m_header->setTitle(tr("Select a theme"));
    m_header->setSubtitle(tr("The theme defines the overall layout of the interface."));
    m_carousel->setPlaceholderText(tr("Multiple themes selected"));
}
