/*
 * Runs a handed-over command once, then lets its unique_ptr destroy it.
 */
#include "editing/Command.h"

namespace veldrin {

bool CommandExecutor::Execute(std::unique_ptr<Command> command) {
    if (!command) return false;
    return command->Execute();
}

}  // namespace veldrin
