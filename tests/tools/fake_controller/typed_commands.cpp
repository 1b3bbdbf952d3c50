#include "typed_commands.h"

#include "input_command.h"
#include "played_dali_command.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

using Context = TypedCommandContext;

void refuse(const Context& context, const QString& error)
{
    context.print(QStringLiteral("refused: %1").arg(error));
}

// A command that takes nothing refuses an argument, so that "drop now" is
// never read as "drop".
bool nothingMore(const Context& context, const QString& verb, const QString& rest)
{
    if (rest.isEmpty())
        return true;
    refuse(context, QStringLiteral("\"%1\" takes nothing after it").arg(verb));
    return false;
}

void drop(const Context& context, const QString&, const QString& rest)
{
    QString error;
    if (!nothingMore(context, QStringLiteral("drop"), rest))
        return;
    if (context.controller.dropSession(error))
        context.print(QStringLiteral("session dropped"));
    else
        refuse(context, error);
}

void cutOrRestore(const Context& context, bool cut, const QString& rest)
{
    if (!nothingMore(context, cut ? QStringLiteral("cut") : QStringLiteral("restore"), rest))
        return;
    if (cut == context.controller.isNetworkCut())
        refuse(context, cut ? QStringLiteral("the network is cut already") : QStringLiteral("the network is not cut"));
    else
        context.controller.cutNetwork(cut);
}

void unplugOrPlug(const Context& context, bool unplug, const QString& rest)
{
    if (!nothingMore(context, unplug ? QStringLiteral("unplug") : QStringLiteral("plug"), rest))
        return;
    QString error;
    if (unplug ? context.controller.unplug(error) : context.controller.plug(error))
        context.print(unplug ? QStringLiteral("unplugged") : QStringLiteral("plugged in"));
    else
        refuse(context, error);
}

void scene(const Context& context, const QString&, const QString& rest)
{
    bool ok = false;
    const uint number = rest.toUInt(&ok, 10);
    QString error;
    if (!ok)
        refuse(context, QStringLiteral("\"scene\" takes a scene number"));
    else if (!context.controller.recallScene(std::uint32_t(number), error))
        refuse(context, error);
}

void logOnSite(const Context& context, const QString&, const QString& rest)
{
    if (rest.isEmpty())
        refuse(context, QStringLiteral("\"log\" takes the text to log"));
    else
        context.controller.logOnSite(rest);
}

void password(const Context& context, const QString&, const QString& rest)
{
    if (rest.isEmpty()) {
        refuse(context, QStringLiteral("\"password\" takes the new password"));
        return;
    }
    context.controller.changePassword(rest);
    context.print(QStringLiteral("password changed"));
}

void override(const Context& context, const QString&, const QString& rest)
{
    QString error;
    if (!(rest.isEmpty() ? context.controller.makeOverride(error) : context.controller.recordOverride(rest, error)))
        refuse(context, error);
}

void dali(const Context& context, const QString& line, const QString&)
{
    QString error;
    const int ports = std::min(context.daliUnitPorts, PlayedController::DaliUnitPorts);
    const auto change = parsePlayedDaliCommand(line, ports, error);
    if (!change || !context.controller.changeDaliBus(*change, error))
        refuse(context, error);
}

void input(const Context& context, const QString& line, const QString&)
{
    QString error;
    const auto command = parseInputCommand(line, PlayedController::Inputs, error);
    if (command && context.controller.changeInput(command->input, command->digital, command->state, error))
        context.print(command->done);
    else
        refuse(context, error);
}

constexpr std::array<TypedCommandRow, 13> Table{{
    {"drop", "", "Drops the desktop's session once, unannounced (\"session dropped\").", drop},
    {"cut", "", "Cuts the network: the session and discovery go silent until restore.",
     [](const Context& c, const QString&, const QString& rest) { cutOrRestore(c, true, rest); }},
    {"restore", "", "Restores the network cut by cut.",
     [](const Context& c, const QString&, const QString& rest) { cutOrRestore(c, false, rest); }},
    {"unplug", "", "Pulls its network cable: the session ends as a closed connection (\"unplugged\").",
     [](const Context& c, const QString&, const QString& rest) { unplugOrPlug(c, true, rest); }},
    {"plug", "", "Plugs the cable back in (\"plugged in\").",
     [](const Context& c, const QString&, const QString& rest) { unplugOrPlug(c, false, rest); }},
    {"scene", "N", "Recalls the project's scene numbered N on site, as a wall station does.", scene},
    {"log", "TEXT", "Logs the text on site, as its own log line.", logOnSite},
    {"password", "PASSWORD", "Changes its account's password (\"password changed\").", password},
    {"override", "[FIXTURE:VALUES]", "Makes an override on site; with an argument, records that one (see main.cpp).",
     override},
    {"dali", "CHANGE", "Changes a DALI bus on site (see the DALI changes below).", dali},
    {"press", "N", "Digital input N (counted from 1) pressed (\"input N pressed\").", input},
    {"release", "N", "Digital input N released (\"input N released\").", input},
    {"level", "N PERCENT", "Analog input N set to PERCENT (0 to 100, decimals allowed).", input},
}};

QString verbs()
{
    QStringList names;
    for (const TypedCommandRow& row : Table)
        names << QString::fromLatin1(row.verb);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::span<const TypedCommandRow> typedCommandTable()
{
    return Table;
}

void runTypedLine(const TypedCommandContext& context, const QString& line)
{
    const QString trimmed = line.trimmed();
    const qsizetype end = trimmed.indexOf(QLatin1Char(' '));
    const QString verb = trimmed.left(end < 0 ? trimmed.size() : end);
    const QString rest = end < 0 ? QString() : trimmed.mid(end + 1).trimmed();
    for (const TypedCommandRow& row : Table) {
        if (verb.compare(QLatin1String(row.verb), Qt::CaseInsensitive) == 0) {
            row.run(context, trimmed, rest);
            return;
        }
    }
    refuse(context, QStringLiteral("\"%1\" is no command: type one of %2").arg(verb, verbs()));
}

QString typedCommandHelp()
{
    QString help = QStringLiteral("Lines typed on its standard input (the first word in any case):\n");
    for (const TypedCommandRow& row : Table) {
        const QString call = QString::fromLatin1(row.verb)
                             + (*row.argument ? QLatin1Char(' ') + QString::fromLatin1(row.argument) : QString());
        help += QStringLiteral("  %1  %2\n").arg(call, -26).arg(QString::fromUtf8(row.plays));
    }
    return help;
}
