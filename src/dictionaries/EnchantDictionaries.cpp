/*
 * Answers spelling questions from a set of open Enchant dictionaries and one personal word list,
 * all reached through a single broker. The constructor starts the broker and opens the personal
 * list; UseLanguages then picks the dictionaries that Accepts and Suggest go through, so before
 * its first call only the personal list can accept a word. Words arrive as UTF-16 and are handed
 * to Enchant as UTF-8. Without a broker the object stays usable, but it offers no languages and
 * accepts nothing.
 */
#include "dictionaries/EnchantDictionaries.h"

#include "model/Log.h"
#include "text/Utf.h"

#include <enchant.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace veldrin {
namespace {

// Hunspell's dictionaries are the ones the diary's languages are installed with; the other providers
// still serve languages Hunspell has none for.
constexpr const char* kProviderOrder = "hunspell,nuspell,aspell,hspell";

long long FileSize(const std::string& path) {
    struct stat info {};
    // -1 rather than 0 on failure: a list that cannot be examined after a write then never counts
    // as grown in AddToPersonalList.
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// The list holds words of the diary: nobody but the user may read it.
bool MakePrivateFile(const std::string& path) {
    // There is no O_TRUNC, so an existing list keeps its words; the mode 0600 applies only when
    // the file is created here.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace

// Owns the broker and what was requested from it. dictionaries[i] was opened for tags[i], so the
// two vectors must change together.
struct EnchantDictionaries::Library {
    EnchantBroker* broker = nullptr;
    std::vector<EnchantDict*> dictionaries;
    EnchantDict* personal = nullptr;
    std::string personalPath;

    std::vector<std::string> tags;  // of the dictionaries, one each

    void FreeDictionaries() {
        // Null entries are dictionaries UseLanguages has moved to its new list; they must stay
        // open.
        for (EnchantDict* dictionary : dictionaries)
            if (dictionary != nullptr) enchant_broker_free_dict(broker, dictionary);
        dictionaries.clear();
        tags.clear();
    }

    // The broker goes last, because the dictionaries are freed through it.
    ~Library() {
        if (broker == nullptr) return;
        FreeDictionaries();
        if (personal != nullptr) enchant_broker_free_dict(broker, personal);
        enchant_broker_free(broker);
    }
};

EnchantDictionaries::EnchantDictionaries(std::string personalList) : library_(std::make_unique<Library>()) {
    library_->broker = enchant_broker_init();
    if (library_->broker == nullptr) {
        LogError("Spelling: Enchant could not start");
        return;
    }
    enchant_broker_set_ordering(library_->broker, "*", kProviderOrder);
    library_->personalPath = std::move(personalList);
    if (library_->personalPath.empty()) return;
    // Failing to create the file and failing to open it as a list both leave personal null and
    // share the error below.
    if (MakePrivateFile(library_->personalPath))
        library_->personal = enchant_broker_request_pwl_dict(library_->broker, library_->personalPath.c_str());
    if (library_->personal == nullptr) LogError("Spelling: the personal word list cannot be opened");
}

// Defined here because unique_ptr needs the complete Library to delete it.
EnchantDictionaries::~EnchantDictionaries() = default;

std::vector<std::string> EnchantDictionaries::InstalledLanguages() {
    std::vector<std::string> tags;
    if (library_->broker == nullptr) return tags;
    enchant_broker_list_dicts(
        library_->broker,
        [](const char* tag, const char*, const char*, const char*, void* data) {
            static_cast<std::vector<std::string>*>(data)->emplace_back(tag);
        },
        &tags);
    // unique drops only equal neighbours, hence the sort first.
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

// A dictionary still in use stays open: opening one takes tens of milliseconds.
std::vector<std::string> EnchantDictionaries::UseLanguages(const std::vector<std::string>& tags) {
    std::vector<std::string> used;
    std::vector<EnchantDict*> opened;
    if (library_->broker == nullptr) return used;
    for (const std::string& tag : tags) {
        if (std::find(used.begin(), used.end(), tag) != used.end()) continue;
        const auto kept = std::find(library_->tags.begin(), library_->tags.end(), tag);
        EnchantDict* dictionary = nullptr;
        if (kept != library_->tags.end()) {
            dictionary = library_->dictionaries[static_cast<std::size_t>(kept - library_->tags.begin())];
            // Emptying the slot keeps FreeDictionaries from closing a dictionary that is carried
            // over. With "de" and "en" open and "en" and "fr" requested, "en" moves across, "fr"
            // is opened and only "de" is closed.
            library_->dictionaries[static_cast<std::size_t>(kept - library_->tags.begin())] = nullptr;
        } else if (enchant_broker_dict_exists(library_->broker, tag.c_str())) {
            dictionary = enchant_broker_request_dict(library_->broker, tag.c_str());
            if (dictionary == nullptr) LogError("Spelling: the dictionary $0 cannot be opened", tag);
        }
        // A tag that gives no dictionary is left out of both vectors, so their indexes still match
        // and the caller sees which languages really work.
        if (dictionary == nullptr) continue;
        opened.push_back(dictionary);
        used.push_back(tag);
    }
    library_->FreeDictionaries();
    library_->dictionaries = std::move(opened);
    library_->tags = used;
    return used;
}

bool EnchantDictionaries::Accepts(std::u16string_view word) {
    const std::string utf8 = Utf16ToUtf8(word);
    // Enchant wants the length in bytes: "für" is 3 UTF-16 units but 4 bytes.
    const auto length = static_cast<ssize_t>(utf8.size());
    // Zero means the word was found; an error is nonzero too, so the next dictionary is simply
    // asked.
    for (EnchantDict* dictionary : library_->dictionaries)
        if (enchant_dict_check(dictionary, utf8.c_str(), length) == 0) return true;
    return library_->personal != nullptr && enchant_dict_check(library_->personal, utf8.c_str(), length) == 0;
}

std::vector<std::vector<std::u16string>> EnchantDictionaries::Suggest(std::u16string_view word) {
    const std::string utf8 = Utf16ToUtf8(word);
    std::vector<std::vector<std::u16string>> lists;
    for (EnchantDict* dictionary : library_->dictionaries) {
        std::size_t count = 0;
        char** suggestions = enchant_dict_suggest(dictionary, utf8.c_str(), static_cast<ssize_t>(utf8.size()), &count);
        // Added even when there are no suggestions, so list i belongs to dictionary i.
        std::vector<std::u16string>& list = lists.emplace_back();
        for (std::size_t i = 0; i < count; ++i) list.push_back(Utf8ToUtf16(suggestions[i]));
        if (suggestions != nullptr) enchant_dict_free_string_list(dictionary, suggestions);
    }
    return lists;
}

// Enchant says nothing when it cannot write the list: the file must have grown.
bool EnchantDictionaries::AddToPersonalList(std::u16string_view word) {
    if (library_->personal == nullptr || word.empty()) return false;
    const std::string utf8 = Utf16ToUtf8(word);
    // A word already listed would not make the file grow and would be taken for a failed write.
    if (enchant_dict_check(library_->personal, utf8.c_str(), static_cast<ssize_t>(utf8.size())) == 0) return true;
    const long long before = FileSize(library_->personalPath);
    enchant_dict_add(library_->personal, utf8.c_str(), static_cast<ssize_t>(utf8.size()));
    if (FileSize(library_->personalPath) > before) return true;
    LogError("Spelling: the personal word list cannot be written");
    return false;
}

}  // namespace veldrin
