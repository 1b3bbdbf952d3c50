/*
 * Shows each property of the model as a check box and writes clicks back to it. Model changes
 * arrive in showValue, clicks in onStateChanged, which calls setValue on the model. m_updating is
 * raised while the code itself changes a box, so that such a change is not mistaken for a click.
 * Which boxes are enabled is worked out afresh for all of them after each shown value or flag
 * change.
 */
#include "helpers/configure_touch_station/fixture_page_property_widget.h"

#include "helpers/configure_touch_station/fixture_page_property_model.h"
#include "touch/touch_page_types.h"

#include <QCheckBox>
#include <QVBoxLayout>

FixturePagePropertyWidget::FixturePagePropertyWidget(FixturePagePropertyModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("fixturePagePropertyWidget"));
    // Has to be installed before addBox runs, which fetches it through layout() and casts it to
    // QVBoxLayout.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const unsigned id : model.propertyIds())
        addBox(id, FixturePagePropertyModel::decodePropertyId(id).second ? 20 : 0);
    layout->addStretch(1);
    connect(&model, &AbstractPropertyModel::valueChanged, this, &FixturePagePropertyWidget::showValue);
    connect(&model, &AbstractPropertyModel::flagsChanged, this, [this] { updateEnabled(); });
    // The signals report only later changes, so what the model holds already is fetched here.
    for (const unsigned id : model.propertyIds())
        showValue(id, model.value(id));
    retranslate();
}

FixturePagePropertyWidget::~FixturePagePropertyWidget() = default;

QCheckBox* FixturePagePropertyWidget::box(unsigned propertyId) const
{
    const auto found = m_boxes.find(propertyId);
    return found == m_boxes.end() ? nullptr : found->second;
}

void FixturePagePropertyWidget::addBox(unsigned propertyId, int indent)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("pageProperty%1").arg(propertyId));
    // The row layout exists for its left margin, which sets the option boxes in below their page.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(indent, 0, 0, 0);
    row->addWidget(box);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    m_boxes.emplace(propertyId, box);
    // Qt 6.4 has no checkStateChanged.
    connect(box, &QCheckBox::stateChanged, this, [this, propertyId](int state) { onStateChanged(propertyId, state); });
}

void FixturePagePropertyWidget::retranslate()
{
    for (const auto& [id, box] : m_boxes) {
        const auto [type, option] = FixturePagePropertyModel::decodePropertyId(id);
        // The option bits mean something else on the scene recall page than on the others, so the
        // text depends on both type and bit.
        if (!option)
            box->setText(Touch::pageTemplateOptionName(type));
        else if (type == Touch::PageTemplateType::SceneRecall)
            box->setText(*option == 1 ? tr("Show intensity master") : tr("Show off scene"));
        else
            box->setText(*option == 1 ? tr("Include child spaces") : tr("Always show master"));
    }
}

void FixturePagePropertyWidget::showValue(unsigned propertyId, const QVariant& value)
{
    QCheckBox* target = box(propertyId);
    if (!target)
        return;
    // setCheckState emits stateChanged at once; without the flag, merely selecting other objects
    // would write values back to the model.
    m_updating = true;
    if (value.isValid()) {
        target->setTristate(false);
        target->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
    } else {
        target->setTristate(true);
        target->setCheckState(Qt::PartiallyChecked);
    }
    m_updating = false;
    // A page's value decides whether its option boxes are enabled, so one new value can affect
    // other boxes.
    updateEnabled();
}

void FixturePagePropertyWidget::updateEnabled()
{
    for (const auto& [id, target] : m_boxes) {
        bool enabled = m_model.flags(id).testFlag(AbstractPropertyModel::Enabled);
        const auto [type, option] = FixturePagePropertyModel::decodePropertyId(id);
        if (option) {
            // Options of a page that is off for every selected object cannot be set.
            const QVariant page = m_model.value(FixturePagePropertyModel::propertyId(type));
            // Only a definite "off" disables the options. A page that is on for some objects and
            // off for others reads invalid and leaves them to the model's flags.
            enabled = enabled && !(page.isValid() && !page.toBool());
        }
        target->setEnabled(enabled);
    }
}

void FixturePagePropertyWidget::onStateChanged(unsigned propertyId, int state)
{
    if (m_updating)
        return;
    // Out of partial a click always means on; the box never cycles back to partial.
    const bool on = state != Qt::Unchecked;
    if (QCheckBox* target = box(propertyId)) {
        // Ends the partial state after the first click, so the following clicks just toggle
        // between on and off.
        m_updating = true;
        target->setTristate(false);
        target->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        m_updating = false;
    }
    m_model.setValue(propertyId, on);
}
