// Where the program keeps per-user files of its own, following the XDG base directories: recovery
// files under the state folder, backups and the personal word list under the data folder.
#pragma once

#include <string>

namespace veldrin {

// $XDG_STATE_HOME/Veldrin/recovery when that variable is an absolute path, else
// $HOME/.local/state/Veldrin/recovery.
std::string RecoveryFolder();
// $XDG_DATA_HOME/Veldrin/backups when that variable is an absolute path, else
// $HOME/.local/share/Veldrin/backups.
std::string BackupFolder();
// $XDG_DATA_HOME/Veldrin/spelling when that variable is an absolute path, else
// $HOME/.local/share/Veldrin/spelling: the personal word list.
std::string SpellingFolder();

// Creates the folder and any missing parents, new ones readable by the user only. True when the
// folder exists afterwards.
bool EnsureFolder(const std::string& folder);

// A name that identifies a diary file among others of the same stem: the file's stem (at most 40
// bytes, characters the file system or a shell would trip over replaced) and the first 32 bits of a
// hash of its full path (its bytes) in hexadecimal, for example "diary-1a2b3c4d". A diary without a file (never
// saved) gives "new-diary".
std::string DiaryFileKey(const std::u16string& diaryFileName);

}  // namespace veldrin
