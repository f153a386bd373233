// devserver load --config FILE --port N [--clients N] [--seconds S] [--path api/...]
// Measures how many enveloped calls a running server answers a second: that many clients post the
// path (an empty form, each call on a connection of its own, as the server answers one a connection)
// for that long, then it prints the calls answered, the calls a second and the calls that failed.
#pragma once

namespace devserver {

// argv[0] is the sub-command's name. Returns the process exit status.
int LoadRun(int argc, char** argv);

}  // namespace devserver
