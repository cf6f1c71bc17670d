// The file flows as the diary view reaches them: each request runs one file command on the frame's
// current context, with the frame's prompts and settings.
#pragma once

#include "view/FileCommandRunner.h"

namespace veldrin {

struct DiaryViewContext;
class Prompts;
class SettingsStore;

class FrameFileCommands final : public FileCommandRunner {
public:
    FrameFileCommands(DiaryViewContext& context, Prompts& prompts, SettingsStore& settings);

    bool RunFileCommand(int kind, const std::u16string& path) override;

private:
    DiaryViewContext& context_;
    Prompts& prompts_;
    SettingsStore& settings_;
};

}  // namespace veldrin
