#pragma once

// The name of a tag set or tag in a line edit. A finished edit (Return or
// leaving the field) commits; a name equal to the stored one makes nothing,
// and an empty name is a valid one (the owner then shows the default name as
// the placeholder).

#include "helpers/configure_tags/form_component.h"

class QLineEdit;

class NameComponent : public FormComponent
{
    Q_OBJECT

public:
    QVariant value() const override;
    void retranslate() override;

    void setPlaceholderText(const QString& text);
    void selectAll();
    QLineEdit* lineEdit() const { return m_edit; }
    // Text typed that is not yet committed (Escape leaves the field without
    // finishing it), so that leaving the page can ask before dropping it.
    bool hasTypingNotCommitted() const;
    // The typing finished as Return would, or taken back to the shown name
    // (so that the field losing the focus as the page goes commits nothing).
    void commitTyping();
    void dropTyping();

protected:
    QWidget* createEditor() override;
    void showValue(const QVariant& value) override;
    virtual void commit() = 0;

private:
    QLineEdit* m_edit = nullptr;
    QString m_shown;
};
