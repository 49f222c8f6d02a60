/*
 * Parses the JSON of a scene in two passes over the same text, stopping at the first fault with a
 * thrown TReadFault. CheckVersion walks the whole text, so syntax and version are settled before
 * ReadScene looks at the values. ReadScene hands each top key to the reader of its kind, and
 * TKnownKeys refuses doubled keys and builds the path that a message names. ReadSceneBytes turns a
 * fault into text and gives the scene out only when both passes succeed.
 */
#include "scene/SceneFile.h"

#include <QCoreApplication>

#include "scene/ExactNumber.h"
#include "scene/JsonCursor.h"
#include "scene/SceneLimits.h"
#include "scene/SceneRules.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

using namespace SceneLimits;

namespace {

// Never returns, and the readers count on that: after a failed check they go straight on with the
// value. Callers take the position before they read, so that it points at the start of the value
// and not behind it.
[[noreturn]] void FailValue(const TTextPos& at, const QString& path, const QString& what)
{
    throw TReadFault{path + QStringLiteral(": ") + what, true, at};
}

// A literal as a message quotes it; a long one is cut.
QString Shown(std::string_view literal)
{
    constexpr size_t MaxShown = 24;
    // A literal of 30 digits shows its first 24 and an ellipsis.
    QString shown = QString::fromLatin1(literal.data(), static_cast<qsizetype>(std::min(literal.size(), MaxShown)));
    if (literal.size() > MaxShown)
        shown += QStringLiteral("…");
    return shown;
}

// An integer literal that does not fit int64 counts as the nearest end of that range, which
// every check here refuses as well.
int64_t IntegerValue(std::string_view literal)
{
    int64_t value = 0;
    // On overflow from_chars leaves value as it was, so the sign picks the end: a 1 with 20 zeros
    // becomes INT64_MAX, with a minus INT64_MIN.
    if (std::from_chars(literal.data(), literal.data() + literal.size(), value).ec != std::errc())
        value = literal.starts_with('-') ? INT64_MIN : INT64_MAX;
    return value;
}

TJsonNumber ReadIntegerLiteral(TJsonCursor& cursor, const QString& path)
{
    const TTextPos at = cursor.Pos();
    // The kind is tested before ReadNumber so that a string or a list in this place gets a message
    // about the expected value, with its path.
    if (cursor.NextKind() != TJsonKind::Number)
        FailValue(at, path, QCoreApplication::translate("SceneFile", "Ganze Zahl erwartet."));
    const TJsonNumber number = cursor.ReadNumber();
    if (!number.Integral)
        FailValue(at, path, QCoreApplication::translate("SceneFile", "Ganze Zahl erwartet."));
    return number;
}

int32_t ReadSetting(TJsonCursor& cursor, const QString& path, int32_t minimum, int32_t maximum)
{
    const TTextPos at = cursor.Pos();
    const TJsonNumber number = ReadIntegerLiteral(cursor, path);
    // The range is checked on the 64-bit value, and only then is it narrowed. Narrowed first,
    // 4294967297 would turn into 1 and pass as a number of lines.
    const int64_t value = IntegerValue(number.Text);
    if (const QString fault = RangeFault(value, Shown(number.Text), minimum, maximum); !fault.isEmpty())
        FailValue(at, path, fault);
    return static_cast<int32_t>(value);
}

Extended ReadExtended(TJsonCursor& cursor, const QString& path)
{
    const TTextPos at = cursor.Pos();
    if (cursor.NextKind() != TJsonKind::Number)
        FailValue(at, path, QCoreApplication::translate("SceneFile", "Zahl erwartet."));
    const TJsonNumber number = cursor.ReadNumber();
    const Extended value = ExactNumberValue(number.Text);
    // A literal can be correct JSON and still lie beyond the type, as 1e5000 does; such a value
    // must not reach the model.
    if (!std::isfinite(value))
        FailValue(at, path, QCoreApplication::translate("SceneFile", "Die Zahl %1 ist zu groß.").arg(Shown(number.Text)));
    return value;
}

// A number with limits of its own: the Runge-Kutta step (the settings dialog takes only steps
// above zero), a test charge's mass and its shown time. Fault says why a value is refused.
template <QString (*Fault)(Extended)>
Extended ReadChecked(TJsonCursor& cursor, const QString& path)
{
    // Fault is a template argument, not a parameter, so that ReadChecked<MassFault> has the plain
    // signature of TFieldReader and can stand in a table of fields.
    const TTextPos at = cursor.Pos();
    const Extended value = ReadExtended(cursor, path);
    if (QString fault = Fault(value); !fault.isEmpty())
        FailValue(at, path, fault);
    return value;
}

bool ReadFlag(TJsonCursor& cursor, const QString& path)
{
    const TTextPos at = cursor.Pos();
    // Only the JSON words true and false count; 0 and 1 are refused.
    if (cursor.NextKind() != TJsonKind::Bool)
        FailValue(at, path, QCoreApplication::translate("SceneFile", "true oder false erwartet."));
    return cursor.ReadBool();
}

// The keys that one object knows, each allowed once. Unknown keys are no concern of it.
class TKnownKeys {
public:
    // The keys are kept as views, not copied, so their text must outlive this object; the callers
    // pass string literals.
    TKnownKeys(QString path, std::vector<std::string_view> keys)
        : path_(std::move(path)), keys_(std::move(keys))
    {
    }

    // The index of key among the known ones, or -1; refuses a known key seen before.
    int Find(const std::string& key, const TTextPos& at)
    {
        // The result is the position in the list given to the constructor. Callers switch on it or
        // index with it, so their order has to match that list.
        for (size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] != key)
                continue;
            // Bit i stands for key i: with the keys x, y, z, a first "y" sets bit 1, and a second
            // one finds it set and is refused. A quiet overwrite by the later value is thus ruled
            // out.
            if (seen_ & (1u << i)) {
                const QString what = QCoreApplication::translate("SceneFile", "Der Schlüssel „%1“ kommt doppelt vor.").arg(QString::fromStdString(key));
                throw TReadFault{path_.isEmpty() ? what : path_ + QStringLiteral(": ") + what, true, at};
            }
            seen_ |= 1u << i;
            return static_cast<int>(i);
        }
        return -1;
    }

    // The path of a value under key.
    QString Path(std::string_view key) const
    {
        const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        // Under "poles[3]" the key "x" gives "poles[3].x"; at the top, where path_ is empty, the
        // key stands alone.
        return path_.isEmpty() ? name : path_ + QLatin1Char('.') + name;
    }

private:
    QString path_;
    std::vector<std::string_view> keys_;
    // One bit per key, so a list must not be longer than unsigned has bits; the longest here, that
    // of ReadScene, has 12.
    unsigned seen_ = 0;
};

// Pass one: the whole text must be JSON with a top object, and its "kelmora" a version that
// this program reads. It comes first so that a later version's file is refused for its
// version, not for a value that the later version may have changed.
void CheckVersion(std::string_view text)
{
    TJsonCursor cursor(text, MaxDepth);
    if (cursor.AtEnd())
        throw TReadFault{QCoreApplication::translate("SceneFile", "Die Datei ist leer."), false, {}};
    const TTextPos start = cursor.Pos();
    bool object = false;
    try {
        object = cursor.NextKind() == TJsonKind::Object;
    } catch (const TReadFault&) {
        // Not even a value begins here: the same answer as for any other top value.
    }
    if (!object)
        cursor.Fail(start, QCoreApplication::translate("SceneFile", "JSON-Objekt erwartet."));
    TJsonCursor::TContainer top = cursor.BeginObject();
    // Only the version is known to this pass. Other keys are skipped, which still checks the
    // syntax of their values; whether one of them is doubled is left to pass two.
    TKnownKeys known({}, {"kelmora"});
    bool found = false;
    std::string key;
    TTextPos keyPos;
    while (cursor.NextKey(top, key, keyPos)) {
        if (known.Find(key, keyPos) < 0) {
            cursor.SkipValue();
            continue;
        }
        found = true;
        const TTextPos at = cursor.Pos();
        const TJsonNumber number = ReadIntegerLiteral(cursor, QStringLiteral("kelmora"));
        const int64_t version = IntegerValue(number.Text);
        // A version too large for int64 has become INT64_MAX and is refused here too, while the
        // message quotes the literal as written. Zero and negative versions fall to the next
        // check.
        if (version > FormatVersion)
            FailValue(at, QStringLiteral("kelmora"),
                      QCoreApplication::translate("SceneFile", "Version %1 wird nicht unterstützt (höchstens %2).").arg(Shown(number.Text)).arg(FormatVersion));
        if (version < 1)
            FailValue(at, QStringLiteral("kelmora"), QCoreApplication::translate("SceneFile", "Ungültige Version %1.").arg(Shown(number.Text)));
    }
    // Refuses text after the closing brace. ReadScene does not check this again, so it depends on
    // this pass having run.
    cursor.ExpectEnd();
    // A missing key has no place in the text, so the fault carries no position.
    if (!found)
        throw TReadFault{QCoreApplication::translate("SceneFile", "Der Schlüssel „kelmora“ fehlt; die Datei ist wohl keine Kelmora-Szene."), false, {}};
}

// Reads an object whose known keys each hold a value of one kind, read by the reader of its
// key into its target; other keys are skipped.
template <typename Value>
using TFieldReader = Value (*)(TJsonCursor&, const QString&);

template <typename Value>
struct TField {
    std::string_view key;
    // Points into the caller's object and is written only when its key turns up.
    Value* target;
    TFieldReader<Value> read;
};

// Keys may come in any order or be missing, and a target without its key keeps what it held: a
// pole given as {"x": 2} has X 2 and the defaults of 0 for Y, Z and Charge.
template <typename Value>
void ReadFields(TJsonCursor& cursor, const QString& path, const std::vector<TField<Value>>& fields)
{
    if (cursor.NextKind() != TJsonKind::Object)
        FailValue(cursor.Pos(), path, QCoreApplication::translate("SceneFile", "Objekt erwartet."));
    std::vector<std::string_view> keys;
    // Collected in the order of fields, so that the index from Find also picks the right field
    // below.
    for (const auto& field : fields)
        keys.push_back(field.key);
    TKnownKeys known(path, std::move(keys));
    TJsonCursor::TContainer object = cursor.BeginObject();
    std::string key;
    TTextPos keyPos;
    while (cursor.NextKey(object, key, keyPos)) {
        const int index = known.Find(key, keyPos);
        if (index < 0) {
            cursor.SkipValue();
            continue;
        }
        const TField<Value>& field = fields[static_cast<size_t>(index)];
        *field.target = field.read(cursor, known.Path(key));
    }
}

// The same with one reader for every key.
template <typename Value>
void ReadFields(TJsonCursor& cursor, const QString& path, const std::vector<std::pair<std::string_view, Value*>>& fields,
                TFieldReader<Value> read)
{
    std::vector<TField<Value>> withReaders;
    for (const auto& [key, target] : fields)
        withReaders.push_back({key, target, read});
    ReadFields(cursor, path, withReaders);
}

void ReadPoles(TJsonCursor& cursor, std::vector<TScenePole>& poles)
{
    const QString path = QStringLiteral("poles");
    if (cursor.NextKind() != TJsonKind::Array)
        FailValue(cursor.Pos(), path, QCoreApplication::translate("SceneFile", "Liste erwartet."));
    TJsonCursor::TContainer list = cursor.BeginArray();
    while (cursor.NextElement(list)) {
        // Tested once another element is known to follow and before it is read: a list of exactly
        // 10000 poles passes, and the next one is refused unparsed.
        if (static_cast<int64_t>(poles.size()) >= MaxPoles)
            FailValue(cursor.Pos(), path, TooManyPolesFault());
        TScenePole pole;
        // The size before push_back is the index of this pole, so messages count from 0: the first
        // pole is "poles[0]".
        ReadFields<Extended>(cursor, QStringLiteral("poles[%1]").arg(poles.size()),
                             {{"x", &pole.X}, {"y", &pole.Y}, {"z", &pole.Z}, {"charge", &pole.Charge}}, ReadExtended);
        poles.push_back(pole);
    }
}

// A list of objects under path, each read by read; at most MaxTools of them.
template <typename Item, typename Read>
void ReadToolList(TJsonCursor& cursor, const QString& path, std::vector<Item>& items, const Read& read)
{
    if (cursor.NextKind() != TJsonKind::Array)
        FailValue(cursor.Pos(), path, QCoreApplication::translate("SceneFile", "Liste erwartet."));
    TJsonCursor::TContainer list = cursor.BeginArray();
    while (cursor.NextElement(list)) {
        // Counts one list at a time, so probes, voltmeters and levels may each reach MaxTools.
        if (static_cast<int64_t>(items.size()) >= MaxTools)
            FailValue(cursor.Pos(), path, TooManyToolsFault());
        Item item;
        read(cursor, QStringLiteral("%1[%2]").arg(path).arg(items.size()), item);
        items.push_back(item);
    }
}

void ReadToolPoint(TJsonCursor& cursor, const QString& path, TToolPoint& point)
{
    ReadFields<Extended>(cursor, path, {{"x", &point.X}, {"y", &point.Y}}, ReadExtended);
}

void ReadVoltmeter(TJsonCursor& cursor, const QString& path, TVoltmeter& voltmeter)
{
    if (cursor.NextKind() != TJsonKind::Object)
        FailValue(cursor.Pos(), path, QCoreApplication::translate("SceneFile", "Objekt erwartet."));
    // Two points and a number do not fit ReadFields, which takes one type of value, hence the
    // switch. Its cases 0, 1 and 2 are the positions in this list.
    TKnownKeys known(path, {"a", "b", "charge"});
    TJsonCursor::TContainer object = cursor.BeginObject();
    std::string key;
    TTextPos keyPos;
    while (cursor.NextKey(object, key, keyPos)) {
        switch (known.Find(key, keyPos)) {
        case 0: ReadToolPoint(cursor, known.Path(key), voltmeter.A); break;
        case 1: ReadToolPoint(cursor, known.Path(key), voltmeter.B); break;
        case 2: voltmeter.Charge = ReadExtended(cursor, known.Path(key)); break;
        // An unknown key gives -1 and lands here. Its value has to be skipped all the same, or the
        // cursor would not stand at the next key.
        default: cursor.SkipValue(); break;
        }
    }
}

void ReadTestCharges(TJsonCursor& cursor, std::vector<TTestCharge>& charges)
{
    const QString path = QStringLiteral("testCharges");
    if (cursor.NextKind() != TJsonKind::Array)
        FailValue(cursor.Pos(), path, QStringLiteral("Liste erwartet."));
    TJsonCursor::TContainer list = cursor.BeginArray();
    while (cursor.NextElement(list)) {
        if (static_cast<int64_t>(charges.size()) >= MaxTestCharges)
            FailValue(cursor.Pos(), path, TooManyTestChargesFault());
        TTestCharge charge;
        // Each field names its own reader, because mass and t have limits beyond being finite. A
        // charge that leaves a key out keeps the default of TTestCharge.
        ReadFields<Extended>(cursor, QStringLiteral("testCharges[%1]").arg(charges.size()),
                             {{"x", &charge.X, ReadExtended}, {"y", &charge.Y, ReadExtended}, {"vx", &charge.Vx, ReadExtended}, {"vy", &charge.Vy, ReadExtended}, {"charge", &charge.Charge, ReadExtended}, {"mass", &charge.Mass, ReadChecked<MassFault>}, {"t", &charge.T, ReadChecked<TimeFault>}});
        charges.push_back(charge);
    }
}

// Pass two, on a text that pass one took: the values, each checked where it stands.
TSceneData ReadScene(std::string_view text)
{
    TSceneData data;
    TJsonCursor cursor(text, MaxDepth);
    TJsonCursor::TContainer top = cursor.BeginObject();
    // The names stand for positions in the key list below, so both must keep the same order:
    // "lines" is at index 2, as Lines is. A key put into only one of them would send the later
    // ones to the wrong reader.
    enum Key {
        Version,
        Poles,
        Lines,
        ArraySize,
        Scale,
        Step,
        Layers,
        LinesByCharge,
        Probes,
        Voltmeters,
        Levels,
        TestCharges,
    };
    TKnownKeys known({}, {"kelmora", "poles", "lines", "arraySize", "scale", "step", "layers", "linesByCharge",
                          "probes", "voltmeters", "levels", "testCharges"});
    std::string key;
    TTextPos keyPos;
    while (cursor.NextKey(top, key, keyPos)) {
        const QString path = known.Path(key);
        switch (known.Find(key, keyPos)) {
        case Poles: ReadPoles(cursor, data.Poles); break;
        case Lines: data.Lines = ReadSetting(cursor, path, MinLines, MaxLines); break;
        case ArraySize: data.ArraySize = ReadSetting(cursor, path, MinArraySize, MaxArraySize); break;
        case Scale: data.Scale = ReadSetting(cursor, path, MinScale, MaxScale); break;
        case Step: data.Step = ReadChecked<StepFault>(cursor, path); break;
        case Layers: {
            // Kept for the check after the object, which concerns two keys together and so is
            // reported at the start of the layers.
            const TTextPos at = cursor.Pos();
            ReadFields<bool>(cursor, path,
                             {{"vectors", &data.Vectors}, {"fieldLines", &data.FieldLines}, {"equipotentials", &data.Equipotentials}, {"potentialMap", &data.PotentialMap}, {"fieldStrengthMap", &data.FieldStrengthMap}, {"nullPoints", &data.NullPoints}},
                             ReadFlag);
            // Can only be judged once the whole object is read, since the two maps may stand in
            // either order or be left out.
            if (const QString fault = MapsFault(data.PotentialMap, data.FieldStrengthMap); !fault.isEmpty())
                FailValue(at, path, fault);
            break;
        }
        case LinesByCharge: data.LinesByCharge = ReadFlag(cursor, path); break;
        case Probes: ReadToolList(cursor, path, data.Tools.Probes, ReadToolPoint); break;
        case Voltmeters: ReadToolList(cursor, path, data.Tools.Voltmeters, ReadVoltmeter); break;
        case Levels: ReadToolList(cursor, path, data.Tools.Levels, ReadToolPoint); break;
        case TestCharges: ReadTestCharges(cursor, data.TestCharges); break;
        default: cursor.SkipValue(); break; // the version, checked before, and unknown keys
        }
    }
    return data;
}

} // namespace

bool ReadSceneBytes(const QByteArray& bytes, TSceneData& out, QString& reason)
{
    // Checked here too, for bytes that did not pass the size limit of ReadRegularFile: a resource,
    // or a direct call.
    if (bytes.size() > MaxFileBytes) {
        reason = QCoreApplication::translate("SceneFile", "Die Datei ist größer als %1 MB.").arg(MaxFileBytes / (1024 * 1024));
        return false;
    }
    const std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));
    try {
        CheckVersion(text);
        // ReadScene fills a scene of its own and throws on a fault, so the assignment is not
        // reached and out keeps its old content.
        out = ReadScene(text);
        return true;
    } catch (const TReadFault& fault) {
        // Gives, for example, "Zeile 3, Spalte 7: lines: Ganze Zahl erwartet." The fault's text
        // goes in last, because a "%1" within it, from a literal or key, would be filled by a
        // later arg.
        reason = fault.HasPos
                     ? QCoreApplication::translate("SceneFile", "Zeile %1, Spalte %2: %3").arg(fault.Pos.Line).arg(fault.Pos.Column).arg(fault.What)
                     : fault.What;
        return false;
    }
}
