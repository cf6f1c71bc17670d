// Lifeograph 2 writes a diary as lines: a header ("LIFEOGRAPHDB", "V <file version>", "E n" for a plain
// diary, "E y" for an encrypted one, further options) that ends at an empty line, then its elements,
// each line led by a letter naming what it holds. An entry starts with "E" and its status, ending in
// its date; "Ec" is when it was written and every "Ep" line a paragraph, the first one its title.
#include "import/ImportError.h"
#include "import/ImportSession.h"
#include "import/Readers.h"
#include "import/SourceFiles.h"
#include "text/StringIds.h"
#include "text/Utf.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace veldrin {
namespace {

constexpr int kFileVersion = 2000;
// Versions before 2000 that Lifeograph itself reads the way it reads 2000.
constexpr int kOldestVersionAlike = 1997;

// The date of an entry: the calendar date in the high bits, the entry's place among that day's in the
// low ten; an ordinal (numbered, undated) entry has the top bit set.
constexpr std::uint64_t kOrdinalFlag = 0x80000000u;
int YearOf(std::uint64_t date) { return static_cast<int>((date >> 19) & 0x7FF); }
int MonthOf(std::uint64_t date) { return static_cast<int>((date >> 15) & 0xF); }
int DayOf(std::uint64_t date) { return static_cast<int>((date >> 10) & 0x1F); }

struct Entry {
    int line = 0;             // where it starts
    std::uint64_t date = 0;
    std::int64_t created = 0;  // seconds since 1970
    bool trashed = false;
    std::vector<std::string_view> paragraphs;
};

bool ParseNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void ParseVersion(std::string_view line, const std::string& name) {
    std::uint64_t version = 0;
    if (line.substr(0, 2) != "V " || !ParseNumber(line.substr(2), version)) FailImport(name, 2, strings::kImportNotLifeograph);
    if (version < kOldestVersionAlike || version > kFileVersion)
        FailImport(name, 2, strings::kImportLifeographVersion, {Utf8ToUtf16(std::to_string(version))});
}

// The first three lines tell what the file is, before any byte of a body that may be encrypted is read.
void CheckHeader(std::string_view bytes, const std::string& name) {
    std::size_t start = 0;
    for (int number = 1; number <= 3; ++number) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            if (start >= bytes.size()) FailImport(name, number, strings::kImportNotLifeograph);
            end = bytes.size();
        }
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (number == 1 && line != "LIFEOGRAPHDB") FailImport(name, 1, strings::kImportNotLifeograph);
        if (number == 2) ParseVersion(line, name);
        if (number == 3 && line == "E y") FailImport(name, 3, strings::kImportLifeographEncrypted);
        if (number == 3 && line != "E n") FailImport(name, 3, strings::kImportNotLifeograph);
        start = end + 1;
    }
}

class LifeographParser {
public:
    LifeographParser(const std::string& name, ImportSession& session) : name_(name), session_(session) {}

    void Parse(std::string_view text) {
        ForEachLine(text, [&](std::string_view line, int number) {
            if (number % 4096 == 0) session_.progress.ThrowIfCancelled();
            Take(line, number);
        });
    }

    void Deliver() {
        for (const Entry& entry : entries_) Put(entry);
    }

private:
    void Take(std::string_view line, int number) {
        if (number <= 3) return;  // CheckHeader's
        if (inHeader_) {
            inHeader_ = !line.empty();
            return;
        }
        if (line.size() < 2) return;  // as Lifeograph itself skips them
        switch (line[0]) {
        case 'E': return TakeEntryLine(line, number);
        // Options, themes, filters, charts, tables, chapter categories, weekends and holidays: none of
        // them is text.
        case 'D': case 'I': case 'T': case 'F': case 'G': case 'M': case 'C': case 'W': case 'H': return;
        default: FailImport(name_, number, strings::kImportLifeographLine);
        }
    }

    void TakeEntryLine(std::string_view line, int number) {
        if (line[1] == ' ' || line[1] == '+') return StartEntry(line, number);
        if (entries_.empty()) FailImport(name_, number, strings::kImportLifeographLine);
        Entry& entry = entries_.back();
        switch (line[1]) {
        case 'c': {
            std::uint64_t created = 0;
            if (ParseNumber(line.substr(2), created)) entry.created = static_cast<std::int64_t>(created);
            return;
        }
        case 'p':
            if (line.size() < 3) FailImport(name_, number, strings::kImportLifeographLine);
            entry.paragraphs.push_back(line.substr(3));  // after the alignment mark
            return;
        default: return;  // colours, times, hierarchy, theme, language, unit, places
        }
    }

    // "E" or "E+" (a chapter), then favourite, trashed, to-do and expanded marks, then the date.
    void StartEntry(std::string_view line, int number) {
        std::uint64_t date = 0;
        if (line.size() < 7 || !ParseNumber(line.substr(6), date)) FailImport(name_, number, strings::kImportLifeographLine);
        entries_.push_back(Entry{number, date, 0, line[3] == 'T', {}});
    }

    void Put(const Entry& entry) {
        if (entry.trashed) {
            ++session_.notes.trashedEntries;
            return;
        }
        DayDate day;
        std::int64_t order = static_cast<std::int64_t>(entry.date & 0x3FF);
        if (entry.date & kOrdinalFlag) {
            // Numbered entries have no date: they go on the day they were written, after that day's own.
            const CalendarDate written = session_.LocalDate(entry.created, std::string());
            day = MakeDayDate(written.year, written.month, written.day);
            order = 0x400 + entry.created;
            ++session_.notes.undatedEntries;
        } else {
            const int year = YearOf(entry.date), month = MonthOf(entry.date), dayOfMonth = DayOf(entry.date);
            if (!IsValidCalendarDate(year, month, dayOfMonth))
                FailImport(name_, entry.line, strings::kImportNoDate, {DateText(year, month, dayOfMonth)});
            day = MakeDayDate(year, month, dayOfMonth);
        }
        session_.diary.BeginEntry(day, order);
        for (const std::string_view paragraph : entry.paragraphs) session_.diary.AddParagraph(Utf8ToUtf16(paragraph));
    }

    const std::string& name_;
    ImportSession& session_;
    std::vector<Entry> entries_;
    bool inHeader_ = true;
};

}  // namespace

void ReadLifeograph(const std::string& path, ImportSession& session) {
    const SourceFile file = StatSourceFile(path, BaseNameOf(path));
    session.progress.AddTotal(2 * file.size + 2);
    const std::string bytes = ReadSourceFile(file, session.progress);
    session.progress.Advance(file.size + 1);
    CheckHeader(bytes, file.name);
    LifeographParser parser(file.name, session);
    parser.Parse(CheckedUtf8Text(bytes, file.name));
    parser.Deliver();
    session.progress.Advance(file.size + 1);
}

}  // namespace veldrin
