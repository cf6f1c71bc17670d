// Every change that input or the frame makes to the diary view runs as a command object: built with
// a kind and its parameters, executed once, destroyed. Commands keep no history.
#pragma once

#include <memory>

namespace veldrin {

class Command {
public:
    virtual ~Command() = default;
    // Performs the kind's effect; false for a kind outside the command's table.
    virtual bool Execute() = 0;
};

class CommandExecutor {
public:
    CommandExecutor() = delete;

    // Runs the command and destroys it; false for a null command.
    static bool Execute(std::unique_ptr<Command> command);
};

}  // namespace veldrin
