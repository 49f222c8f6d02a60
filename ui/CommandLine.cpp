/*
 * Turns the argument list into a TCommandLine and hands problems back as an Error line instead of
 * printing or exiting. TOptions sets up the parser; ReadCommandLine checks the language, then
 * help, version and the scene file, and passes the partly filled line to ReadExport for --export
 * and --size. The first check that returns decides the result, so their order is their precedence.
 * OpensNoWindow parses separately and looks only at which options are set.
 */
#include "ui/CommandLine.h"

#include "plot/PictureExport.h"
#include "ui/Language.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The parser with the program's options; one for reading and one for the look before start.
struct TOptions {
    QCommandLineParser parser;
    const QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Zeigt diese Hilfe.")};
    const QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("CommandLine", "Zeigt die Version.")};
    const QCommandLineOption exportTo{
        QStringLiteral("export"),
        QCoreApplication::translate("CommandLine",
                                    "Schreibt das Bild der Szene in die Datei BILD, ohne ein Fenster zu öffnen: "
                                    "PNG, SVG oder PDF nach der Endung (.png, .svg, .pdf)."),
        QCoreApplication::translate("CommandLine", "BILD")};
    const QCommandLineOption size{
        QStringLiteral("size"),
        QCoreApplication::translate("CommandLine",
                                    "Die Größe des PNG-Bildes in Pixeln, etwa 800x600; ohne sie hat es die Größe "
                                    "des Bildes im Fenster, 635x440."),
        QCoreApplication::translate("CommandLine", "BxH")};
    // The parser gets no default value here, so an absent --lang is told by isSet, not by a value
    // of "de".
    const QCommandLineOption language{
        QStringLiteral("lang"),
        QCoreApplication::translate("CommandLine",
                                    "Die Sprache der Texte für diesen Lauf: de (Deutsch, die Vorgabe) oder en (Englisch)."),
        QCoreApplication::translate("CommandLine", "SPRACHE")};

    // The option members are initialised before this body runs. The parser stores copies, and the
    // members stay as the keys for isSet and value.
    TOptions()
    {
        parser.setApplicationDescription(
            QCoreApplication::translate("CommandLine", "Kelmora Simulator zeigt das elektrostatische Feld von Punktladungen."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(exportTo);
        parser.addOption(size);
        parser.addOption(language);
        parser.addPositionalArgument(
            QCoreApplication::translate("CommandLine", "DATEI"),
            QCoreApplication::translate("CommandLine", "Die Szene (.kelmora), die beim Start geöffnet oder deren Bild exportiert wird."),
            QCoreApplication::translate("CommandLine", "[DATEI]"));
    }
};

// The parser's complaint in German: an unknown option, or an option without its value.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments)
{
    // Unknown options come first. A missing value shows only at the end of the arguments, because
    // an option takes whatever follows as its value: in "--export --size", "--size" is the
    // picture's name.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.front();
        const QString dashes = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        return QCoreApplication::translate("CommandLine", "Unbekannte Option: %1%2").arg(dashes, name);
    }
    for (const QString& option : {QStringLiteral("--export"), QStringLiteral("--size"), QStringLiteral("--lang")})
        if (!arguments.isEmpty() && arguments.back() == option)
            return QCoreApplication::translate("CommandLine", "Nach %1 fehlt der Wert.").arg(option);
    // What remains is the parser's own text, for example for a value given to a plain switch, as
    // in "--help=1".
    return parser.errorText();
}

// Starts from a fresh line, so a file or export name read before the error is not passed on.
TCommandLine Failure(const QString& text)
{
    TCommandLine line;
    line.action = TCommandLine::TAction::Error;
    line.text = text;
    return line;
}

// "800x600" as a size of 1 to MaxExportSide pixels a side; an invalid size otherwise.
QSize ReadSize(const QString& text)
{
    // Nine digits at most keep toInt from overflowing: 999999999 still fits an int, and longer
    // numbers do not match at all.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,9})[xX×]([0-9]{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    const auto fits = [](int side) { return side >= 1 && side <= MaxExportSide; };
    // Zero must be refused here, since QSize(0, 600) counts as valid for isValid(). "0x600"
    // therefore gives QSize(), which the caller reports as an error.
    return fits(width) && fits(height) ? QSize(width, height) : QSize();
}

bool IsPng(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
}

// The export's file and size, or the error that they are.
TCommandLine ReadExport(const TOptions& options, TCommandLine line)
{
    // values() collects every --export, so a repeated one is reported rather than silently
    // dropped.
    const QStringList files = options.parser.values(options.exportTo);
    if (files.size() > 1)
        return Failure(QCoreApplication::translate("CommandLine", "Nur ein Bild kann exportiert werden: %1").arg(files.join(QLatin1Char(' '))));
    if (!files.isEmpty()) {
        line.action = TCommandLine::TAction::Export;
        line.exportFile = files.front();
        // "--export=" parses without complaint but leaves an empty name.
        if (line.exportFile.isEmpty())
            return Failure(QCoreApplication::translate("CommandLine", "Nach --export fehlt der Name des Bildes."));
    }
    if (!options.parser.isSet(options.size))
        return line;
    // This has to precede the PNG check, which would otherwise judge an empty file name and give
    // the wrong message.
    if (files.isEmpty())
        return Failure(QCoreApplication::translate("CommandLine", "--size gilt nur zusammen mit --export."));
    if (!IsPng(line.exportFile))
        return Failure(QCoreApplication::translate("CommandLine", "--size gilt nur für PNG-Bilder; SVG und PDF haben die Größe des Bildes im Fenster."));
    // For a repeated --size, value() returns the last one given.
    const QString text = options.parser.value(options.size);
    line.exportSize = ReadSize(text);
    if (!line.exportSize.isValid())
        return Failure(QCoreApplication::translate("CommandLine",
                                                   "Die Größe „%1“ ist ungültig: erwartet sind Breite und Höhe in "
                                                   "Pixeln, je 1 bis %2, etwa 800x600.")
                           .arg(text)
                           .arg(MaxExportSide));
    return line;
}

} // namespace

TCommandLine ReadCommandLine(const QStringList& arguments)
{
    TOptions options;
    QCommandLineParser& parser = options.parser;
    if (!parser.parse(arguments))
        return Failure(ParseError(parser, arguments));

    // The code is only checked, not stored in the result. As this comes before help, "--help
    // --lang xx" is an error.
    if (parser.isSet(options.language)) {
        const QString code = parser.value(options.language);
        if (!LanguageOfCode(code))
            return Failure(QCoreApplication::translate("CommandLine", "Die Sprache „%1“ gibt es nicht: möglich sind de und en.").arg(code));
    }
    TCommandLine line;
    // Help wins over version, and both return before the file checks, so "--help a b" still shows
    // the help.
    if (parser.isSet(options.help)) {
        line.action = TCommandLine::TAction::Help;
        line.text = parser.helpText();
        return line;
    }
    if (parser.isSet(options.version)) {
        line.action = TCommandLine::TAction::Version;
        line.text = QStringLiteral("Kelmora Simulator %1").arg(QCoreApplication::applicationVersion());
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return Failure(QCoreApplication::translate("CommandLine", "Nur eine Datei kann geöffnet werden: %1").arg(files.join(QLatin1Char(' '))));
    if (!files.isEmpty()) {
        line.file = files.front();
        if (line.file.isEmpty())
            return Failure(QCoreApplication::translate("CommandLine", "Der Name der Datei ist leer."));
    }
    // Without --export and --size the line comes back unchanged, with the action still Run.
    return ReadExport(options, line);
}

bool OpensNoWindow(const QStringList& arguments)
{
    TOptions options;
    // Arguments that do not parse count as a run with a window; no error is reported from here.
    if (!options.parser.parse(arguments))
        return false;
    // Values are not looked at: "--export" with an unusable --size still answers true, and
    // ReadCommandLine reports the error.
    return options.parser.isSet(options.help) || options.parser.isSet(options.version)
           || options.parser.isSet(options.exportTo);
}
