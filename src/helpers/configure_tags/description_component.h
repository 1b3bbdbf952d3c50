#pragma once

// The description of a custom tag set, plain text of one to five lines. It
// commits when the field loses the keyboard focus; a run of such edits of
// one set is one undo step, and leaving the text as it was makes nothing.

#include "helpers/configure_tags/form_component.h"

class ShrinkWrappedTextEdit;

class DescriptionComponent : public FormComponent
{
    Q_OBJECT

public:
    QVariant value() const override;
    void retranslate() override;
    ShrinkWrappedTextEdit* textEdit() const { return m_edit; }

protected:
    QWidget* createEditor() override;
    void showValue(const QVariant& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commit();

    ShrinkWrappedTextEdit* m_edit = nullptr;
};
