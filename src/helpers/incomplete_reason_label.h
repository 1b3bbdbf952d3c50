#pragma once

// What a helper's disabled Next or Finish waits for, said beside the buttons
// in the room they leave: the label never asks for a width of its own (a
// reason that did widened the whole helper while it showed) and wraps its
// words in the width it is given. A reason of more lines than the row's
// height holds shows the lines that fit, the last one ending at a word with
// an ellipsis; text() and the tool tip keep it whole.

#include <QLabel>
#include <QString>

class IncompleteReasonLabel : public QLabel
{
    Q_OBJECT

public:
    explicit IncompleteReasonLabel(QWidget* parent = nullptr);

    // The reason as painted: its lines joined by line feeds.
    QString fittedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
