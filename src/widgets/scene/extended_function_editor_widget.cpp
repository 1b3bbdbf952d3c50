/*
 * Keeps a strip of function cards matched to the editor's set of editable functions. Each
 * editableFunctionsChanged runs rebuild(), which collects the ids, sorts them with
 * orderedFunctions() and points the cards at them by position, adding or deleting cards at the
 * end. The toggle action only shows or hides the strip and changes its own text; the cards are
 * kept up to date while the strip is closed.
 */
#include "widgets/scene/extended_function_editor_widget.h"

#include "archive/typed_access.h"
#include "editors/extended_function_editor.h"
#include "model/programming/function.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "widgets/scene/function_editor_widget.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>

#include <algorithm>
#include <bit>
#include <utility>

ExtendedFunctionEditorWidget::ExtendedFunctionEditorWidget(ExtendedFunctionEditor* editor, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_editor(editor)
    , m_showMore(new QAction(this))
    , m_toggle(new PellinToolButton(this))
    , m_strip(new QWidget)
    , m_stripLayout(new QHBoxLayout(m_strip))
{
    setObjectName(QStringLiteral("extendedFunctions"));
    m_showMore->setObjectName(QStringLiteral("showMoreAction"));
    m_showMore->setCheckable(true);
    m_showMore->setVisible(false);
    const int iconSize = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    m_toggle->setIconSize(QSize(iconSize, iconSize));
    m_toggle->setDefaultAction(m_showMore);
    m_toggle->setVisible(false);
    m_strip->setObjectName(QStringLiteral("extendedFunctionStrip"));
    // Hidden explicitly to match the unchecked action, so the strip stays closed when its parent
    // is shown.
    m_strip->hide();
    m_stripLayout->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toggle, 0, Qt::AlignTop);
    layout->addWidget(m_strip, 0);

    // No cards are made here; the strip stays empty until the editor first emits this signal.
    if (m_editor)
        connect(m_editor, &ExtendedFunctionEditor::editableFunctionsChanged, this,
                &ExtendedFunctionEditorWidget::rebuild);
    connect(m_showMore, &QAction::toggled, this, &ExtendedFunctionEditorWidget::onToggled);
    loadIcon();
}

ExtendedFunctionEditorWidget::~ExtendedFunctionEditorWidget() = default;

// Sorts pairs of lowest flag bit and id. With id 7 (flags 6), id 3 (flags 8) and id 9 (flags 0)
// the keys are 1, 3 and -1, so the order is 9, 7, 3.
std::vector<std::uint32_t> ExtendedFunctionEditorWidget::orderedFunctions(const std::vector<std::uint32_t>& functionIds)
{
    std::vector<std::pair<int, std::uint32_t>> keyed;
    keyed.reserve(functionIds.size());
    for (const std::uint32_t id : functionIds) {
        const auto function = Archive::findObject<Function>(Archive::ObjectId(id));
        const auto flags = std::uint32_t(function ? function->getKind() : 0);
        // countr_zero of 0 is 32, which would put functions without flags last; -1 puts them
        // first. An id whose function is not found counts as having no flags.
        keyed.emplace_back(flags == 0 ? -1 : std::countr_zero(flags), id);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint32_t> ordered;
    ordered.reserve(keyed.size());
    for (const auto& entry : keyed)
        ordered.push_back(entry.second);
    return ordered;
}

// Card k in m_cards is also the k-th card in the layout, so cards are added and removed only at
// the end. Going from three functions to two re-points the first two cards and deletes the third.
// With no editor or an empty set every card goes and the button is hidden.
void ExtendedFunctionEditorWidget::rebuild()
{
    std::vector<std::uint32_t> ids;
    if (m_editor) {
        const Pellin::Bitvector& set = m_editor->editableFunctions();
        for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
            ids.push_back(std::uint32_t(id));
    }
    const std::vector<std::uint32_t> ordered = orderedFunctions(ids);
    m_cards.reserve(ordered.size());
    m_showMore->setVisible(!ordered.empty());
    std::size_t position = 0;
    for (const std::uint32_t id : ordered) {
        if (position == m_cards.size()) {
            auto* card = new FunctionEditorWidget(m_editor);
            m_cards.push_back(card);
            // The card is created without a parent; adding it to the strip's layout makes the
            // strip its parent and owner.
            m_stripLayout->addWidget(card, 0);
        }
        // Called even when the card already shows this id, so that its name and ranges are read
        // afresh.
        m_cards[position]->setFunction(int(id));
        ++position;
    }
    // Deleting a widget also takes it out of the layout. The resize that follows drops the
    // dangling pointers before anything else can read them.
    for (std::size_t surplus = position; surplus < m_cards.size(); ++surplus)
        delete m_cards[surplus];
    m_cards.resize(position);
}

void ExtendedFunctionEditorWidget::onToggled(bool on)
{
    m_strip->setVisible(on);
    // The text depends on the checked state, so it is set again on every toggle, not only when the
    // language changes.
    retranslate();
}

void ExtendedFunctionEditorWidget::retranslate()
{
    if (m_showMore->isChecked())
        setActionText(m_showMore, tr("Show less"), tr("Hide extended controls for the selected fixtures"));
    else
        setActionText(m_showMore, tr("Show more"), tr("Show extended controls for the selected fixtures"));
}

void ExtendedFunctionEditorWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcon();
    QWidget::changeEvent(event);
}

void ExtendedFunctionEditorWidget::loadIcon()
{
    m_showMore->setIcon(
        Icons::loadIcon(QStringLiteral("show_more"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
}
