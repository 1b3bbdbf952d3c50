/*
 * Binds the display-mode control to its property in both directions and places the tag-set list
 * below it. A picked segment writes its index to the model; a change in the model comes back
 * through showDisplayMode, which moves the control without echoing a write.
 */
#include "helpers/configure_touch_station/tag_settings_page.h"

#include "helpers/configure_touch_station/tag_set_view_widget.h"
#include "helpers/helper_widget.h"
#include "property_models/touch_station_property_model.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_title_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TagSettingsPage::TagSettingsPage(HelperWidget& helper, TouchStationPropertyModel& model, QAbstractItemModel& tagSets)
    : HelperPage(helper)
    , m_model(model)
    , m_title(new VeskoTitleLabel(this))
    , m_modeLabel(new QLabel(this))
    , m_displayMode(new VeskoSegmentedControl(this))
    , m_view(new TagSetViewWidget(tagSets, this))
{
    setObjectName(QStringLiteral("tagSettingsPage"));
    m_displayMode->setObjectName(QStringLiteral("tagSetDisplayMode"));
    // The segments start without text, but both must exist before retranslate names them by index.
    // Their positions are the numeric values of the display mode, so reordering them would change
    // what is stored.
    m_displayMode->addSegment(QString());
    m_displayMode->addSegment(QString());
    // Nothing is connected yet, so this index does not reach the model; showDisplayMode replaces
    // it below.
    m_displayMode->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_modeLabel);
    auto* row = new QHBoxLayout;
    row->addWidget(m_displayMode);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addItem(createSpacer());
    layout->addWidget(m_view, 1);

    showDisplayMode(m_model.value(TouchStationPropertyModel::TagSetDisplayMode));
    connect(m_displayMode, &SegmentedControl::currentIndexChanged, this,
            [this](int index) { m_model.setValue(TouchStationPropertyModel::TagSetDisplayMode, index); });
    connect(&m_model, &AbstractPropertyModel::valueChanged, this, [this](unsigned id, const QVariant& value) {
        if (id == TouchStationPropertyModel::TagSetDisplayMode)
            showDisplayMode(value);
    });
    retranslate();
}

TagSettingsPage::~TagSettingsPage() = default;

// Without the blocker, showing an invalid value would emit currentIndexChanged with -1, and the
// connected lambda would write -1 into the model.
void TagSettingsPage::showDisplayMode(const QVariant& value)
{
    // The stations differ: no segment is chosen until the user picks one.
    const QSignalBlocker blocker(m_displayMode);
    m_displayMode->setCurrentIndex(value.isValid() ? int(value.value<Touch::TagSetDisplayMode>()) : -1);
}

void TagSettingsPage::retranslate()
{
    m_title->setText(tr("Choose options for the Tags page"));
    m_modeLabel->setText(tr("Tag set display mode"));
    m_displayMode->setSegmentText(0, tr("Popover"));
    m_displayMode->setSegmentText(1, tr("Paginated"));
    setFinishButtonText(tr("Commit"));
}
