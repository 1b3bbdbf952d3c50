/*
 * Turns one typed line into an input command, checking the verb, the word count, the input number
 * and then the level, and stopping at the first that fails. The error text is written only on
 * refusal, so it means nothing when a command is returned.
 */
#include "input_command.h"

#include <QStringList>

#include <cmath>

namespace {

constexpr double FullLevel = 255.0;

QString usage()
{
    return QStringLiteral("type \"press N\", \"release N\" or \"level N PERCENT\"");
}

} // namespace

std::optional<InputCommand> parseInputCommand(const QString& line, int inputs, QString& error)
{
    // Runs of spaces and tabs become one space, so a blank line yields no words and gets the usage
    // text.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        error = usage();
        return std::nullopt;
    }
    const QString verb = words[0].toLower();
    const bool digital = verb == QLatin1String("press") || verb == QLatin1String("release");
    if (!digital && verb != QLatin1String("level")) {
        error = QStringLiteral("\"%1\" is no input command: %2").arg(words[0], usage());
        return std::nullopt;
    }
    if (words.size() != (digital ? 2 : 3)) {
        error = digital ? QStringLiteral("\"%1\" takes an input number").arg(verb)
                        : QStringLiteral("\"level\" takes an input number and a percentage");
        return std::nullopt;
    }
    bool ok = false;
    const int number = words[1].toInt(&ok, 10);
    if (!ok || number < 1 || number > inputs) {
        error = QStringLiteral("\"%1\" is no input: this controller has inputs 1 to %2").arg(words[1]).arg(inputs);
        return std::nullopt;
    }
    InputCommand command;
    command.input = number - 1;
    command.digital = digital;
    if (digital) {
        command.state = verb == QLatin1String("press") ? 1 : 0;
        command.done = QStringLiteral("input %1 %2").arg(number).arg(command.state ? QStringLiteral("pressed")
                                                                                   : QStringLiteral("released"));
        return command;
    }
    QString percentText = words[2];
    // One percent sign may be attached, as in 40%; "40 %" is a fourth word and was refused above.
    if (percentText.endsWith(QLatin1Char('%')))
        percentText.chop(1);
    const double percent = percentText.toDouble(&ok);
    if (!ok || !std::isfinite(percent) || percent < 0 || percent > 100) {
        error = QStringLiteral("\"%1\" is no level: a level is 0 to 100 percent").arg(words[2]);
        return std::nullopt;
    }
    // Rounds to the nearest step: 40 percent gives 102, and 50 percent gives 127.5, which becomes
    // 128.
    command.state = std::uint8_t(std::lround(percent * FullLevel / 100.0));
    command.done = QStringLiteral("input %1 level %2%").arg(number).arg(percentText);
    return command;
}
