#pragma once

// The state tool bar under the plan: the tool actions (finish, commit, cancel)
// of the innermost mode on the machine's state stack, then its title and a
// tip of up to three lines elided to the strip's width (the keys' tip while the
// user works by keys), kept current as modes are entered
// and left and as the shown mode's texts change. With no mode on the stack
// the tool bar is empty and the labels are hidden, but for a notice of the
// last step or, while the keys work the plan, the keys that work it. The title is drawn in the theme's button colour.

#include "pellin_widgets/elided_label.h"
#include "style/top_level_tile_widget.h"

#include <QMetaObject>

class QEvent;
class QLabel;
class QToolBar;
class VeskoStateStack;

class StateToolBar : public TopLevelTileWidget
{
    Q_OBJECT

public:
    StateToolBar(VeskoStateStack& stack, QWidget* parent = nullptr);
    ~StateToolBar() override;

    static constexpr int TipLines = 3;

    QToolBar* toolBar() const { return m_toolBar; }
    QLabel* titleLabel() const { return m_title; }
    ElidedLabel* tipLabel() const { return m_tip; }
    // How often the strip was rebuilt for a change of the stack.
    int rebuildCount() const { return m_rebuilds; }

    // A word on what the last step did that the plan does not show by
    // itself (fixtures Delete only took off the plan, a fixture dropped at a
    // further place): said in the tip's place while no mode is on the stack,
    // until another notice or clearNotice (the next undo step).
    void setNotice(const QString& text);
    void clearNotice() { setNotice(QString()); }
    const QString& notice() const { return m_notice; }
    // The keys that work the plan while no mode is on the stack: said in
    // the tip's place while the user works by keys and no notice stands.
    void setIdleKeyTip(const QString& text);
    void setIdleWorkedByKeys(bool byKeys);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void showTip();
    void showIdleText();
    void applyTitleColours();
    void nameForReader();

    VeskoStateStack& m_stack;
    QToolBar* m_toolBar;
    QLabel* m_title;
    ElidedLabel* m_tip;
    QMetaObject::Connection m_titleConnection;
    QMetaObject::Connection m_tipConnection;
    QMetaObject::Connection m_keyTipConnection;
    int m_rebuilds = 0;
    QString m_notice;
    QString m_idleKeyTip;
    bool m_idleByKeys = false;
};
