/*
 * Shows the editor's binding as a column of cards and turns clicks on them into signals. The
 * editor's change signals drive the refresh: a new source or sink updates its own card and then
 * the transform card, whose state depends on both ends, and validityChanged follows. onActivated()
 * repeats the refresh and then picks where the focus goes. The number of rows in the editor's
 * filtered transform list decides whether a transform can be offered, so that list must already
 * match the ends when a refresh runs.
 */
#include "helpers/configure_interaction_bindings/interaction_binding_summary_page.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/interaction_transform_card_button.h"
#include "helpers/helper_widget.h"
#include "interactions/interaction_transform_library_sort_filter_model.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_property_registry.h"
#include "model/interfaces/interaction_transform_definition.h"
#include "models/interaction_texts.h"
#include "style/card_button.h"
#include "style/card_label.h"
#include "style/icons.h"
#include "style/shared_painting.h"
#include "style/vesko_style.h"
#include "style/vesko_title_label.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

InteractionValueType summaryValueTypeOf(const InteractionPropertyKey& key)
{
    return InteractionPropertyRegistry::valueTypeOf(key.propertyId);
}

// The flag alone decides whether the subtitle shows; the text is stored either way. A subtitle can
// change the size the card asks for, so the layout is told as well as the painting.
void setCardDetail(CardButton& card, const QString& detail, bool shown)
{
    card.card.subtitle = detail;
    if (shown)
        card.card.flags |= CardStyle::HasSubtitle;
    else
        card.card.flags &= ~CardStyle::HasSubtitle;
    card.updateGeometry();
    card.update();
}

} // namespace

InteractionBindingSummaryPage::InteractionBindingSummaryPage(HelperWidget& helper, InteractionBindingEditor& editor)
    : HelperPage(helper)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("interactionBindingSummaryPage"));
    m_heading = new VeskoTitleLabel(this);
    m_source = new CardButton(this);
    m_source->setObjectName(QStringLiteral("sourceCard"));
    m_transform = new InteractionTransformCardButton(this);
    m_transform->setObjectName(QStringLiteral("transformCard"));
    m_message = new CardLabel(this);
    m_message->setObjectName(QStringLiteral("transformMessage"));
    m_sink = new CardButton(this);
    m_sink->setObjectName(QStringLiteral("sinkCard"));
    m_firstArrow = new QLabel(this);
    m_secondArrow = new QLabel(this);
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    for (QLabel* arrow : {m_firstArrow, m_secondArrow})
        arrow->setContentsMargins(0, spacing, 0, spacing);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_heading);
    column->addWidget(m_source);
    column->addWidget(m_firstArrow, 0, Qt::AlignHCenter);
    column->addWidget(m_transform);
    column->addWidget(m_message);
    column->addWidget(m_secondArrow, 0, Qt::AlignHCenter);
    column->addWidget(m_sink);
    column->addStretch(1);
    // Only a starting value: onActivated() replaces it each time with the card or button that
    // comes next.
    setFocusProxy(m_source);

    connect(m_source, &CardButton::clicked, this, &InteractionBindingSummaryPage::sourceClicked);
    connect(m_sink, &CardButton::clicked, this, &InteractionBindingSummaryPage::sinkClicked);
    connect(m_transform, &InteractionTransformCardButton::editClicked, this,
            &InteractionBindingSummaryPage::editTransformClicked);
    connect(m_transform, &InteractionTransformCardButton::deleteClicked, this,
            &InteractionBindingSummaryPage::deleteTransformClicked);
    // CardButton::clicked comes from the card as a whole, apart from the edit and delete signals
    // connected above.
    connect(m_transform, &CardButton::clicked, this, [this] {
        // With a transform set only its edit and delete buttons act.
        if (!m_editor.binding().getTransform())
            emit transformClicked();
    });
    connect(&editor, &InteractionBindingEditor::editStarted, this, &InteractionBindingSummaryPage::updateHeading);
    connect(&editor, &InteractionBindingEditor::sourceChanged, this, [this] {
        updateSource();
        emit validityChanged();
    });
    connect(&editor, &InteractionBindingEditor::transformChanged, this, [this] {
        updateTransformArea();
        m_transform->setTransform(m_editor.binding().getTransform());
        emit validityChanged();
    });
    connect(&editor, &InteractionBindingEditor::sinkChanged, this, [this] {
        updateSink();
        emit validityChanged();
    });
    // Comes last because it needs the arrows and the message label to exist. No texts are set in
    // this constructor; they come from retranslate() and the update methods.
    styleChanged();
}

InteractionBindingSummaryPage::~InteractionBindingSummaryPage() = default;

void InteractionBindingSummaryPage::retranslate()
{
    updateHeading();
    updateSource();
    updateTransformArea();
    updateSink();
}

bool InteractionBindingSummaryPage::isComplete() const
{
    return m_editor.isValid();
}

// The tests run from the most basic problem to the most specific, and the first hit wins, as
// several flags can be set at once. Missing ends go first because the later messages name both
// ends or their value types. With NoInput and NoOutput both set, the user gets one sentence for
// the two instead of being sent back twice.
QString InteractionBindingSummaryPage::incompleteReason() const
{
    if (m_editor.isValid())
        return {};
    const InteractionBinding& binding = m_editor.binding();
    const std::uint32_t problems = binding.validate();
    const bool noInput = problems & InteractionBinding::NoInput;
    const bool noOutput = problems & InteractionBinding::NoOutput;
    if (noInput && noOutput)
        return tr("Choose an input and an output.");
    if (noInput)
        return tr("Choose an input.");
    if (noOutput)
        return tr("Choose an output.");
    if (problems & InteractionBinding::SameInputAndOutput)
        return tr("The input and the output are the same: choose another output.");
    const InteractionValueType source = summaryValueTypeOf(binding.getSource());
    const InteractionValueType sink = summaryValueTypeOf(binding.getSink());
    // Only a Tag source gets the tag wording; a source of any other type gets the one about
    // scenes.
    if (problems & InteractionBinding::AlwaysIgnored) {
        // Scenes and tags are numbered within their space or tag set: the
        // other end would never find the one it is given.
        if (source == InteractionValueType::Tag)
            return tr("Each tag set has its own tags, so %1 can never set %2. Choose an output of the same tag set "
                      "as the input.")
                .arg(m_editor.sourceName(), m_editor.sinkName());
        return tr("Each space has its own scenes, so %1 can never set %2. Choose an output in the same space as the "
                  "input.")
            .arg(m_editor.sourceName(), m_editor.sinkName());
    }
    if (problems & InteractionBinding::MissingProperties) {
        // At least one row means some transform kind can bridge the two types, so the ends may
        // stay and the transform card is the way on. With 0 rows only another input or output
        // helps.
        if (m_editor.transformLibraryModel()->rowCount() > 0)
            return tr("%1 cannot set %2 directly: choose how with the card above.")
                .arg(valueTypeText(source), valueTypeText(sink));
        return tr("Choose an output that takes %1, or an input that gives %2.")
            .arg(valueTypeText(source), valueTypeText(sink));
    }
    if (problems & InteractionBinding::InvalidProperties)
        return tr("The transform fits neither this input nor this output: choose another one.");
    // Reached when no flag tested above is set. As isValid() also requires both ends to name
    // objects of the project, a binding whose own check is clear fails here because one of them is
    // gone.
    return tr("The input or the output is no longer in the project: choose it again.");
}

void InteractionBindingSummaryPage::onActivated()
{
    updateSource();
    updateTransformArea();
    m_transform->setTransform(m_editor.binding().getTransform());
    updateSink();
    // The helper focuses the page's proxy once it is shown. The source card
    // after each choice left Finish four Tabs away.
    setFocusProxy(nextToDo());
}

// Walks the binding in the order it is filled in. For example, with both ends set, differing
// types, no transform and one fitting kind in the list, the transform card is returned; once that
// transform is set and the binding is valid, the Finish button is. A binding that is invalid for
// another reason, such as equal ends, falls through to the source card.
QWidget* InteractionBindingSummaryPage::nextToDo() const
{
    const InteractionBinding& binding = m_editor.binding();
    // An edit just opened has chosen nothing yet: it starts on the input.
    if (binding.getSource().isNull() || !m_editor.isModified())
        return m_source;
    if (binding.getSink().isNull())
        return m_sink;
    // isHidden() tells whether the card itself was hidden. isVisible() would also be false while
    // the page is not on screen yet, which can be the case when this is asked.
    const bool transformWanted = !binding.getTransform() && m_transform->isEnabled() && !m_transform->isHidden()
                                 && (binding.validate() & InteractionBinding::MissingProperties);
    if (transformWanted)
        return m_transform;
    // ofPage() is tested for null before use; without a helper around the page the focus falls
    // back to the source card.
    if (m_editor.isValid() && HelperWidget::ofPage(*this))
        return HelperWidget::ofPage(*this)->finishButton();
    return m_source;
}

// The arrows are pixmaps drawn for one size, palette and pixel ratio, so they do not follow a new
// style by themselves and are drawn again here.
void InteractionBindingSummaryPage::styleChanged()
{
    const int size = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    const QPixmap arrow =
        Icons::arrowPixmap(ArrowDirection::Down, QPalette::Active, size, palette(), devicePixelRatioF());
    m_firstArrow->setPixmap(arrow);
    m_secondArrow->setPixmap(arrow);
    if (const auto* vesko = qobject_cast<const VeskoStyle*>(style())) {
        QPalette palette = m_message->palette();
        // Both text roles get the colour, so it holds whichever of the two the label paints with.
        // Under a style other than VeskoStyle the palette is left alone.
        palette.setColor(QPalette::All, QPalette::Text, vesko->colour(VeskoStyle::ErrorText));
        palette.setColor(QPalette::All, QPalette::WindowText, vesko->colour(VeskoStyle::ErrorText));
        m_message->setPalette(palette);
    }
}

// The object id tells the two modes apart: NoBinding (-1) means a new binding, any other value an
// existing one. The Finish text changes along with the heading so that the two agree.
void InteractionBindingSummaryPage::updateHeading()
{
    if (m_editor.objectId() == InteractionBindingEditor::NoBinding) {
        m_heading->setText(tr("Create an interaction"));
        setFinishButtonText(tr("Create interaction"));
    } else {
        m_heading->setText(tr("Edit interaction"));
        setFinishButtonText(tr("Commit changes"));
    }
}

// Two different tests are used: a null key shows the prompt, while the value type below the name
// needs a valid key. A key that is neither null nor valid would show its name alone.
void InteractionBindingSummaryPage::updateEndCard(CardButton& card, const InteractionPropertyKey& key,
                                                  const QString& unsetText, const QString& name)
{
    card.setText(key.isNull() ? unsetText : name);
    setCardDetail(card, valueTypeText(summaryValueTypeOf(key)), key.isValid());
}

void InteractionBindingSummaryPage::updateSource()
{
    updateEndCard(*m_source, m_editor.binding().getSource(), tr("Select an input..."), m_editor.sourceName());
    updateTransformEnabled();
    updateTransformArea();
}

void InteractionBindingSummaryPage::updateSink()
{
    updateEndCard(*m_sink, m_editor.binding().getSink(), tr("Select an output..."), m_editor.sinkName());
    updateTransformEnabled();
    updateTransformArea();
}

// Enabling is separate from showing, which updateTransformArea() decides. Both ends must be valid
// and at least one transform kind must fit them.
void InteractionBindingSummaryPage::updateTransformEnabled()
{
    const InteractionBinding& binding = m_editor.binding();
    m_transform->setEnabled(binding.getSource().isValid() && binding.getSink().isValid()
                            && m_editor.transformLibraryModel()->rowCount() > 0);
}

// Puts the space between the ends into one of four states. A set transform shows its name and
// summary. Without one, known types with 1 or more choices show the card as an offer; differing
// known types with 0 choices show the refusal message instead. In the remaining case, such as
// equal types with 0 choices or an Unknown type, card, message and second arrow are all hidden and
// one arrow joins the ends.
void InteractionBindingSummaryPage::updateTransformArea()
{
    const InteractionBinding& binding = m_editor.binding();
    if (const auto& transform = binding.getTransform()) {
        m_transform->setText(transform->getMetaData().getName());
        const QString summary = Interactions::transformText(transform);
        // An empty summary drops the subtitle flag, so the card keeps no blank line under the
        // name.
        setCardDetail(*m_transform, summary, !summary.isEmpty());
        m_transform->show();
        m_secondArrow->show();
        m_message->hide();
        return;
    }
    const int choices = m_editor.transformLibraryModel()->rowCount();
    const InteractionValueType source = summaryValueTypeOf(binding.getSource());
    const InteractionValueType sink = summaryValueTypeOf(binding.getSink());
    const bool known = source != InteractionValueType::Unknown && sink != InteractionValueType::Unknown;
    const bool offer = choices > 0 && known;
    // offer and refuse cannot both be true, since one needs choices above 0 and the other exactly
    // 0. Equal types are not refused, because they need no transform between them.
    const bool refuse = known && source != sink && choices == 0;
    if (offer)
        m_transform->setText(tr("Edit the properties for %1 to %2...").arg(valueTypeText(source), valueTypeText(sink)));
    // Clears the summary a dropped transform may have left on the card.
    setCardDetail(*m_transform, QString(), false);
    m_transform->setVisible(offer);
    if (refuse)
        m_message->setText(
            tr("It is not possible to connect %1 to %2").arg(valueTypeText(source), valueTypeText(sink)));
    m_message->setVisible(refuse);
    m_secondArrow->setVisible(offer || refuse);
}
