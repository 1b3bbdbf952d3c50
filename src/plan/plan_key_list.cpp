/*
 * Builds the table of the plan's keys for display: `keys` turns key combinations into the
 * platform's own notation, `tr` translates the descriptions, and `rows` pairs the two. Nothing is
 * cached, so each call uses the translation installed at that moment.
 */
#include "plan/plan_key_list.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QStringList>

#include <initializer_list>

namespace {

QString keys(std::initializer_list<QKeyCombination> combinations)
{
    QStringList names;
    for (const QKeyCombination combination : combinations)
        names.append(QKeySequence(combination).toString(QKeySequence::NativeText));
    return names.join(QStringLiteral(", "));
}

// Does the work of QObject::tr for this file, which has no QObject. The context name must match
// the one in the translation files; without a match Qt returns the source text.
QString tr(const char* text)
{
    return QCoreApplication::translate("PlanKeyList", text);
}

} // namespace

QList<QPair<QString, QString>> PlanKeyList::rows()
{
    const QString arrows = keys({Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down});
    const QString fineArrows =
        keys({Qt::SHIFT | Qt::Key_Left, Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Up, Qt::SHIFT | Qt::Key_Down});
    return {
        {tr("Plan: move the cursor, the selection or the array"), arrows},
        {tr("Plan: move finely, also on the grid"), fineArrows},
        {tr("Plan: place, set a corner or set the array at the cursor"), keys({Qt::Key_Return, Qt::Key_Enter})},
        {tr("Plan: start a fixture array at the cursor"), keys({Qt::CTRL | Qt::Key_Return})},
        {tr("Plan: take back the last corner of a space"), keys({Qt::Key_Backspace})},
        {tr("Plan: end the mode"), keys({Qt::Key_Escape})},
        {tr("Plan: leave for the next pane, the mode kept"), keys({Qt::Key_Tab, Qt::SHIFT | Qt::Key_Tab})},
    };
}
