#pragma once

// A password field with a button that shows or hides what was typed. The
// text is never shown unless the user asks; it is kept only in the field.

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

class PasswordWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PasswordWidget(QWidget* parent = nullptr);

    QString password() const;
    void setPassword(const QString& password);
    void clear();
    bool isShown() const;
    void setShown(bool shown);

    QLineEdit* field() const { return m_field; }
    QToolButton* showButton() const { return m_show; }

signals:
    void passwordChanged(const QString& password);
    void returnPressed();

private:
    void updateShowButton();

    QLineEdit* m_field;
    QToolButton* m_show;
};
