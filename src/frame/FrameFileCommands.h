// The file flows as the diary view reaches them: each request runs one file command on the frame's
// current context, with the frame's prompts and settings.
#pragma once

#include "view/FileCommandRunner.h"

namespace veldrin {

struct DiaryViewContext;
class DiaryBackups;
class MergeListener;
class Prompts;
class SettingsStore;

class FrameFileCommands final : public FileCommandRunner {
public:
    // backups, when given, copies each diary file before a save first writes over it; merges, when
    // given, is told around a merge with the diary's file changed on disk.
    FrameFileCommands(DiaryViewContext& context, Prompts& prompts, SettingsStore& settings,
                      DiaryBackups* backups = nullptr, MergeListener* merges = nullptr);

    bool RunFileCommand(int kind, const std::u16string& path) override;

private:
    DiaryViewContext& context_;
    Prompts& prompts_;
    SettingsStore& settings_;
    DiaryBackups* backups_;
    MergeListener* merges_;
};

}  // namespace veldrin
