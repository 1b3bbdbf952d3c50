#pragma once

// A user's long text (an author, a note, a name) never needs a wider field or
// panel to be read. A line edit whose text does not fit shows the whole text
// in its tool tip, after the tool tip the field already has; a label showing
// a user's text is cut short with an ellipsis where a word is wider than the
// label or the text is longer than a tool tip shows, and its tool tip is the
// whole text. A tool tip never grows with the text: it shows at most
// longestShown characters, in lines of at most lineLength, and says how long
// the whole text is when it is cut. The application puts the rule on every
// line edit (InputRulesInstaller); a panel puts it on its labels (elide()).
// A password is never shown.

#include <QObject>
#include <QString>

class QEvent;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QWidget;

class WholeTextToolTip : public QObject
{
    Q_OBJECT

public:
    // The most characters of a text a tool tip shows, and in lines of how
    // many.
    static constexpr int longestShown = 400;
    static constexpr int lineLength = 80;

    // Puts the rule on a line edit, which owns it; once only.
    static void install(QLineEdit& field);
    // The label shows `text`, cut short with an ellipsis to the room it has
    // (again as it is resized), the whole text in its tool tip when it was
    // cut. The label wraps its words and does not ask for the text's width.
    static void elide(QLabel& label, const QString& text);
    // The text as a tool tip shows it: rich text, the text escaped, bounded
    // as above; `before`, the field's own tool tip, first.
    static QString toolTipFor(const QString& text, const QString& before = QString());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WholeTextToolTip(QWidget& widget);

    static WholeTextToolTip* of(QWidget& widget);
    // The whole text when the line edit shows less of it; empty when it
    // shows it all.
    QString hiddenText() const;
    void showToolTip(const QHelpEvent& help);
    // The label's text cut to the label's width.
    void refreshLabel();

    QWidget& m_widget;
    // The whole text of a label.
    QString m_text;
    bool m_isLabel = false;
};
