/*
 * Passes each file request from the view to the free function veldrin::RunFileCommand, adding the
 * context, prompts, settings, backups and merge listener given at construction.
 */
#include "frame/FrameFileCommands.h"

#include "frame/FileCommand.h"

namespace veldrin {

// The request's number is handed on unconverted, so if the two headers drifted apart a request
// would run the wrong flow; here that stops the build instead.
static_assert(FileCommandRunner::kNew == FileCommand::kNew && FileCommandRunner::kOpen == FileCommand::kOpen &&
              FileCommandRunner::kOpenByName == FileCommand::kOpenByName &&
              FileCommandRunner::kSave == FileCommand::kSave && FileCommandRunner::kSaveAs == FileCommand::kSaveAs &&
              FileCommandRunner::kCloseCheck == FileCommand::kCloseCheck &&
              FileCommandRunner::kOpenLastFile == FileCommand::kOpenLastFile,
              "the view and the file command number the flows alike");

FrameFileCommands::FrameFileCommands(DiaryViewContext& context, Prompts& prompts, SettingsStore& settings,
                                     DiaryBackups* backups, MergeListener* merges)
    : context_(context), prompts_(prompts), settings_(settings), backups_(backups), merges_(merges) {}

bool FrameFileCommands::RunFileCommand(int kind, const std::u16string& path) {
    // The qualified name is needed: inside the class the plain name finds this method first and
    // hides the free function.
    return veldrin::RunFileCommand(kind, context_, prompts_, settings_, path, backups_, merges_);
}

}  // namespace veldrin
