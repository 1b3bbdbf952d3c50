#pragma once

// The scene mapping grid: one row per scene of the editor, a card with the
// scene's name in its space's colours and a field with the message sent when
// the scene is recalled. The rows are made by rebuild, each time the page is
// shown. A message that is not valid UTF-8 is shown escaped (\xNN, and \\ for
// a backslash) and written back only when the user changes the field; Return
// in a field ends the edit without reaching the dialog's default button.

#include "pellin_widgets/translatable_widget.h"

#include <QByteArray>
#include <QString>

#include <vector>

class EthernetOutputIntegrationSceneMappingEditor;
class QGridLayout;
class QLineEdit;
class SpaceChildLabel;

class EthernetOutputIntegrationSceneMappingWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EthernetOutputIntegrationSceneMappingWidget)

public:
    explicit EthernetOutputIntegrationSceneMappingWidget(EthernetOutputIntegrationSceneMappingEditor* editor,
                                                         QWidget* parent = nullptr);

    void rebuild();
    void clear();
    void showMessage(std::size_t index, const QByteArray& message);
    void retranslate() override;
    void updateSceneNames();

    QGridLayout* grid() const { return m_grid; }
    const std::vector<QLineEdit*>& lineEdits() const { return m_lineEdits; }

    // The text a message is shown as, and the bytes a shown text stands for.
    static QString displayText(const QByteArray& message, bool* escaped = nullptr);
    static QByteArray storedBytes(const QString& text, bool escaped);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finishEdit(std::size_t row);

    EthernetOutputIntegrationSceneMappingEditor* m_editor;
    QGridLayout* m_grid = nullptr;
    std::vector<QLineEdit*> m_lineEdits;
    // The rows' cards, so that names are set without searching the grid.
    std::vector<SpaceChildLabel*> m_labels;
    // Whether each row's field shows escaped bytes.
    std::vector<bool> m_escaped;
};
