/*
 * Ties one time field to property id 0 of an abstract property model. Finished edits go out
 * through writeFadeTime, and model values come in through updateValue, which also empties the
 * field when the model has no valid value.
 */
#include "widgets/scene/scene_transition_property_widget.h"

#include "pellin_widgets/input/natural_time_edit_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <chrono>

namespace {

constexpr unsigned FadeTime = 0;

} // namespace

SceneTransitionPropertyWidget::SceneTransitionPropertyWidget(AbstractPropertyModel* model, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
    , m_fadeTime(new NaturalTimeEditWidget(0, 2, this))
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("sceneTransitionProperties"));
    m_fadeTime->setObjectName(QStringLiteral("sceneTransitionFade"));
    m_label->setObjectName(QStringLiteral("sceneTransitionFadeLabel"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_fadeTime, 0, 1);
    layout->setRowStretch(1, 1);
    connect(m_fadeTime, &QLineEdit::editingFinished, this, &SceneTransitionPropertyWidget::writeFadeTime);
    retranslate();
    // Bound last, so that a value or flag delivered during binding finds the field, its label and
    // the connection in place.
    setModel(model);
}

SceneTransitionPropertyWidget::~SceneTransitionPropertyWidget() = default;

void SceneTransitionPropertyWidget::writeFadeTime()
{
    // An emptied field holds no time to write: the model's fade comes back.
    const bool written = m_fadeTime->time() != NaturalTimeValidator::NoTime
                         && setValue(FadeTime, QVariant::fromValue(std::chrono::milliseconds(m_fadeTime->time())));
    // False in two cases: an empty field, where the && skips setValue altogether, and a write that
    // setValue reports as failed.
    if (!written)
        refreshValue(FadeTime);
}

void SceneTransitionPropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    // Other ids the model may carry have no field here.
    if (propertyId != FadeTime)
        return;
    if (value.isValid()) {
        updateNaturalTimeEdit(m_fadeTime, value);
        return;
    }
    // Without the blocker, clear() would send the field's own signals, such as textChanged, for a
    // change the user did not make.
    const QSignalBlocker blocker(m_fadeTime);
    m_fadeTime->clear();
}

void SceneTransitionPropertyWidget::updateFlags(unsigned, AbstractPropertyModel::Flags)
{
}

void SceneTransitionPropertyWidget::retranslate()
{
    m_label->setText(tr("Fade"));
}
