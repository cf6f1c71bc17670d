// Records what the "diary" logger writes while it exists, down to debug lines, and restores the
// logger's channel and level afterwards.
#pragma once

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <algorithm>
#include <string>
#include <vector>

namespace veldrin::test {

// Recorders that overlap must end in reverse order of creation, because each one puts back the
// channel and level it found.
class LogRecorder {
public:
    LogRecorder() : channel_(new Recorder) {
        Poco::Logger& logger = Poco::Logger::get("diary");
        previous_ = logger.getChannel();
        previousLevel_ = logger.getLevel();
        logger.setChannel(channel_);
        // The logger drops messages below its level before they reach the channel, so without this
        // debug lines would be missing.
        logger.setLevel(Poco::Message::PRIO_DEBUG);
    }
    ~LogRecorder() {
        Poco::Logger& logger = Poco::Logger::get("diary");
        logger.setChannel(previous_);
        logger.setLevel(previousLevel_);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<std::string>& Lines() const { return channel_->lines; }
    // Compares whole lines, so a part of a message does not count.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(channel_->lines.begin(), channel_->lines.end(), line));
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
    // Priority of the first line with that text; 0 when there is none.
    int PriorityOf(const std::string& line) const {
        for (std::size_t i = 0; i < channel_->lines.size(); ++i)
            if (channel_->lines[i] == line) return channel_->priorities[i];
        // Poco's priorities start at 1 (PRIO_FATAL), so 0 cannot be mistaken for a real one.
        return 0;
    }
    void Clear() {
        // Both vectors are cleared together, since PriorityOf uses an index found in one to read
        // the other.
        channel_->lines.clear();
        channel_->priorities.clear();
    }

private:
    struct Recorder : Poco::Channel {
        void log(const Poco::Message& message) override {
            // Takes the bare message text, without source, time or priority.
            lines.push_back(message.getText());
            priorities.push_back(static_cast<int>(message.getPriority()));
        }
        std::vector<std::string> lines;
        std::vector<int> priorities;
    };
    // The AutoPtr takes over the reference the new Recorder starts with, and keeps the lines
    // readable while this object lives.
    Poco::AutoPtr<Recorder> channel_;
    Poco::AutoPtr<Poco::Channel> previous_;
    int previousLevel_ = 0;
};

}  // namespace veldrin::test
