#pragma once

// The program's rule for a typed field that cannot take every text: what the
// user types stays in the field; a text the check refuses is written in the
// style's negative colour with the check's reason as the field's tool tip;
// only accepted text is passed on. So nothing is stored until it is valid,
// and no typed character vanishes or turns the text into another value (a
// validator that blocks keys drops a blank from "my broker host" unseen).

#include <QObject>
#include <QPalette>
#include <QString>

#include <functional>

class QLineEdit;

class InputRefusal : public QObject
{
    Q_OBJECT

public:
    // The reason a text is refused, or an empty string when it is taken.
    using Check = std::function<QString(const QString& text)>;

    // Attaches the rule to the field, which owns it; the field's own
    // validator goes, as the check takes its place.
    static InputRefusal* attach(QLineEdit& field, Check check);

    bool isRefused() const { return !m_reason.isEmpty(); }
    const QString& reason() const { return m_reason; }

signals:
    // The text the owner is to hold: the field's text whenever it changes to
    // one the check takes; when it changes to one refused, the text held
    // when the typing began, so that a text taken on the way ("my" of "my
    // broker") is not kept.
    void accepted(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputRefusal(QLineEdit& field, Check check);

    void onTextChanged(const QString& text);

    QLineEdit& m_field;
    Check m_check;
    QString m_reason;
    QPalette m_palette;
    QString m_toolTip;
    // The text the owner was last given, and the one it held as the typing
    // began (the focus came to the field).
    QString m_held;
    QString m_heldBeforeTyping;
};
