#pragma once

// A password field with a show/hide action at its end. Return or Enter in
// the field is reported once and kept from the field; leaving the field hides
// a shown password again.

#include "pellin_widgets/input/proxy_widget.h"
#include "pellin_widgets/translatable_widget.h"

#include <QLineEdit>

class QAction;

class PasswordWidget : public TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit PasswordWidget(QWidget* parent = nullptr);
    ~PasswordWidget() override;

    QLineEdit* lineEdit() const { return widget(); }
    QAction* showAction() const { return m_showAction; }
    QString text() const { return widget()->text(); }
    void setText(const QString& text) { widget()->setText(text); }
    void retranslate() override;

signals:
    void returnPressed();
    void editingFinished();
    void textChanged(const QString& text);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshAction();

    QAction* m_showAction;
};
