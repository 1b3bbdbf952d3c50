/*
 * Combines a box of sun events with a spin box of minutes into one value, converting to and from
 * seconds at the edges. Each box feeds two signals: one for a value that is still changing and one
 * for a finished edit. Both read the value back through time(), so a listener gets event and
 * offset together whichever was touched.
 */
#include "helpers/schedule/astro_time_edit.h"

#include "scheduling/event/scheduling_names.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

AstroTimeEdit::AstroTimeEdit(QWidget* parent)
    : TranslatableWidget(parent)
    , m_event(new QComboBox(this))
    , m_offsetLabel(new QLabel(this))
    , m_offset(new QSpinBox(this))
{
    // The items start without text and carry the type as data. retranslate finds them by that data
    // and names them.
    for (int type = 0; type <= int(Scheduling::AstroType::NauticalDusk); ++type)
        m_event->addItem(QString(), type);
    m_offset->setRange(-OffsetLimitMinutes, OffsetLimitMinutes);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_event);
    column->addWidget(m_offsetLabel);
    column->addWidget(m_offset);
    setFocusProxy(m_event);
    connect(m_event, &QComboBox::currentTextChanged, this, [this] { emit editingFinished(time()); });
    connect(m_offset, &QSpinBox::editingFinished, this, [this] { emit editingFinished(time()); });
    connect(m_event, &QComboBox::currentIndexChanged, this, [this] { emit timeChanged(time()); });
    connect(m_offset, &QSpinBox::valueChanged, this, [this] { emit timeChanged(time()); });
    retranslate();
}

AstroTimeEdit::~AstroTimeEdit() = default;

Scheduling::AstroTime AstroTimeEdit::time() const
{
    Scheduling::AstroTime value;
    // With no item chosen the data is invalid, and the type becomes None.
    const QVariant type = m_event->currentData();
    value.type = type.isValid() ? Scheduling::AstroType(type.toInt()) : Scheduling::AstroType::None;
    // Widened before multiplying; an offset of -30 minutes gives -1800 seconds.
    value.offsetSeconds = std::int64_t(m_offset->value()) * 60;
    return value;
}

void AstroTimeEdit::setTime(const Scheduling::AstroTime& time)
{
    const QSignalBlocker eventBlocker(m_event);
    const QSignalBlocker offsetBlocker(m_offset);
    // A type without an item gives -1, which clears the choice, and time() then reads it as None.
    m_event->setCurrentIndex(m_event->findData(int(time.type)));
    // Division drops the odd seconds toward zero: 90 becomes 1 minute and -90 becomes -1. The spin
    // box then holds the result within its limit.
    m_offset->setValue(int(time.offsetSeconds / 60));
}

void AstroTimeEdit::retranslate()
{
    for (int type = 0; type <= int(Scheduling::AstroType::NauticalDusk); ++type) {
        const int index = m_event->findData(type);
        if (index >= 0)
            m_event->setItemText(index, Scheduling::astroTypeName(Scheduling::AstroType(type)));
    }
    m_offsetLabel->setText(tr("Offset"));
    m_offset->setSuffix(tr(" min"));
}
