/*
 * Shows one input as a kind box and two voltage boxes and converts between the volts on screen and
 * the tenths its callers use. Changes made by the user pass through the box signals, which keep
 * low and high in order, and end in valuesChanged. Values set through the setters bypass those
 * signals, so loading an input does not look like an edit.
 */
#include "helpers/configure_controller_gpio/configure_gpio_input_widget.h"

#include "appengine/flavours/gpio_properties.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

constexpr double highestVolts = 24.0;
constexpr double voltStep = 0.1;

// Rounds instead of truncating, because a decimal such as 12.3 has no exact binary form and its
// product may fall just below the whole number; 12.3 V gives 123.
int tenthsOf(const QDoubleSpinBox& box)
{
    // Halves away from zero, as the controller's own tools round.
    return int(std::lround(box.value() * 10.0));
}

// The blocker keeps the box's change handler from running, so setting one threshold neither drags
// the other nor emits valuesChanged. 123 shows as 12.3V.
void showTenths(QDoubleSpinBox& box, int tenths)
{
    const QSignalBlocker blocker(&box);
    box.setValue(tenths / 10.0);
}

} // namespace

ConfigureGpioInputWidget::ConfigureGpioInputWidget(unsigned index, const GpioProperties& gpio, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_gpio(gpio)
    , m_index(index)
{
    setObjectName(QStringLiteral("gpioInput%1").arg(index));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    // The items are added in the order of the Kind values, so index and value agree; retranslate()
    // relies on this when it uses a Kind as the item index. The texts stay empty until then.
    for (int kind : {Analog, Digital, ContactClosure})
        m_kind->addItem(QString(), kind);
    m_lowLabel = new QLabel(this);
    m_low = makeVoltageBox(QStringLiteral("low"));
    m_highLabel = new QLabel(this);
    m_high = makeVoltageBox(QStringLiteral("high"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title, 0, 0, 1, 5);
    layout->addWidget(m_kind, 1, 0);
    layout->addWidget(m_lowLabel, 1, 1);
    layout->addWidget(m_low, 1, 2);
    layout->addWidget(m_highLabel, 1, 3);
    layout->addWidget(m_high, 1, 4);
    layout->setColumnStretch(5, 1);
    setFocusProxy(m_kind);

    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        updateThresholdVisibility();
        emit valuesChanged();
    });
    connect(m_low, &QDoubleSpinBox::valueChanged, this, &ConfigureGpioInputWidget::onLowChanged);
    connect(m_high, &QDoubleSpinBox::valueChanged, this, &ConfigureGpioInputWidget::onHighChanged);
    retranslate();
}

QDoubleSpinBox* ConfigureGpioInputWidget::makeVoltageBox(const QString& name)
{
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    box->setRange(0.0, highestVolts);
    box->setSingleStep(voltStep);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral("V"));
    return box;
}

void ConfigureGpioInputWidget::retranslate()
{
    m_title->setText(m_gpio.inputLabel(m_index));
    m_kind->setItemText(Analog, tr("Analog"));
    m_kind->setItemText(Digital, tr("Digital"));
    m_kind->setItemText(ContactClosure, tr("Contact Closure"));
    m_lowLabel->setText(tr("Low"));
    m_highLabel->setText(tr("High"));
}

void ConfigureGpioInputWidget::setKind(int kind)
{
    {
        const QSignalBlocker blocker(m_kind);
        // findData gives -1 for an unknown kind, which max turns into index 0, analog.
        m_kind->setCurrentIndex(std::max(0, m_kind->findData(kind)));
    }
    // The blocked signal would have updated the visibility, so it is done by hand here.
    updateThresholdVisibility();
}

int ConfigureGpioInputWidget::kind() const
{
    return m_kind->currentData().toInt();
}

void ConfigureGpioInputWidget::setLow(int tenths)
{
    showTenths(*m_low, tenths);
}

void ConfigureGpioInputWidget::setHigh(int tenths)
{
    showTenths(*m_high, tenths);
}

int ConfigureGpioInputWidget::low() const
{
    return tenthsOf(*m_low);
}

int ConfigureGpioInputWidget::high() const
{
    return tenthsOf(*m_high);
}

void ConfigureGpioInputWidget::updateThresholdVisibility()
{
    // Hidden, not cleared: the values return when the kind changes back.
    const bool thresholds = kind() != ContactClosure;
    for (QWidget* widget : {static_cast<QWidget*>(m_lowLabel), static_cast<QWidget*>(m_low),
                            static_cast<QWidget*>(m_highLabel), static_cast<QWidget*>(m_high)})
        widget->setVisible(thresholds);
}

// With low at 5.0 and high at 6.0, raising low to 8.0 sets high to 8.0 as well. Blocking high's
// signal keeps onHighChanged from running in turn, so one edit emits valuesChanged once, after
// both boxes hold their final values.
void ConfigureGpioInputWidget::onLowChanged(double value)
{
    {
        const QSignalBlocker blocker(m_high);
        m_high->setValue(std::max(m_high->value(), value));
    }
    emit valuesChanged();
}

// The mirror case: with low at 5.0 and high at 6.0, lowering high to 3.0 takes low down to 3.0.
void ConfigureGpioInputWidget::onHighChanged(double value)
{
    {
        const QSignalBlocker blocker(m_low);
        m_low->setValue(std::min(m_low->value(), value));
    }
    emit valuesChanged();
}
