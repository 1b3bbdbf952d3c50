/*
 * Builds a foldable section around one check box and ties the box to a single property of the
 * bound model. A click goes to the model through setValue, and values come back through
 * updateValue, which sets the box. Because the model does not list this property, a model change
 * has to ask for its value explicitly. Texts are set in retranslate alone, so the constructor
 * calls it once the widgets exist.
 */
#include "widgets/jdz_property_widget.h"

#include "model/core/hardware.h"
#include "style/information_popup_button.h"
#include "style/vesko_progressive_disclosure_button.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The hardware type whose name is put into the information text.
constexpr std::uint8_t DmxNodeType = 114;

} // namespace

JdzPropertyWidget::JdzPropertyWidget(QWidget* parent) : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    setObjectName(QStringLiteral("jdzProperties"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_disclosure = new VeskoProgressiveDisclosureButton(this);
    m_disclosure->setObjectName(QStringLiteral("jdzPropertiesButton"));
    column->addWidget(m_disclosure);
    m_section = new QWidget(this);
    auto* grid = new QGridLayout(m_section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    m_label = new QLabel(m_section);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_label, 0, 0);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_holdLastLook = new QCheckBox(m_section);
    m_holdLastLook->setObjectName(QStringLiteral("remoteDevice.11"));
    row->addWidget(m_holdLastLook);
    m_information = new InformationPopupButton(m_section);
    row->addWidget(m_information);
    row->addStretch(1);
    grid->addLayout(row, 0, 1);
    column->addWidget(m_section);
    column->addStretch(1);
    setTabOrder(m_disclosure, m_holdLastLook);
    // Only Qt::Checked writes true. When setValue reports failure, the value is read back, so the
    // box does not go on showing a state the model did not take.
    connect(m_holdLastLook, &QCheckBox::stateChanged, this, [this](int state) {
        // One value for every selected unit, whatever they held before.
        if (!setValue(HoldLastLookProperty, state == Qt::Checked))
            refreshValue(HoldLastLookProperty);
    });
    // The button must know the section before the click below, or that click would have nothing to
    // unfold.
    m_disclosure->addWidget(m_section);
    retranslate();
    // The button starts folded; the section starts open.
    m_disclosure->click();
}

JdzPropertyWidget::~JdzPropertyWidget()
{
    // The check box is a child and is destroyed by the base class, after this part of the object
    // is gone. Cutting the connection first keeps a late stateChanged from running the lambda on a
    // half-destroyed widget.
    disconnect(m_holdLastLook, nullptr, this, nullptr);
}

void JdzPropertyWidget::retranslate()
{
    m_label->setText(tr("Hold last look"));
    m_disclosure->setText(tr("Properties"));
    // The type name is filled in after translation, so every translated text has to keep the %1.
    m_information->setInformation(tr("Hold last look will ensure the %1 continues to output the last frame received "
                                     "on data connection loss.\nOutput will not change until data connection is "
                                     "re-established.")
                                      .arg(Hardware::hardwareTypeName(DmxNodeType)));
}

void JdzPropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    if (propertyId == HoldLastLookProperty)
        updateCheckBox(m_holdLastLook, value);
}

// Flags have no effect here: the check box is neither hidden nor disabled by them.
void JdzPropertyWidget::updateFlags(unsigned, AbstractPropertyModel::Flags)
{
}

void JdzPropertyWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    // The base class takes note of the new model first, as the refresh below is meant to read from
    // that one. Without a model nothing is refreshed.
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    // Not among the ids the device model lists.
    if (newModel)
        refreshValue(HoldLastLookProperty);
}
