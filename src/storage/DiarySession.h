// The SQLite session every load and save works through. It gives up soon on a diary that another program
// holds or that cannot be read, instead of freezing the window, and it never runs SQL that came with the
// file: triggers and views are switched off, and the schema is not trusted to call functions.
#pragma once

#include <memory>
#include <string>

namespace Poco::Data {
class Session;
}

namespace veldrin {

// Both the wait for the file to open and the wait for another connection's lock.
inline constexpr int kDiaryTimeoutSeconds = 3;

// Opens path (bytes, as the system takes them). Throws the data layer's exceptions.
std::unique_ptr<Poco::Data::Session> OpenDiarySession(const std::string& path);

// True when the file carries triggers of its own.
bool HasTriggers(Poco::Data::Session& session);

}  // namespace veldrin
