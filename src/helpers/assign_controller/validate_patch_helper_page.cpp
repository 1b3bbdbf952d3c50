/*
 * Lets the user mark universes or overflowing fixtures for unpatching until the channels fit.
 * Clicks go through the sorted list and the checkable proxy into the assignment model, and its
 * excessChannelCountChanged signal brings the result back to the labels, the check box and the
 * page's completeness. The page keeps no marks of its own, so everything it shows can be rebuilt
 * from the model at any time.
 */
#include "helpers/assign_controller/validate_patch_helper_page.h"

#include "helpers/assign_controller/assign_controller_helper_model.h"
#include "helpers/assign_controller/checkable_universe_model.h"
#include "helpers/assign_controller/validate_patch_universe_item_delegate.h"
#include "helpers/helper_widget.h"
#include "models/vesko_universe_sort_filter_model.h"
#include "style/vesko_header_label.h"
#include "text_utils/text_utils.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QListView>
#include <QVBoxLayout>

ValidatePatchHelperPage::ValidatePatchHelperPage(HelperWidget& helper, QAbstractItemModel& universes,
                                                 AssignControllerHelperModel& model)
    : HelperPage(helper),
      m_model(model),
      m_header(new VeskoHeaderLabel(this)),
      m_list(new QListView(this)),
      m_count(new QLabel(this)),
      m_overflow(new QLabel(this)),
      m_unpatchOverflow(new QCheckBox(this)),
      m_checkable(new CheckableUniverseModel(&universes, model, this)),
      m_sorted(new VeskoUniverseSortFilterModel(this)),
      m_delegate(new ValidatePatchUniverseItemDelegate(this))
{
    setObjectName(QStringLiteral("validatePatchPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_overflow);
    layout->addWidget(m_unpatchOverflow);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_count);
    // The sort model sits on top of the checkable proxy, so a check made in the view is mapped
    // back through both before it reaches the assignment model.
    m_sorted->setSourceModel(m_checkable);
    m_sorted->setDynamicSortFilter(true);
    m_sorted->sort(0, Qt::AscendingOrder);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(m_sorted);
    m_list->setItemDelegate(m_delegate);
    setFocusProxy(m_list);
    m_overflow->setObjectName(QStringLiteral("overflowFixturesLabel"));
    m_overflow->setWordWrap(true);
    m_unpatchOverflow->setObjectName(QStringLiteral("unpatchOverflowFixturesBox"));
    // The box only writes to the model; updateOverflow() sets it from the model with signals
    // blocked, so the two do not call each other in a loop.
    connect(m_unpatchOverflow, &QCheckBox::toggled, this,
            [this](bool checked) { m_model.setUnpatchOverflowFixtures(checked); });
    m_count->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_count->setWordWrap(true);
    // Any change of the excess can alter the count, the fixtures that overflow and whether the
    // page is complete, so all three are refreshed together.
    connect(&m_model, &AssignControllerHelperModel::excessChannelCountChanged, this, [this] {
        updateCount();
        updateOverflow();
        emit validityChanged();
    });
    retranslate();
    updateCount();
}

// Names at most eight fixtures and counts the rest: with ten, eight names are followed by "and 2
// more". An empty list would still give the sentence without names, so updateOverflow() does not
// call this for one.
QString ValidatePatchHelperPage::overflowText(const std::vector<std::uint32_t>& fixtures)
{
    constexpr std::size_t Named = 8;
    QStringList names;
    for (std::size_t i = 0; i < fixtures.size() && i < Named; ++i) {
        // A fixture without a name is named by its number alone.
        QString name = TextUtils::fixtureName(fixtures[i], true);
        if (name.endsWith(QLatin1String(": ")))
            name.chop(2);
        names << name;
    }
    QString text = tr("These fixtures do not fit: %1").arg(names.join(QStringLiteral(", ")));
    // tr() fills in the count before arg() inserts the names, so a name containing "%n" is not
    // taken for the count.
    if (fixtures.size() > Named)
        text = tr("%1 and %n more", nullptr, int(fixtures.size() - Named)).arg(text);
    return text + QLatin1Char('.');
}

void ValidatePatchHelperPage::updateOverflow()
{
    const std::vector<std::uint32_t>& fixtures = m_model.overflowFixtures();
    m_overflow->setText(fixtures.empty() ? QString() : overflowText(fixtures));
    m_overflow->setVisible(!fixtures.empty());
    m_unpatchOverflow->setText(
        tr("Unpatch only the %n fixture(s) that do not fit", nullptr, int(fixtures.size())));
    m_unpatchOverflow->setVisible(!fixtures.empty());
    // Without the blocker, setChecked() would emit toggled and write the value just read back into
    // the model while it may still be reporting a change.
    const QSignalBlocker blocker(m_unpatchOverflow);
    m_unpatchOverflow->setChecked(m_model.unpatchesOverflowFixtures());
}

ValidatePatchHelperPage::~ValidatePatchHelperPage() = default;

QAbstractItemModel* ValidatePatchHelperPage::listModel() const
{
    return m_sorted;
}

void ValidatePatchHelperPage::retranslate()
{
    m_header->setTitle(tr("Unpatch some outputs"));
    m_header->setSubtitle(tr("%1 cannot support the current number of patched channels. Unpatch only the fixtures "
                             "that do not fit, or select the universes to unpatch.")
                              .arg(m_model.nodeEditor().displayName()));
    updateCount();
    updateOverflow();
}

bool ValidatePatchHelperPage::isComplete() const
{
    // Completeness depends on the remaining excess alone, so it makes no difference whether whole
    // universes or single fixtures were marked.
    return !m_model.hasExcessChannels();
}

void ValidatePatchHelperPage::onActivated()
{
    // The controller's name is part of the subtitle and may have changed since the page was built,
    // so the texts are made anew on each visit.
    retranslate();
}

void ValidatePatchHelperPage::updateCount()
{
    m_count->setText(tr("You need to unpatch %n more channel(s)", nullptr, m_model.excessChannelCount()));
    m_count->setVisible(m_model.hasExcessChannels());
}
