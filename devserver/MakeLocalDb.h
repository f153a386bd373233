// devserver make-localdb --config FILE --masterdata FILE --out FILE [--version N]
// Builds the local master-data database the client downloads ("DownloadContents/TQ_LocalDB.sqlite")
// from a master-data document.
#pragma once

namespace devserver {

// argv[0] is the sub-command's name. Returns the process exit status.
int MakeLocalDb(int argc, char** argv);

}  // namespace devserver
