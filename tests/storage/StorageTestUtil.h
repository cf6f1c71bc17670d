// Fixture pieces shared by the storage tests: diaries on a real file in a temporary folder.
#pragma once

#include "../model/ModelTestUtil.h"
#include "SqliteFile.h"
#include "TempDir.h"
#include "TestKeys.h"
#include "storage/DiaryFileStorage.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <gtest/gtest.h>

namespace veldrin::test {

inline std::unique_ptr<DiaryModel> NewFileDiary() {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->Reset(false, true);
    return model;
}

// Opens path (bytes, as the system takes them) in a new model; the result of Open goes to result.
inline std::unique_ptr<DiaryModel> OpenFileDiary(const std::string& path, int& result) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    model->SetFileName(FileNameFromBytes(path));
    result = model->Open();
    return model;
}

// The same two with the storage holding key: an encrypted diary (a plain one when key is null).
inline std::unique_ptr<DiaryModel> NewFileDiary(std::shared_ptr<const DiaryKey> key) {
    auto model = NewFileDiary();
    static_cast<DiaryFileStorage&>(model->Storage()).SetKey(std::move(key));
    return model;
}

inline std::unique_ptr<DiaryModel> OpenFileDiary(const std::string& path, std::shared_ptr<const DiaryKey> key,
                                                 int& result) {
    auto model = std::make_unique<DiaryModel>(std::make_unique<DiaryFileStorage>());
    static_cast<DiaryFileStorage&>(model->Storage()).SetKey(std::move(key));
    model->SetFileName(FileNameFromBytes(path));
    result = model->Open();
    return model;
}

inline std::string DayText(const DiaryPage& page) {
    std::u16string text;
    for (const DiaryRow& row : page.rows) text += row.Text();
    return Utf16ToUtf8(text);
}

inline std::vector<int> DayThemes(const DiaryPage& page) {
    std::vector<int> themes;
    for (const DiaryRow& row : page.rows) {
        const std::vector<int> ids = row.KeyIds();
        themes.insert(themes.end(), ids.begin(), ids.end());
    }
    return themes;
}

// Every day of a diary as "YYYY-MM-DD:text" lines, the content a reader cares about.
inline std::string Content(const DiaryModel& model) {
    std::string content;
    for (const DiaryPage& page : model.pages) content += FormatDayDate(page.date) + ":" + DayText(page) + "\n";
    return content;
}

// Records what reaches the "diary" logger while it lives.
class LogCapture {
public:
    LogCapture() : channel_(new Recorder) {
        Poco::Logger& logger = Poco::Logger::get("diary");
        previous_ = logger.getChannel();
        previousLevel_ = logger.getLevel();
        logger.setChannel(channel_);
        logger.setLevel(Poco::Message::PRIO_ERROR);
    }
    ~LogCapture() {
        Poco::Logger& logger = Poco::Logger::get("diary");
        logger.setChannel(previous_);
        logger.setLevel(previousLevel_);
    }
    const std::vector<Poco::Message>& Messages() const { return channel_->messages; }

private:
    struct Recorder : Poco::Channel {
        void log(const Poco::Message& message) override { messages.push_back(message); }
        std::vector<Poco::Message> messages;
    };
    Poco::AutoPtr<Recorder> channel_;
    Poco::AutoPtr<Poco::Channel> previous_;
    int previousLevel_ = 0;
};

}  // namespace veldrin::test
