// Day One exports a journal as JSON: an object whose "entries" each carry their "creationDate" (UTC,
// ISO 8601), the "timeZone" they were written in, their "text" (Markdown, with Day One's escapes and its
// references to photos) and their "tags". The zip of an export holds one such file per journal. The
// JSON is read as a stream of events (nlohmann's SAX): a large export is never held twice in memory, and
// Cancel ends the reading between two values.
#include "import/ImportError.h"
#include "import/ImportSession.h"
#include "import/Readers.h"
#include "import/SourceFiles.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <Poco/Exception.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace veldrin {
namespace {

constexpr std::string_view kDateKey = "creationDate";

// The fields hold the strings as the JSON gives them; PutEntry interprets them later. A dateKey of
// -1 means that the entry had no such key, while a key whose value is not a string leaves created
// empty but dateKey set.
struct DayOneEntry {
    std::string created;
    std::string zone;
    std::string text;
    std::vector<std::string> tags;
    int dateKey = -1;  // which "creationDate" key of the file this entry's is, from 0
};

// Collects the entries of one journal from the parser's events. Only entries[i].creationDate,
// .timeZone, .text and .tags[j] are kept; everything else (places, weather, photos) is passed over.
class JournalHandler : public nlohmann::json_sax<nlohmann::json> {
public:
    // stack_ has one frame for each object or array now open, and an object's frame remembers the
    // key read last. While the text of an entry is read, the stack is the root object with key
    // "entries", an array, and an object with key "text". The In... methods recognise a place by
    // this depth and these keys.
    explicit JournalHandler(ImportProgress& progress) : progress_(progress) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool string(string_t& value) override {
        // The size is counted first, because TakeField and the tag list move the string away.
        Progress(value.size());
        if (InEntry()) TakeField(value);
        else if (InTags()) entry_.tags.push_back(std::move(value));
        return Value();
    }
    bool start_object(std::size_t) override {
        if (stack_.empty()) rootIsObject_ = true;
        // Asked before the push, while the top of the stack is still the enclosing array. The
        // fresh DayOneEntry keeps fields of the entry before from showing up in one that lacks
        // them.
        const bool entry = InEntries();
        stack_.push_back(Frame{true, {}});
        if (entry) entry_ = DayOneEntry();
        return Continue();
    }
    bool end_object() override {
        // Asked before the pop, while the entry's own frame is still on the stack. Objects nested
        // deeper, such as a photo's, end without adding an entry.
        const bool entry = InEntry();
        stack_.pop_back();
        if (entry) entries.push_back(std::move(entry_));
        return Value();
    }
    bool start_array(std::size_t) override {
        // Only an array directly under the root's "entries" counts. An empty one is enough, so a
        // journal without entries is accepted and adds nothing.
        if (!stack_.empty() && stack_.size() == 1 && stack_[0].key == "entries") sawEntries_ = true;
        stack_.push_back(Frame{false, {}});
        return Continue();
    }
    bool end_array() override {
        stack_.pop_back();
        return Value();
    }
    bool key(string_t& name) override {
        // The key is counted at every depth, because LineOfDateKey searches the plain text and
        // cannot tell depths apart. If a photo's date comes before that of its entry, the photo
        // has key 0 and the entry keeps 1.
        if (name == kDateKey) {
            if (InEntry()) entry_.dateKey = dateKeys_;
            ++dateKeys_;
        }
        stack_.back().key = std::move(name);
        return Continue();
    }
    // The parser calls this for malformed JSON, not when a handler method returned false. A
    // cancelled reading therefore leaves errorAt at 0.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        errorAt = position;
        errorText = error.what();
        return false;
    }

    bool IsJournal() const { return rootIsObject_ && sawEntries_; }

    std::vector<DayOneEntry> entries;
    std::size_t errorAt = 0;  // the byte after the parse error, from 1; 0 without one
    std::string errorText;

private:
    struct Frame {
        bool object = false;
        std::string key;
    };

    bool InEntries() const { return stack_.size() == 2 && stack_[0].key == "entries" && !stack_[1].object; }
    bool InEntry() const { return stack_.size() == 3 && stack_[0].key == "entries" && !stack_[1].object && stack_[2].object; }
    bool InTags() const {
        return stack_.size() == 4 && stack_[0].key == "entries" && stack_[2].object && stack_[2].key == "tags" &&
               !stack_[3].object;
    }
    // Called only while InEntry holds, so stack_[2] is the entry and its key is the one this value
    // belongs to. If a key occurs twice, the later value wins.
    void TakeField(string_t& value) {
        const std::string& field = stack_[2].key;
        if (field == kDateKey) entry_.created = std::move(value);
        else if (field == "timeZone") entry_.zone = std::move(value);
        else if (field == "text") entry_.text = std::move(value);
    }
    // Progress is passed on in portions of at least 65536, not for each string. Strings of 1000
    // bytes count 1008 each, so the 66th brings the sum to 66528 and triggers a call.
    void Progress(std::size_t bytes) {
        pending_ += bytes + 8;
        if (pending_ < 65536) return;
        progress_.Advance(static_cast<std::int64_t>(pending_));
        pending_ = 0;
    }
    bool Value() { return Continue(); }
    // A false result makes the parser stop at once; this is how Cancel gets through, as all events
    // except parse_error end here.
    bool Continue() const { return !progress_.IsCancelled(); }

    ImportProgress& progress_;
    std::vector<Frame> stack_;
    DayOneEntry entry_;
    std::size_t pending_ = 0;
    int dateKeys_ = 0;
    bool rootIsObject_ = false;
    bool sawEntries_ = false;
};

// The line of the n-th key "creationDate" (from 0) in the journal's text.
int LineOfDateKey(std::string_view json, int n) {
    // The quotes belong to the needle: inside a JSON string they would be escaped, so an entry's
    // text that mentions the key does not match.
    const std::string needle = "\"" + std::string(kDateKey) + "\"";
    std::size_t at = 0;
    for (int found = 0;; ++at) {
        at = json.find(needle, at);
        if (at == std::string_view::npos) return 0;
        std::size_t after = at + needle.size();
        while (after < json.size() && (json[after] == ' ' || json[after] == '\t' || json[after] == '\r' || json[after] == '\n'))
            ++after;
        // Only a match followed by a colon is a key, and found grows only for those, in step with
        // dateKeys_. For n = 1 the first key compares 0 with 1 and the second returns its line.
        // The result is 0 if there are too few keys.
        if (after < json.size() && json[after] == ':' && found++ == n) return LineAtOffset(json, at);
    }
}

// Takes exactly the given number of ASCII digits, with no sign or space, and checks the length
// itself. On failure value may already have been overwritten.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& value) {
    if (at + digits > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The year, month and day are those written in the text, before any offset is applied; only
// seconds is in UTC.
struct Moment {
    int year = 0, month = 0, day = 0;
    std::int64_t seconds = 0;  // since 1970, UTC
};

// "YYYY-MM-DDTHH:MM:SS", an optional fraction, then "Z" or an offset "+HH:MM" / "-HH:MM".
bool ParseMoment(std::string_view text, Moment& moment) {
    int hour = 0, minute = 0, second = 0;
    // The length test stands before the first direct index, and 19 characters cover all the fixed
    // positions. A second of 60 is let through for leap seconds.
    if (!ReadNumber(text, 0, 4, moment.year) || text.size() < 19 || text[4] != '-' || !ReadNumber(text, 5, 2, moment.month) ||
        text[7] != '-' || !ReadNumber(text, 8, 2, moment.day) || (text[10] != 'T' && text[10] != ' ') ||
        !ReadNumber(text, 11, 2, hour) || text[13] != ':' || !ReadNumber(text, 14, 2, minute) || text[16] != ':' ||
        !ReadNumber(text, 17, 2, second) || hour > 23 || minute > 59 || second > 60)
        return false;
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9';) ++at;
    // Without "Z" or an offset the time counts as UTC.
    int offset = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int offsetHours = 0, offsetMinutes = 0;
        if (!ReadNumber(text, at + 1, 2, offsetHours) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !ReadNumber(text, at + 4, 2, offsetMinutes))
            return false;
        offset = (text[at] == '-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
        at += 6;
    } else if (at < text.size() && text[at] == 'Z') {
        ++at;
    }
    // Anything left over, such as a second zone mark, makes the whole text invalid.
    if (at != text.size()) return false;
    if (!IsValidCalendarDate(moment.year, moment.month, moment.day)) return true;  // the caller says which date
    const std::int64_t midnight = MakeDayDate(moment.year, moment.month, moment.day).epochTime();
    // The offset is taken away to reach UTC: 23:30:00+02:00 gives 84600 - 7200 = 77400 seconds
    // after midnight, which is 21:30 UTC.
    moment.seconds = midnight + hour * 3600 + minute * 60 + second - offset;
    return true;
}

bool IsAsciiPunctuation(char c) { return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~'); }

// The carriage return counts as blank because lines are split at the line feed only, so a CRLF
// text leaves one at the end of each line.
bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// One line without Day One's references to its photos and other media, and without the backslashes its
// Markdown puts before punctuation.
std::string PlainLine(std::string_view markdown, bool& hadMedia) {
    constexpr std::string_view kMedia = "![](dayone-moment:";
    std::string text;
    text.reserve(markdown.size());
    for (std::size_t i = 0; i < markdown.size(); ++i) {
        if (markdown.compare(i, kMedia.size(), kMedia) == 0) {
            const std::size_t close = markdown.find(')', i);
            // A reference without its closing parenthesis stays as text. Otherwise i moves to the
            // parenthesis and the loop's own step goes past it.
            if (close != std::string_view::npos) {
                hadMedia = true;
                i = close;
                continue;
            }
        }
        // The backslash is skipped and the character after it is taken without another look: "\\."
        // becomes "\." and "\#" becomes "#". Before a letter or digit the backslash stays.
        if (markdown[i] == '\\' && i + 1 < markdown.size() && IsAsciiPunctuation(markdown[i + 1])) ++i;
        text.push_back(markdown[i]);
    }
    return text;
}

// The entry's text as written. A line that only held a picture goes, and with it the empty line that
// set it apart.
std::string PlainText(std::string_view markdown) {
    std::string text;
    bool afterMedia = false;
    // Starts as true so that a picture on the first line also takes the empty line below it.
    bool lastKeptBlank = true;
    std::size_t start = 0;
    while (start <= markdown.size()) {
        std::size_t end = markdown.find('\n', start);
        if (end == std::string_view::npos) end = markdown.size();
        bool hadMedia = false;
        const std::string line = PlainLine(markdown.substr(start, end - start), hadMedia);
        const bool blank = IsBlankLine(line);
        // For "A", an empty line, a picture, an empty line and "B", the picture goes, and so does
        // the second empty line, because the last line kept was already blank. "A", one empty line
        // and "B" remain.
        if (!(hadMedia && blank) && !(afterMedia && blank && lastKeptBlank)) {
            text += line + "\n";
            lastKeptBlank = blank;
        }
        afterMedia = hadMedia && blank;
        if (end == markdown.size()) break;
        start = end + 1;
    }
    // Each kept line got a line feed, so the last one is surplus. A line feed that ended the
    // original text survives, because the loop also sees the empty line after it.
    if (!text.empty()) text.pop_back();
    return text;
}

void PutEntry(const DayOneEntry& entry, std::string_view json, const std::string& name, int number, ImportSession& session) {
    // With no key there is no line to point to, so the message gives the entry's number, counted
    // from 1.
    if (entry.dateKey < 0)
        FailImport(name, 0, strings::kImportEntryWithoutDate, {Utf8ToUtf16(std::to_string(number))});
    Moment moment;
    if (!ParseMoment(entry.created, moment))
        FailImport(name, LineOfDateKey(json, entry.dateKey), strings::kImportBadTime, {Utf8ToUtf16(entry.created)});
    // Must come before moment.seconds is used: ParseMoment accepts an impossible date such as 30
    // February but leaves the seconds at 0, which would mean 1970.
    if (!IsValidCalendarDate(moment.year, moment.month, moment.day))
        FailImport(name, LineOfDateKey(json, entry.dateKey), strings::kImportNoDate,
                   {DateText(moment.year, moment.month, moment.day)});
    // The day comes from the moment and the entry's zone, not from the written date, since a late
    // evening in UTC can already be the next day where the entry was written.
    const CalendarDate local = session.LocalDate(moment.seconds, entry.zone);
    session.diary.BeginEntry(MakeDayDate(local.year, local.month, local.day), moment.seconds);
    session.diary.AddLines(Utf8ToUtf16(PlainText(entry.text)));
    if (entry.tags.empty()) return;
    std::string tags;
    // The tags "work" and "trip" become one paragraph, "#work #trip", set off from the text by an
    // empty one.
    for (const std::string& tag : entry.tags) tags += (tags.empty() ? "#" : " #") + tag;
    session.diary.AddParagraph(u"");
    session.diary.AddParagraph(Utf8ToUtf16(tags));
}

void ReadJournal(std::string_view json, const std::string& name, ImportSession& session) {
    // The parser and the line lookups use this same view, so the offsets they exchange fit
    // together.
    json = CheckedUtf8Text(json, name);
    JournalHandler handler(session.progress);
    const bool parsed = nlohmann::json::sax_parse(json.begin(), json.end(), &handler);
    // Comes before the error checks, because a cancelled parse also returns false and would
    // otherwise be taken for a file of the wrong kind.
    session.progress.ThrowIfCancelled();
    // errorAt counts bytes from 1 and LineAtOffset takes an offset, hence the minus one.
    if (!parsed && handler.errorAt > 0)
        FailImport(name, LineAtOffset(json, handler.errorAt - 1), strings::kImportDamagedJson, {Utf8ToUtf16(handler.errorText)});
    if (!handler.IsJournal()) FailImport(name, 1, strings::kImportNotDayOne);
    int number = 0;
    // Entries go into the diary only after the whole journal was parsed, so damaged JSON adds none
    // of its entries.
    for (const DayOneEntry& entry : handler.entries) PutEntry(entry, json, name, ++number, session);
}

bool IsJournalInZip(const std::string& name) {
    // Only names at the top level of the zip count: "Journal.json" does, "photos/a.json" and a
    // bare ".json" do not.
    return name.size() > 5 && name.find('/') == std::string::npos && name.compare(name.size() - 5, 5, ".json") == 0;
}

std::string ReadZipMember(std::istream& zip, const Poco::Zip::ZipLocalFileHeader& header, const std::string& name,
                          const ImportProgress& progress) {
    if (header.getUncompressedSize() > static_cast<Poco::UInt64>(kLargestSourceFile))
        FailImport(name, 0, strings::kImportTooLarge);
    Poco::Zip::ZipInputStream member(zip, header);
    std::string bytes;
    char chunk[65536];
    // The last, partly filled chunk makes read fail but still has a count. A member of 70000 bytes
    // comes as 65536 and 4464, and the next attempt yields 0 and ends the loop.
    while (member.read(chunk, sizeof chunk) || member.gcount() > 0) {
        progress.ThrowIfCancelled();
        bytes.append(chunk, static_cast<std::size_t>(member.gcount()));
        // Checked again on the bytes really unpacked, as the size in the header is only what the
        // zip claims.
        if (static_cast<std::int64_t>(bytes.size()) > kLargestSourceFile) FailImport(name, 0, strings::kImportTooLarge);
    }
    return bytes;
}

void ReadZip(const SourceFile& file, ImportSession& session) {
    std::ifstream zip(file.path, std::ios::binary);
    if (!zip) FailImport(file.name, 0, strings::kImportUnreadable);
    std::vector<std::pair<std::string, std::string>> journals;
    try {
        const Poco::Zip::ZipArchive archive(zip);
        for (auto it = archive.headerBegin(); it != archive.headerEnd(); ++it) {
            if (!IsJournalInZip(it->first)) continue;
            const std::string name = file.name + "/" + it->first;
            if (it->second.isEncrypted() || !it->second.hasSupportedCompressionMethod())
                FailImport(name, 0, strings::kImportUnreadable);
            // Reading the member before may have left the end or fail flag set, and the stream
            // would refuse to read on.
            zip.clear();
            journals.emplace_back(name, ReadZipMember(zip, it->second, name, session.progress));
        }
    } catch (const Poco::Exception&) {
        FailImport(file.name, 0, strings::kImportNotZip);
    }
    if (journals.empty()) FailImport(file.name, 0, strings::kImportNoJournal);
    // Every journal is unpacked before the first is imported, so a bad member stops the import
    // before any entry is added. The unpacked sizes join the total now, as they were not known
    // earlier.
    session.progress.Advance(file.size);
    for (const auto& [name, json] : journals) session.progress.AddTotal(static_cast<std::int64_t>(json.size()));
    for (const auto& [name, json] : journals) ReadJournal(json, name, session);
}

bool StartsAsZip(const SourceFile& file) {
    std::ifstream in(file.path, std::ios::binary);
    char magic[4] = {};
    // The content decides, not the file's suffix. A file shorter than four bytes fails the read
    // and is treated as JSON.
    return in.read(magic, 4) && std::string_view(magic, 4) == std::string_view("PK\x03\x04", 4);
}

}  // namespace

void ReadDayOne(const std::string& path, ImportSession& session) {
    const SourceFile file = StatSourceFile(path, BaseNameOf(path));
    session.progress.AddTotal(file.size + 1);
    if (StartsAsZip(file)) return ReadZip(file, session);
    const std::string json = ReadSourceFile(file, session.progress);
    ReadJournal(json, file.name, session);
}

}  // namespace veldrin
