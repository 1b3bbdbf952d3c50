/*
 * Shows a column of palette editors, one for each row of the model and in the same order, so that
 * a layout index is also a row number. Rows already present are added by the constructor through
 * the same slot that serves later insertions. A saved colour goes into the first palette, and that
 * palette's own signal refreshes its editor.
 */
#include "pellin_widgets/colour/colour_palette_library_widget.h"

#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/colour/colour_palette_editor_widget.h"
#include "pellin_widgets/colour/colour_palette_model.h"

#include <QVBoxLayout>

ColourPaletteLibraryWidget::ColourPaletteLibraryWidget(ColourPaletteModel& model, QWidget* parent)
    : SemiScrollArea(Qt::Vertical, parent)
    , m_model(model)
{
    auto* content = new QWidget;
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setWidget(content);
    setWidgetResizable(true);

    if (m_model.rowCount() > 0)
        rowsInserted({}, 0, m_model.rowCount() - 1);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &ColourPaletteLibraryWidget::rowsInserted);
    connect(&m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &ColourPaletteLibraryWidget::rowsAboutToBeRemoved);
}

int ColourPaletteLibraryWidget::editorCount() const { return m_layout->count(); }

ColourPaletteEditorWidget* ColourPaletteLibraryWidget::editorAt(int index) const
{
    // An index outside the layout has no item and gives null.
    QLayoutItem* item = m_layout->itemAt(index);
    return item ? qobject_cast<ColourPaletteEditorWidget*>(item->widget()) : nullptr;
}

void ColourPaletteLibraryWidget::saveColour(const RGBData& colour)
{
    if (m_model.rowCount() == 0)
        return;
    if (ColourPalette* palette = ColourPaletteModel::paletteAt(m_model.index(0, 0)))
        palette->addColour(colour);
}

void ColourPaletteLibraryWidget::rowsInserted(const QModelIndex&, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        auto* editor = new ColourPaletteEditorWidget;
        editor->setPalette(ColourPaletteModel::paletteAt(m_model.index(row, 0)));
        connect(editor, &ColourPaletteEditorWidget::colourSelected, this, &ColourPaletteLibraryWidget::colourSelected);
        // Inserting at the row number, not at the end, keeps the layout in model order.
        m_layout->insertWidget(row, editor);
    }
}

void ColourPaletteLibraryWidget::rowsAboutToBeRemoved(const QModelIndex&, int start, int end)
{
    for (int i = start; i <= end; ++i) {
        // Taking an item moves the later ones up, so the index stays at start: removing rows 1 to
        // 2 takes index 1 twice.
        QLayoutItem* item = m_layout->takeAt(start);
        if (!item)
            break;
        // The item taken out now belongs to this code and does not delete its widget, so both are
        // deleted.
        delete item->widget();
        delete item;
    }
}

void ColourPaletteLibraryWidget::setPaletteEditEnabled(bool enabled)
{
    for (int i = 0; i < m_layout->count(); ++i)
        if (ColourPaletteEditorWidget* editor = editorAt(i))
            editor->setEditEnabled(enabled);
}
