// The master rows the sign-in and the downloads read: two shops, a title voice, the withdrawal
// question's text, the prologue area and (optionally) the first line of its start dialogue. Kept apart
// from the tests, whose screen headers cannot share a file with the master tables.
#pragma once

namespace start_scene_test {

void FillMasterRows(bool withDialogue);

}  // namespace start_scene_test
