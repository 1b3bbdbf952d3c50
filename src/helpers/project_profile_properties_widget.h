#pragma once

// The project profile's editors: the name and author fields and the notes.
// A field's finished edit (the name or author field's editingFinished, the
// notes field losing the focus) sets its property; values from the model are
// shown with the fields' signals blocked.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

class QLabel;
class QLineEdit;
class QTextEdit;

class ProjectProfilePropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectProfilePropertiesWidget)

public:
    explicit ProjectProfilePropertiesWidget(AbstractPropertyModel* model, QWidget* parent = nullptr);

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned, AbstractPropertyModel::Flags) override {}
    void retranslate() override;

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* authorField() const { return m_author; }
    QTextEdit* notesField() const { return m_notes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_nameCaption = nullptr;
    QLabel* m_authorCaption = nullptr;
    QLabel* m_notesCaption = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_author = nullptr;
    QTextEdit* m_notes = nullptr;
};
