#pragma once

// The last element of the static-scene card row: a "Show more" button and,
// beside it, a strip (hidden until the user opens it) with one function card
// per further function of the selection, ordered by the function's category
// and then its id. It follows the extended-function editor's set of
// editable functions, reusing the cards it has in strip order.

#include "pellin_widgets/translatable_widget.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class ExtendedFunctionEditor;
class FunctionEditorWidget;
class PellinToolButton;
class QAction;
class QHBoxLayout;

class ExtendedFunctionEditorWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The editor is not owned and outlives the widget.
    explicit ExtendedFunctionEditorWidget(ExtendedFunctionEditor* editor, QWidget* parent = nullptr);
    ~ExtendedFunctionEditorWidget() override;

    // The function ids of an editable set in strip order: by the lowest set
    // bit of each function's category flags (none first), then by id.
    static std::vector<std::uint32_t> orderedFunctions(const std::vector<std::uint32_t>& functionIds);

    QAction* showMoreAction() const { return m_showMore; }
    PellinToolButton* toggleButton() const { return m_toggle; }
    QWidget* strip() const { return m_strip; }
    const std::vector<FunctionEditorWidget*>& cards() const { return m_cards; }

    void retranslate() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void onToggled(bool on);
    void loadIcon();

    QPointer<ExtendedFunctionEditor> m_editor;
    QAction* m_showMore;
    PellinToolButton* m_toggle;
    QWidget* m_strip;
    QHBoxLayout* m_stripLayout;
    std::vector<FunctionEditorWidget*> m_cards;
};
