/*
 * Keeps window, search, spelling and last-file settings in one INI file, opened anew by each save
 * or load. Integers and switches pass through WriteInteger and ReadInteger, the window placement
 * through a byte array. The Load methods check what they read and leave their argument untouched
 * when they return false, so a caller can fill in its default first. The Save methods return what
 * Written finds after the sync.
 */
#include "settings/SettingsStore.h"

#include "text/Utf.h"

#include <QDataStream>
#include <QDir>
#include <QSettings>
#include <QVariant>

#include <optional>

namespace veldrin {
namespace {

// These names are the keys in users' files; under a changed name, a value saved earlier is no
// longer found.
constexpr const char* kZoomValue = "MainFrameZoom";
constexpr const char* kPlacementValue = "MainFrameWindowPlacement";
constexpr const char* kSplitterPositionSuffix = "SplitterPos";
constexpr const char* kSplitterStateSuffix = "SplitterState";
constexpr const char* kLastFileValue = "lastfilefull";
constexpr const char* kLastFileBytesValue = "lastfilebytes";
constexpr const char* kFindMatchDiacriticsValue = "FindMatchDiacritics";
constexpr const char* kPageColoursValue = "PageColours";
// Valid choices run from 0 to one less than this.
constexpr int kPageColourChoices = 3;
constexpr const char* kSpellCheckValue = "SpellCheck";
constexpr const char* kSpellingLanguagesValue = "SpellingLanguages";

// The placement's two parts travel as one byte array in a fixed stream version, so that a newer Qt reads it.
constexpr QDataStream::Version kPlacementStreamVersion = QDataStream::Qt_6_0;

// QSettings can be neither copied nor moved; returning it by value works because the object is
// built directly in the caller's variable.
QSettings OpenStore(const QString& filePath) { return QSettings(filePath, QSettings::IniFormat); }

// A format error only means the old file was partly unreadable; the write itself went through.
bool Written(QSettings& settings) {
    // The sync must come first: it does the writing whose outcome status() reports.
    settings.sync();
    return settings.status() != QSettings::AccessError;
}

// Integers go in as decimal text: an INI file keeps no types, so an in-process read (which sees what was
// set) and a read after a restart (which sees text) then agree, and a hand-written "@Variant(...)" is foreign.
void WriteInteger(QSettings& settings, const QString& key, int value) {
    settings.setValue(key, QString::number(value));
}

// Nothing for a missing key, for a value that is not a single text, such as the list an unquoted
// "1,2" becomes, and for text that is not a decimal int: "12abc" and numbers too large for int
// fail in toInt.
std::optional<int> ReadInteger(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    bool ok = false;
    const int number = value.toString().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return number;
}

QByteArray EncodePlacement(const WindowPlacement& placement) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kPlacementStreamVersion);
    // DecodePlacement must read the parts in this same order, since nothing in the bytes marks
    // which is which.
    stream << placement.geometry << placement.state;
    return bytes;
}

std::optional<WindowPlacement> DecodePlacement(const QByteArray& bytes) {
    QDataStream stream(bytes);
    stream.setVersion(kPlacementStreamVersion);
    WindowPlacement placement;
    stream >> placement.geometry >> placement.state;
    // Bytes that end too early and bytes left over are both refused. A part added to the format
    // would therefore make placements stored before it unreadable, and they would count as not
    // stored.
    if (stream.status() != QDataStream::Ok || !stream.atEnd()) return std::nullopt;
    return placement;
}

QString SplitterValue(const QString& name, const char* suffix) { return name + QLatin1String(suffix); }

}  // namespace

// This only joins the path; no folder or file is created here.
SettingsStore::SettingsStore(const QString& configFolder)
    : filePath_(QDir(configFolder).filePath(QStringLiteral("Veldrin/Veldrin.conf"))) {}

QString SettingsStore::DefaultConfigFolder() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask, and .config in
    // the home folder is used.
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome)) return configHome;
    return QDir(QDir::homePath()).filePath(QStringLiteral(".config"));
}

// The pane's name is itself the key, without a suffix, so it must differ from the other keys in
// the file.
bool SettingsStore::SavePaneShown(const QString& name, bool shown) {
    QSettings settings = OpenStore(filePath_);
    WriteInteger(settings, name, shown ? 1 : 0);
    return Written(settings);
}

bool SettingsStore::LoadPaneShown(const QString& name, bool& shown) const {
    const QSettings settings = OpenStore(filePath_);
    const std::optional<int> value = ReadInteger(settings, name);
    // Numbers other than 0 and 1 count as not stored, rather than as true.
    if (!value || (*value != 0 && *value != 1)) return false;
    shown = *value == 1;
    return true;
}

bool SettingsStore::SaveZoom(int zoomPercent) {
    QSettings settings = OpenStore(filePath_);
    WriteInteger(settings, kZoomValue, zoomPercent);
    return Written(settings);
}

bool SettingsStore::LoadZoom(int& zoomPercent) const {
    const std::optional<int> stored = ReadInteger(OpenStore(filePath_), kZoomValue);
    // Both limits are themselves allowed. A zoom outside them is refused, not clamped, and since
    // SaveZoom does not check the range, this is where it is enforced.
    if (!stored || *stored < kMinStoredZoomPercent || *stored > kMaxStoredZoomPercent) return false;
    zoomPercent = *stored;
    return true;
}

bool SettingsStore::SaveFindMatchDiacritics(bool on) {
    QSettings settings = OpenStore(filePath_);
    WriteInteger(settings, kFindMatchDiacriticsValue, on ? 1 : 0);
    return Written(settings);
}

bool SettingsStore::LoadFindMatchDiacritics(bool& on) const {
    const std::optional<int> stored = ReadInteger(OpenStore(filePath_), kFindMatchDiacriticsValue);
    if (!stored || (*stored != 0 && *stored != 1)) return false;
    on = *stored == 1;
    return true;
}

// Takes two keys made from the name: "Days" gives "DaysSplitterPos" and "DaysSplitterState".
bool SettingsStore::SaveSplitter(const QString& name, int position, int state) {
    QSettings settings = OpenStore(filePath_);
    WriteInteger(settings, SplitterValue(name, kSplitterPositionSuffix), position);
    WriteInteger(settings, SplitterValue(name, kSplitterStateSuffix), state);
    return Written(settings);
}

bool SettingsStore::LoadSplitter(const QString& name, int& position, int& state) const {
    const QSettings settings = OpenStore(filePath_);
    const std::optional<int> storedPosition = ReadInteger(settings, SplitterValue(name, kSplitterPositionSuffix));
    const std::optional<int> storedState = ReadInteger(settings, SplitterValue(name, kSplitterStateSuffix));
    // Both or neither: a position without its state would leave the caller with a mixed pair.
    if (!storedPosition || !storedState) return false;
    position = *storedPosition;
    state = *storedState;
    return true;
}

bool SettingsStore::SaveWindowPlacement(const WindowPlacement& placement) {
    QSettings settings = OpenStore(filePath_);
    settings.setValue(kPlacementValue, EncodePlacement(placement));
    return Written(settings);
}

bool SettingsStore::LoadWindowPlacement(WindowPlacement& placement) const {
    const QVariant value = OpenStore(filePath_).value(kPlacementValue);
    // A missing key or plain text under it ends here, before any decoding.
    if (value.typeId() != QMetaType::QByteArray) return false;
    const std::optional<WindowPlacement> stored = DecodePlacement(value.toByteArray());
    if (!stored) return false;
    placement = *stored;
    return true;
}

bool SettingsStore::SavePageColours(int choice) {
    QSettings settings = OpenStore(filePath_);
    WriteInteger(settings, kPageColoursValue, choice);
    return Written(settings);
}

bool SettingsStore::LoadPageColours(int& choice) const {
    const std::optional<int> stored = ReadInteger(OpenStore(filePath_), kPageColoursValue);
    // With three choices, 0, 1 and 2 pass.
    if (!stored || *stored < 0 || *stored >= kPageColourChoices) return false;
    choice = *stored;
    return true;
}

bool SettingsStore::SaveSpellChecking(bool on) {
    QSettings settings = OpenStore(filePath_);
    WriteInteger(settings, kSpellCheckValue, on ? 1 : 0);
    return Written(settings);
}

bool SettingsStore::LoadSpellChecking(bool& on) const {
    const std::optional<int> stored = ReadInteger(OpenStore(filePath_), kSpellCheckValue);
    if (!stored || (*stored != 0 && *stored != 1)) return false;
    on = *stored == 1;
    return true;
}

// One text with the tags between commas: QSettings would write a list of one as a plain text, and read
// it back as one.
bool SettingsStore::SaveSpellingLanguages(const std::vector<std::string>& tags) {
    // A tag must not hold a comma, or loading would split it in two.
    QStringList list;
    for (const std::string& tag : tags) list.append(QString::fromStdString(tag));
    QSettings settings = OpenStore(filePath_);
    settings.setValue(kSpellingLanguagesValue, list.join(QLatin1Char(',')));
    return Written(settings);
}

// True with no tags means that a list without tags was stored; a missing key gives false, so the
// caller can tell the two apart.
bool SettingsStore::LoadSpellingLanguages(std::vector<std::string>& tags) const {
    const QVariant value = OpenStore(filePath_).value(kSpellingLanguagesValue);
    QStringList list;
    // Written by hand without quotes, the commas make a list of the value.
    if (value.typeId() == QMetaType::QStringList) list = value.toStringList();
    else if (value.typeId() == QMetaType::QString) list = value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    else return false;
    std::vector<std::string> stored;
    for (const QString& tag : list)
        if (!tag.trimmed().isEmpty()) stored.push_back(tag.trimmed().toStdString());
    tags = std::move(stored);
    return true;
}

// A name that is not UTF-8 has no exact text form: its bytes are kept beside the text, and count while
// the text is still the one they give (a program that writes only the text makes them stale).
bool SettingsStore::GetLastFile(std::u16string& name) const {
    const QSettings settings = OpenStore(filePath_);
    const QVariant value = settings.value(kLastFileValue);
    // Without a stored text the name stays as the caller passed it, and the result tells whether
    // that one is usable.
    if (value.typeId() != QMetaType::QString) return !name.empty();
    name = Utf8ToUtf16(value.toString().toStdString());
    const QVariant bytes = settings.value(kLastFileBytesValue);
    if (bytes.typeId() == QMetaType::QByteArray) {
        const std::string exact = bytes.toByteArray().toStdString();
        // The bytes are decoded the plain way for the comparison, as the stored text was made from
        // them; only on a match does the exact form replace the text.
        if (Utf8ToUtf16(exact) == name) name = FileNameFromBytes(exact);
    }
    return !name.empty();
}

void SettingsStore::SetLastFile(const std::u16string& path) {
    QSettings settings = OpenStore(filePath_);
    const std::string bytes = FileNameToBytes(path);
    settings.setValue(kLastFileValue, QString::fromStdString(Utf16ToUtf8(path)));
    // The bytes are stored only when the two decodings differ, that is, when the text alone would
    // not bring the name back. Otherwise an earlier file's bytes are removed: if their text
    // happened to equal the new name, GetLastFile would take them for it.
    if (FileNameFromBytes(bytes) != Utf8ToUtf16(bytes)) settings.setValue(kLastFileBytesValue, QByteArray::fromStdString(bytes));
    else settings.remove(kLastFileBytesValue);
    settings.sync();
}

}  // namespace veldrin
