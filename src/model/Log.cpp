/*
 * Looks the "diary" logger up once and keeps the reference afterwards.
 */
#include "model/Log.h"

namespace veldrin {

Poco::Logger& DiaryLogger() {
    static Poco::Logger& logger = Poco::Logger::get("diary");
    return logger;
}

}  // namespace veldrin
