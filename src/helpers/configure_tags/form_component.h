#pragma once

// One editable property of one tag set or tag. A component owns no window:
// it places a label, an editor and an error label into its owner's layout,
// shows a value whenever the owner loads an object (with the control's
// signals blocked, so loading never makes a command), and turns each edit
// the user finishes into one undo command for the object it points at. It
// never writes to the project itself and never reloads after an edit: the
// owner reloads when the project reports the change.

#include "appengine/services/undo_framework.h"
#include "commands/command_services.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QWidget;
class UndoFramework;

class FormComponent : public QObject
{
    Q_OBJECT

public:
    FormComponent();
    ~FormComponent() override;

    // The tag set (array 46) or tag (array 47) edited; -1 for none.
    int objectId = -1;
    // Not owned; without it every edit is dropped.
    UndoFramework* undoFramework = nullptr;
    // For the commands that need more than the archive.
    std::optional<CommandServices> commandServices;

    virtual QVariant value() const { return {}; }
    virtual void retranslate() {}

    // Label right-aligned in column 0, editor in 1, error label in 2, on a new row.
    void addToGrid(QGridLayout* layout);
    // Label then editor; the error label is not placed.
    void addToRow(QBoxLayout* layout);
    // A header (label and error label) above the editor.
    void addToColumn(QBoxLayout* layout);

    void setValue(const QVariant& value);
    void setVisible(bool visible);
    void setErrorVisible(bool visible);
    void setErrorText(const QString& text);

    QWidget* editor() const { return m_editor; }
    QLabel* label() const { return m_label; }
    QLabel* errorLabel() const { return m_errorLabel; }

signals:
    void valueChanged();

protected:
    virtual QWidget* createEditor() = 0;
    virtual void showValue(const QVariant&) {}

    // Hands the command to the undo framework; false when it was dropped or refused.
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        if (!undoFramework || !command)
            return false;
        // An invalid command stays here and is destroyed with it.
        return undoFramework->push(command);
    }
    // A plain widget laying out the control and a stretch, the control its focus proxy.
    static QWidget* wrap(QWidget* control, int stretch, bool focusProxy = true);

private:
    void build();

    QWidget* m_editor = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_errorLabel = nullptr;
};
