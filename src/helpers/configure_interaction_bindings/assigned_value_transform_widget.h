#pragma once

// The common part of the editors of transforms that give each scene or tag
// of the binding's source a value: the list of the source's objects with
// their values, Edit and Clear for the selected rows, and a dialog asking
// for the value, opened by Edit, a double click, Return or a typed digit
// (which goes on as the start of the value). Delete or Backspace clears the
// selected rows' values. Values go straight into the binding editor's
// working copy through the list's proxy.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

#include <cstdint>

class AssignedValueProxyModel;
class QAbstractItemDelegate;
class QAction;
class QListView;
class ValueInputDialog;
class VeskoSubtitleLabel;

class AssignedValueTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    ~AssignedValueTransformWidget() override;

    QAction* editAction() const { return m_editAction; }
    QAction* clearAction() const { return m_clearAction; }
    QListView* list() const { return m_list; }
    ValueInputDialog* dialog() const { return m_dialog; }
    VeskoSubtitleLabel* promptLabel() const { return m_promptLabel; }

    // The value every selected row has; invalid when one has none or two differ.
    QVariant commonValue() const;

protected:
    AssignedValueTransformWidget(QWidget* parent);
    // Once, from the subclass's constructor: the list's model, its delegate
    // and the dialog (a child of the overlay host).
    void setUp(AssignedValueProxyModel* model, QAbstractItemDelegate* delegate, ValueInputDialog* dialog);
    // After the subclass loaded a binding: no row is selected any more.
    void updateActions();

    virtual QString objectName(std::uint32_t id) const = 0;
    virtual QString oneObjectSubtitle(const QString& name) const = 0;
    virtual QString selectedObjectsSubtitle() const = 0;
    // The value a typed digit starts.
    virtual QVariant digitValue(int digit) const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadIcons();
    void openValueDialog(const QVariant& value, int selection);
    void applyToSelection(const QVariant& value);
    void onDialogFinished(const QVariant& result);
    bool handleListKey(int key);

    QAction* m_editAction = nullptr;
    QAction* m_clearAction = nullptr;
    AssignedValueProxyModel* m_model = nullptr;
    VeskoSubtitleLabel* m_promptLabel = nullptr;
    QListView* m_list = nullptr;
    ValueInputDialog* m_dialog = nullptr;
};
