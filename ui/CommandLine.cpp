#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

TCommandLine ReadCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kelmora Simulator zeigt das elektrostatische Feld von Punktladungen."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Zeigt diese Hilfe."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Zeigt die Version."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("DATEI"),
                                 QStringLiteral("Die Szene (.kelmora), die beim Start geöffnet wird."),
                                 QStringLiteral("[DATEI]"));

    TCommandLine line;
    if (!parser.parse(arguments)) {
        line.action = TCommandLine::TAction::Error;
        line.text = parser.errorText();
        return line;
    }
    if (parser.isSet(help)) {
        line.action = TCommandLine::TAction::Help;
        line.text = parser.helpText();
        return line;
    }
    if (parser.isSet(version)) {
        line.action = TCommandLine::TAction::Version;
        line.text = QStringLiteral("Kelmora Simulator %1").arg(QCoreApplication::applicationVersion());
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        line.action = TCommandLine::TAction::Error;
        line.text = QStringLiteral("Nur eine Datei kann geöffnet werden: %1").arg(files.join(QLatin1Char(' ')));
        return line;
    }
    if (!files.isEmpty())
        line.file = files.front();
    return line;
}
